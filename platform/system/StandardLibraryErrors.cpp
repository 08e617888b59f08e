// Linked into programs built with ss_small_executable. The standard library reports its errors through
// these functions; the run time's own versions throw std::logic_error and its kin, whose message strings
// bring in a second, reference-counted string implementation (about 50 KB). Nothing in these programs
// catches those classes by name, so an exception with the same text serves: the outermost handlers show
// what().
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <utility>

namespace __gnu_cxx {
// The run time's formatter for its messages (%s, %zu and %%); with it the texts stay the run time's own.
int __snprintf_lite(char* buffer, std::size_t size, const char* format, std::va_list arguments);
} // namespace __gnu_cxx

namespace {

class StandardLibraryError : public std::exception {
public:
    explicit StandardLibraryError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

} // namespace

namespace std {

void __throw_bad_alloc() {
    throw bad_alloc();
}

void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}

void __throw_logic_error(const char* message) {
    throw StandardLibraryError(message);
}

void __throw_length_error(const char* message) {
    throw StandardLibraryError(message);
}

void __throw_out_of_range_fmt(const char* format, ...) {
    // At most two numbers and a short text go into the format, as in the run time.
    std::string message(std::strlen(format) + 512, '\0');
    std::va_list arguments;
    va_start(arguments, format);
    message.resize(__gnu_cxx::__snprintf_lite(message.data(), message.size(), format, arguments));
    va_end(arguments);
    throw StandardLibraryError(std::move(message));
}

} // namespace std
