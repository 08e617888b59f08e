#pragma once
// COM for the calling thread as a single-threaded apartment, for the lifetime of the object.
// The shell-link object needs it on the GUI thread.

namespace ss {

class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    // A thread already in another apartment refuses; then there is nothing to undo.
    bool initialized_;
};

} // namespace ss
