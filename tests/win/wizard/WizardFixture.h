#pragma once
// The wizard in-process: start-up runs on a setup program made by the package writer (documents into a
// temporary folder of the test's own, the package stream at the first install file), then TFormMain is
// made and shown as start-up makes it. The context's system folder points into the test's folder, so the
// installation run and the summary never touch the real system directory.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "globe/UnitGlobe.h"
#include "install/Startup.h"
#include "install/UnitMain.h"
#include "platform/core/Utf8Wide.h"
#include "platform/ui/Application.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowText.h"
#include "tools/packagewriter/PackageBytes.h"
#include "tools/packagewriter/PackageWriter.h"

namespace ss::test {

// A package with the documents asked for and one small install file; no shortcuts, so that the
// installation run stays inside the system folder.
inline PackageDescription Package(bool license, bool before, bool after) {
    PackageDescription d;
    d.header.Title = "My Saver";
    if (license) {
        d.header.LicenseFile = "license.txt";
        d.documents[Document::License] = PackageContent::Bytes("LICENSE\r\nline 2\nline 3");
    }
    if (before) {
        d.header.BeforeFile = "before.txt";
        d.documents[Document::Before] = PackageContent::Bytes("Read me before.\r\n");
    }
    if (after) {
        d.header.AfterFile = "after.txt";
        d.documents[Document::After] = PackageContent::Bytes("Read me after.\r\n");
    }
    d.files.push_back({"My Saver.scr", PackageContent::Bytes(std::string(20000, 'S'))});
    return d;
}

class WizardTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Temp(""));
        std::filesystem::create_directories(System(""));
        SetEnvironmentVariableA("TMP", Temp("").c_str());
    }
    void TearDown() override {
        app_.reset();
        setup_.reset();
        SetEnvironmentVariableA("TMP", nullptr);
    }

    std::string Temp(const std::string& name) const {
        return scratch_ / ("temp" + (name.empty() ? "" : "\\" + name));
    }
    std::string System(const std::string& name) const {
        return scratch_ / ("system" + (name.empty() ? "" : "\\" + name));
    }

    // Start-up up to the start question: the documents in the temporary folder and read back, with the
    // system folder in the test's folder.
    void StartUp(const PackageDescription& d) {
        app_.reset();
        const std::string setup = scratch_ / ("setup" + std::to_string(++made_) + ".exe");
        WriteFileBytes(setup, BuildSetup(std::vector<uint8_t>(1000, 'M'), d));
        setup_ = ss::StartUp(setup);
        ASSERT_TRUE(setup_);
        setup_->systemDir = System("");
        app_.emplace();
        app_->SetTitle("Setup");
        ReadWizardDocuments(*setup_);
    }

    // The wizard as start-up makes it, then shown as the message loop shows it.
    TFormMain& Open(const PackageDescription& d) {
        StartUp(d);
        TFormMain& form = app_->CreateForm<TFormMain>(*setup_);
        form.Show();
        SetForegroundWindow(form.Handle());
        Pump();
        return form;
    }

    ui::Application& App() { return *app_; }
    SetupContext& Context() { return *setup_; }

    void Pump() {
        for (int i = 0; i < 4; ++i) {
            app_->ProcessMessages();
            Sleep(5);
        }
    }

    // Clicks a button the way the user can: only when it is on the screen and enabled.
    void Press(theme::ThemeButton& button) {
        ASSERT_TRUE(IsWindowVisible(button.Handle())) << WindowText(button.Handle());
        ASSERT_TRUE(IsWindowEnabled(button.Handle())) << WindowText(button.Handle());
        button.Click();
        Pump();
    }

    ScratchFolder scratch_{"wizard"};
    int made_ = 0;
    std::optional<SetupContext> setup_; // outlives the application's windows
    std::optional<ui::Application> app_;
};

} // namespace ss::test
