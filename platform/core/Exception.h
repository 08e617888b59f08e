#pragma once
// The error model of the program: exceptions carrying the framework's message texts.
#include <exception>
#include <string>
#include <utility>

namespace ss {

// On std::exception with a message of its own: std::runtime_error would bring the run time's second
// string implementation into every program.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    std::string Message() const { return message_; }

private:
    std::string message_;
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
