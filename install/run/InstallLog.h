#pragma once
// The install log: a text file, one path per line, each line ended by CR LF. For a UTF-8 package it is
// UTF-8 and starts with a byte order mark, so that a reader can tell it apart and meets every name as
// written; for a package in the ANSI code page it is in that code page, as it always was.
// Every failure raises EInOutError naming the log and the system's reason.
#include <string>

#include "install/package/PackageTrailer.h"
#include "platform/system/Handles.h"

namespace ss {

class InstallLog {
public:
    // Creates the file, replacing an earlier one of that name. Paths and lines are UTF-8.
    InstallLog(const std::string& path, PackageEncoding encoding);
    // Closes quietly when Close was not reached (an error is already on its way).
    ~InstallLog();
    InstallLog(const InstallLog&) = delete;
    InstallLog& operator=(const InstallLog&) = delete;

    // Written at once, so what the log shows after a failure is what had been installed by then.
    void WriteLine(const std::string& line);
    void Close();

private:
    void Write(const std::string& bytes);

    std::string path_;
    PackageEncoding encoding_;
    UniqueFile file_;
};

} // namespace ss
