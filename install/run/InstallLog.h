#pragma once
// The install log: a text file in the ANSI code page, one path per line, each line ended by CR LF.
// Every failure raises EInOutError naming the log and the system's reason.
#include <string>

#include "platform/system/Handles.h"

namespace ss {

class InstallLog {
public:
    // Creates the file, replacing an earlier one of that name.
    explicit InstallLog(const std::string& path);
    // Closes quietly when Close was not reached (an error is already on its way).
    ~InstallLog();
    InstallLog(const InstallLog&) = delete;
    InstallLog& operator=(const InstallLog&) = delete;

    // Written at once, so what the log shows after a failure is what had been installed by then.
    void WriteLine(const std::string& line);
    void Close();

private:
    std::string path_;
    UniqueFile file_;
};

} // namespace ss
