#pragma once
// The recorder program (RundllRecorder.cpp beside this file) in place of the system directory's
// rundll32.exe, where the screensaver hand-over starts it; the original is put back afterwards. Wine
// prefers its built-in programs to files in the system directory; its load-order setting makes it take
// the file. The recorder writes where it was started from, its arguments and its show command to the
// file named by SS_RUNDLL_RECORD, in the environment of whoever starts it.
#include <optional>
#include <string>

namespace ss::test {

class RundllStandIn {
public:
    struct Launch {
        std::string program, arguments;
        int show = -1; // the show command, or -1 when none was given
    };

    // `recorder`: the recorder program; `record`: the file it is to write. Raises std::runtime_error when
    // the recorder cannot be put in place.
    RundllStandIn(const std::string& recorder, std::string record);
    ~RundllStandIn();
    RundllStandIn(const RundllStandIn&) = delete;
    RundllStandIn& operator=(const RundllStandIn&) = delete;

    const std::string& Record() const { return record_; }
    // The recorder where rundll32.exe was.
    const std::string& SystemCopy() const { return system_; }

    // The recorded start, waiting for it at most `waitMs`; nothing when there was none.
    std::optional<Launch> Recorded(int waitMs) const;
    std::optional<std::string> Arguments(int waitMs) const;

private:
    // The original rundll32.exe and the load order as they were.
    void PutBack() const;
    // The record as it is now; nothing when it is missing, cannot be opened or is not whole.
    std::optional<Launch> ReadRecord() const;

    std::string system_, backup_, record_;
};

} // namespace ss::test
