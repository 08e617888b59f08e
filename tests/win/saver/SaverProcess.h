#pragma once
// Runs the built DemoSaver.scr (or a copy of it) as its own process and finds its windows, as the
// system or a user would meet them.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/system/Handles.h"
#include "tests/driver/WindowQuery.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/WindowText.h"

using ss::test::ClassName;
using ss::test::WindowText;

// Where the build puts DemoSaver.scr.
inline std::string BuiltSaverPath() {
    return ss::test::BuiltProgramPath(DEMOSAVER_RELATIVE_PATH);
}

// Handles messages for our own windows while waiting, since the saver's windows may be children or
// owned windows of ours and talk to our thread.
inline void PumpMessages(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    } while (GetTickCount() - start < milliseconds);
}

struct ChildTextSearch {
    std::string className;
    std::vector<std::string> texts;
};

inline BOOL CALLBACK CollectChildText(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<ChildTextSearch*>(data);
    if (lstrcmpiA(ClassName(child).c_str(), search->className.c_str()) == 0)
        search->texts.push_back(WindowText(child));
    return TRUE;
}

// The texts of a window's child windows of one class ("Static", "Button").
inline std::vector<std::string> ChildTexts(HWND window, const std::string& className) {
    ChildTextSearch search{className, {}};
    EnumChildWindows(window, CollectChildText, reinterpret_cast<LPARAM>(&search));
    return search.texts;
}

class SaverProcess {
public:
    SaverProcess(const std::string& program, const std::string& arguments) {
        std::string commandLine = "\"" + program + "\" " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        started_ = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &info);
        if (started_) {
            process_.reset(info.hProcess);
            const ss::UniqueHandle thread(info.hThread); // only the process is kept
            id_ = info.dwProcessId;
        }
    }
    ~SaverProcess() {
        if (process_ && !Exited(0)) {
            TerminateProcess(process_.get(), 99);
            WaitForSingleObject(process_.get(), 5000);
        }
    }
    SaverProcess(const SaverProcess&) = delete;
    SaverProcess& operator=(const SaverProcess&) = delete;

    bool Started() const { return started_; }

    bool Exited(DWORD milliseconds) {
        const DWORD start = GetTickCount();
        while (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            if (GetTickCount() - start >= milliseconds) return false;
            PumpMessages(20);
        }
        return true;
    }

    DWORD ExitCode() const {
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_.get(), &code);
        return code;
    }

    // The first visible top-level window of the process that `accept` takes, waiting up to 10 s.
    HWND WaitForWindow(const std::function<bool(HWND)>& accept = [](HWND) { return true; }) {
        for (int attempt = 0; attempt < 500; ++attempt) {
            if (HWND found = FindOwnWindow(accept)) return found;
            if (WaitForSingleObject(process_.get(), 0) != WAIT_TIMEOUT) return nullptr;
            PumpMessages(20);
        }
        return nullptr;
    }

private:
    HWND FindOwnWindow(const std::function<bool(HWND)>& accept) const {
        const std::vector<HWND> found = ss::drive::VisibleTopLevelWindows(
            [&](HWND window) { return ss::drive::ProcessOf(window) == id_ && accept(window); });
        return found.empty() ? nullptr : found.front();
    }

    ss::UniqueHandle process_;
    DWORD id_ = 0;
    bool started_ = false;
};
