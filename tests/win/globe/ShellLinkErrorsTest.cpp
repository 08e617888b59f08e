#include <windows.h>

#include <shlobj.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "globe/UnitGlobe.h"
#include "platform/core/Exception.h"
#include "platform/system/ComApartment.h"
#include "tests/support/ScratchFolder.h"

namespace {

// An object that is nothing but IUnknown: no shell-link interfaces.
class BareObject final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = iid == IID_IUnknown ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// Registered in this process in place of the shell-link class: hands out a BareObject, or fails with
// the code it was given.
class StandInShellLinkClass final : public IClassFactory {
public:
    explicit StandInShellLinkClass(HRESULT result) : result_(result) {
        EXPECT_EQ(
            CoRegisterClassObject(CLSID_ShellLink, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_),
            S_OK);
    }
    ~StandInShellLinkClass() { CoRevokeClassObject(cookie_); }
    StandInShellLinkClass(const StandInShellLinkClass&) = delete;
    StandInShellLinkClass& operator=(const StandInShellLinkClass&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** out) override {
        *out = nullptr;
        // A failure code is returned as it is. On success BareObject answers, and since it refuses
        // every shell-link interface, the writer sees E_NOINTERFACE.
        return FAILED(result_) ? result_ : object_.QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    HRESULT result_;
    BareObject object_;
    DWORD cookie_ = 0;
};

// Only ss::Exception is caught and anything else propagates. When nothing is raised, a marker
// string is returned, so the comparison fails visibly.
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ss::Exception& error) {
        return error.Message();
    }
    return "(nothing raised)";
}

// Each writer is paired with a name for failure output. The targets and text are fixed because
// creation fails before any of them is used.
const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> kWriters{
    {"CreateLink", [](const std::string& file) { ss::CreateLink("C:\\x.scr", "", file, "d", 0); }},
    {"CreateLinkWithIcon",
     [](const std::string& file) { ss::CreateLinkWithIcon("C:\\x.scr", "", file, "d", "C:\\x.ico"); }},
    {"CreateUrlLink", [](const std::string& file) { ss::CreateUrlLink("http://x", file, "d"); }},
};

class ShellLinkErrors : public testing::Test {
protected:
    ss::ComApartment apartment_;
    ss::test::ScratchFolder folder_{"linkerrors"};
};

TEST_F(ShellLinkErrors, ObjectWithoutTheInterfacesRaisesInterfaceNotSupported) {
    StandInShellLinkClass standIn(S_OK);
    for (const auto& [name, write] : kWriters) {
        EXPECT_EQ(MessageOf([&] { write(folder_ / "x.lnk"); }), "Interface not supported") << name;
        // A failed write must leave no link file behind.
        EXPECT_FALSE(ss::FileFound(folder_ / "x.lnk")) << name;
    }
}

TEST_F(ShellLinkErrors, CreationFailureRaisesTheSystemsTextOrTheOleErrorCode) {
    struct Case {
        HRESULT code;
        const char* message;
    };
    // Codes with a system text give that text without its trailing period and line break. Other
    // codes give "OLE error" and eight uppercase hex digits, e.g. 0x8004ABCD gives "OLE error
    // 8004ABCD".
    for (const Case& c :
         {Case{E_OUTOFMEMORY, "Out of memory"}, // the system's "Out of memory.\r\n"
          Case{E_NOTIMPL, "Not implemented"}, Case{static_cast<HRESULT>(0x80041234), "OLE error 80041234"},
          Case{static_cast<HRESULT>(0x8004ABCD), "OLE error 8004ABCD"}}) {
        StandInShellLinkClass standIn(c.code);
        for (const auto& [name, write] : kWriters)
            EXPECT_EQ(MessageOf([&] { write(folder_ / "x.lnk"); }), c.message) << name;
    }
}

// Windows has a text for CO_E_NOTINITIALIZED, Wine has none.
TEST(ShellLinkErrorsWithoutCom, ThreadWithoutComRaisesCoNotInitialized) {
    std::string message;
    // A new thread has no COM apartment, so creating the shell link fails with CO_E_NOTINITIALIZED
    // (800401F0).
    std::thread([&] {
        message = MessageOf([] { ss::CreateLink("C:\\x.scr", "", "C:\\x.lnk", "d", 0); });
    }).join();
    EXPECT_THAT(message, testing::AnyOf("CoInitialize has not been called", "OLE error 800401F0"));
}

} // namespace
