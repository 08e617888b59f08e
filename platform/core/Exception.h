#pragma once
// The error model of the program: exceptions carrying the framework's message texts.
#include <stdexcept>
#include <string>

namespace ss {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Stream and file errors ("Stream read error", "Cannot open file %s", ...).
class EStreamError : public Exception {
    using Exception::Exception;
};
class EFOpenError : public EStreamError {
    using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
    using EStreamError::EStreamError;
};

// Text-file output failures (the install log).
class EInOutError : public Exception {
    using Exception::Exception;
};

// An operation a class does not provide ("Abstract Error").
class EAbstractError : public Exception {
public:
    EAbstractError() : Exception("Abstract Error") {}
};

} // namespace ss
