// The floor of the start-up benchmark (not a test; scripts/bench runs it): a program that does only what
// the setup program must do before its start question, initialise COM, and then asks the same question in
// the system's own message box: the same caption, text and buttons.
// Usage: bench_bare_question <title>
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::string question =
        "This will install " + std::string(commandLine) + ". Do you wish to continue?";
    MessageBoxA(nullptr, question.c_str(), "Information", MB_YESNO | MB_ICONINFORMATION | MB_TASKMODAL);
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}
