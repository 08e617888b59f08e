#pragma once
// A driver step that could not be done: a window that never appeared, a button that is missing, a
// program that did not end in time. The message says what was expected and what was seen instead.
#include <stdexcept>

namespace ss::drive {

class DriverError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace ss::drive
