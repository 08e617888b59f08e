/*
 * Makes a test folder of its own under the system temporary folder and removes it with its
 * contents when the object goes. The name joins the label, the process id and a count kept for the
 * whole process, so two processes or two objects of one process do not meet.
 */
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <stdexcept>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "tests/support/Files.h"
#include "platform/core/Utf8Path.h"

namespace ss::test {

namespace fs = std::filesystem;

namespace {

int ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return getpid();
#endif
}

} // namespace

ScratchFolder::ScratchFolder(const std::string& label) {
    static int made = 0;
    const std::string name = "ss-" + label + "-" + std::to_string(ProcessId()) + "-" + std::to_string(++made);
    path_ = Utf8OfPath(fs::temp_directory_path() / PathFromUtf8(name));
    // A leftover of the same name is removed first, so create_directories makes the folder anew
    // and returns true; were it left, create_directories would return false and the constructor
    // would throw.
    RemoveTree(path_);
    if (!fs::create_directories(PathFromUtf8(path_)))
        throw std::runtime_error("cannot make a new folder " + path_);
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(path_);
}

std::string ScratchFolder::operator/(const std::string& name) const {
    // Joins with the platform's own separator, a backslash on Windows and a slash elsewhere,
    // without checking `name`.
    return path_ + static_cast<char>(fs::path::preferred_separator) + name;
}

} // namespace ss::test
