// The real Install.exe under Wine, as a downloaded setup program meets the world: a damaged package writes
// nothing at all, a sound one writes only to the temporary folder, DLLs planted beside it are never
// loaded, and a signed copy starts and installs exactly like the unsigned one.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <stdexcept>

#include "globe/UnitGlobe.h"
#include "tests/e2e/trust/DecoyNames.h"
#include "tests/e2e/trust/FileTree.h"
#include "tests/e2e/trust/TrustSamples.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SetupRun.h"
#include "tests/support/SetupProgram.h"
#include "tests/support/WizardRun.h"

using namespace ss;
using namespace ss::test;
namespace fs = std::filesystem;

namespace {

const std::string kInstallExe = e2e::InstallExePath();
const std::string kTrustBin = WindowsPathOf(SS_TRUST_BIN);

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

template <typename OptionalHeader> DWORD ImportDirectory(const OptionalHeader& optional) {
    if (optional.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_IMPORT)
        throw std::runtime_error("no import directory");
    return optional.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
}

// The names of the DLLs a program imports, in lower case, from its import directory. The optional header
// is PE32 in the 32-bit build and PE32+ in the 64-bit one; they differ in where the directory is.
std::vector<std::string> ImportedDlls(const std::string& program) {
    const std::vector<uint8_t> image = ReadFileBytes(program);
    const auto at = [&](size_t offset, size_t size) {
        if (offset > image.size() || size > image.size() - offset) throw std::runtime_error("cut PE file");
        return image.data() + offset;
    };
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0, sizeof(IMAGE_DOS_HEADER)));
    const size_t fileHeaderAt = static_cast<size_t>(dos->e_lfanew) + sizeof(DWORD);
    const auto* file =
        reinterpret_cast<const IMAGE_FILE_HEADER*>(at(fileHeaderAt, sizeof(IMAGE_FILE_HEADER)));
    const size_t optionalAt = fileHeaderAt + sizeof(IMAGE_FILE_HEADER);
    const auto magic = *reinterpret_cast<const WORD*>(at(optionalAt, sizeof(WORD)));
    DWORD directory = 0;
    switch (magic) {
    case IMAGE_NT_OPTIONAL_HDR32_MAGIC:
        directory = ImportDirectory(*reinterpret_cast<const IMAGE_OPTIONAL_HEADER32*>(
            at(optionalAt, sizeof(IMAGE_OPTIONAL_HEADER32))));
        break;
    case IMAGE_NT_OPTIONAL_HDR64_MAGIC:
        directory = ImportDirectory(*reinterpret_cast<const IMAGE_OPTIONAL_HEADER64*>(
            at(optionalAt, sizeof(IMAGE_OPTIONAL_HEADER64))));
        break;
    default: throw std::runtime_error("unknown optional header");
    }
    const auto* sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
        at(optionalAt + file->SizeOfOptionalHeader, sizeof(IMAGE_SECTION_HEADER) * file->NumberOfSections));
    const auto fileOffset = [&](DWORD rva) -> size_t {
        for (WORD i = 0; i < file->NumberOfSections; ++i) {
            const IMAGE_SECTION_HEADER& s = sections[i];
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData)
                return rva - s.VirtualAddress + s.PointerToRawData;
        }
        throw std::runtime_error("RVA outside the sections");
    };
    std::vector<std::string> names;
    for (size_t d = fileOffset(directory);; d += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto* entry =
            reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(at(d, sizeof(IMAGE_IMPORT_DESCRIPTOR)));
        if (entry->Name == 0) break;
        std::string dll;
        for (size_t i = fileOffset(entry->Name); i < image.size() && image[i] != 0; ++i)
            dll += static_cast<char>(image[i]);
        names.push_back(Lower(dll));
    }
    return names;
}

// A work folder of its own: `setup` for the programs, `temp` as their temporary folder.
class TrustRun : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Setups());
        fs::create_directories(Temp());
    }

    fs::path Work() const { return work_.Path(); }
    fs::path Setups() const { return Work() / "setup"; }
    fs::path Temp() const { return Work() / "temp"; }

    std::string WriteSetup(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const fs::path path = Setups() / name;
        WriteFileBytes(path.string(), bytes);
        return path.string();
    }

    // Drive C: and the work folder, without the program's temporary folder, and without the templates
    // folder, which Wine links to the Linux home folder and so shares with everything else on the machine.
    FileTree Snapshot() const {
        char templates[MAX_PATH] = {};
        SHGetFolderPathA(nullptr, CSIDL_TEMPLATES, nullptr, SHGFP_TYPE_CURRENT, templates);
        return SnapshotFiles({"C:\\", Work()}, {Temp(), templates});
    }

    e2e::DecliningResult Run(const std::string& program,
                             std::vector<std::pair<std::string, std::string>> environment = {}) const {
        return e2e::RunDeclining(program, Temp().string(), std::move(environment));
    }

    ScratchFolder work_{"trust"};
};

std::vector<uint8_t> Stub() {
    return ReadFileBytes(kInstallExe);
}

} // namespace

// The elevated program writes its documents only into a folder of its own: what the user's programs left in
// TEMP under the documents' names (a file, a folder) is neither written, read as a document, nor deleted,
// and nothing of the program stays behind once it has ended.
TEST_F(TrustRun, SoundPackageKeepsItsDocumentsInAFolderOfItsOwnOnlyWhileItRuns) {
    const FolderListing planted = {{"trust-license.txt", "the user's own licence"},
                                   {"trust-before.txt\\", ""}};
    FillFolder(Temp().string(), planted);
    const std::string setup = WriteSetup("setup.exe", BuildSetup(Stub(), SoundPackage()));
    const FileTree before = Snapshot();
    const e2e::DecliningResult run = Run(setup);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.windows, std::vector<std::string>{"Information"}) << "the start question, declined";
    EXPECT_EQ(Differences(before, Snapshot()), std::vector<std::string>{});
    const FolderListing expected = {
        {"trust-license.txt", std::string(3000, 'L') + "\r\n"},
        {"trust-before.txt", "Before installing.\r\n"},
        {"trust-after.txt", "After installing.\r\n"},
    };
    EXPECT_EQ(run.documents, expected) << "while the start question was asked";
    EXPECT_EQ(ListFolder(Temp().string()), planted) << "after the answer No";
}

// A document that cannot be written ends the program with its error box; the documents written before it
// go too. Here the licence is written and the next document's name is longer than a file system takes
// (255), and with the temporary folder its path longer than Windows' 260 characters.
TEST_F(TrustRun, ADocumentThatCannotBeWrittenLeavesNothingBehind) {
    PackageDescription package = SoundPackage();
    package.header.BeforeFile = std::string(300, 'b') + ".txt";
    const std::string setup = WriteSetup("setup.exe", BuildSetup(Stub(), package));
    // 201 characters; the program's own folder inside it takes 39 more, the licence's path then 258.
    const fs::path longTemp = Temp() / std::string(200 - Temp().string().size(), 't');
    fs::create_directories(longTemp);
    const e2e::DecliningResult run = e2e::RunDeclining(setup, longTemp.string());
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(run.windows, std::vector<std::string>{"Application Error"});
    EXPECT_EQ(ListFolder(longTemp.string()), FolderListing{});
}

TEST_F(TrustRun, DamagedPackageIsReportedAndWritesNothingAtAll) {
    const std::vector<uint8_t> stub = Stub();
    for (const DamagedCase& c : DamagedCases()) {
        const std::string setup = WriteSetup("damaged.exe", c.build(stub));
        const FileTree before = Snapshot();
        const FileTree tempBefore = SnapshotFiles({Temp()}, {});
        const e2e::DecliningResult run = Run(setup);
        EXPECT_FALSE(run.timedOut) << c.name;
        EXPECT_EQ(run.exitCode, 1u) << c.name;
        EXPECT_EQ(run.windows, std::vector<std::string>{"Application Error"}) << c.name;
        EXPECT_EQ(Differences(before, Snapshot()), std::vector<std::string>{}) << c.name;
        EXPECT_EQ(Differences(tempBefore, SnapshotFiles({Temp()}, {})), std::vector<std::string>{}) << c.name;
        fs::remove(setup);
    }
}

TEST(Imports, InstallImportsOnlyKnownDlls) {
    // Windows resolves a program's own imports from its folder first unless the DLL is a known DLL; that
    // happens before WinMain could restrict the search. Everything else has to be loaded at run time.
    const std::set<std::string> known = {"advapi32.dll", "comdlg32.dll", "gdi32.dll",   "imm32.dll",
                                         "kernel32.dll", "msvcrt.dll",   "ole32.dll",   "oleaut32.dll",
                                         "rpcrt4.dll",   "shell32.dll",  "shlwapi.dll", "user32.dll"};
    const std::vector<std::string> imports = ImportedDlls(kInstallExe);
    EXPECT_FALSE(imports.empty());
    for (const std::string& name : imports) EXPECT_TRUE(known.count(name)) << name << " is not a known DLL";
}

TEST_F(TrustRun, DllsPlantedBesideTheSetupProgramAreNeverLoaded) {
    const fs::path marks = Work() / "marks";
    fs::create_directories(marks);
    for (const char* name : kDecoyNames)
        fs::copy_file(fs::path(kTrustBin) / "decoys" / name, Setups() / name);
    fs::copy_file(fs::path(kTrustBin) / "decoy_probe.exe", Setups() / "decoy_probe.exe");
    const std::string setup = WriteSetup("setup.exe", BuildSetup(Stub(), SoundPackage()));
    const std::vector<std::pair<std::string, std::string>> environment = {{"SS_DECOY_MARKS", marks.string()}};
    const auto takeMarks = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(marks))
            names.insert(entry.path().filename().string());
        fs::remove_all(marks);
        fs::create_directories(marks);
        return names;
    };

    // The control: a careless program loads every decoy. Wine prefers its builtin DLLs unless
    // WINEDLLOVERRIDES (set by CTest for this test) names them native first, as Windows treats every DLL
    // that is not a known DLL.
    EXPECT_EQ(Run((Setups() / "decoy_probe.exe").string(), environment).exitCode, 0u);
    EXPECT_EQ(takeMarks().size(), std::size(kDecoyNames)) << "WINEDLLOVERRIDES does not name the decoys";

    // The setup program runs to its start question, is declined and cleans up.
    const e2e::DecliningResult run = Run(setup, environment);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.windows, std::vector<std::string>{"Information"});
    const std::vector<std::string> imports = ImportedDlls(kInstallExe);
    for (const std::string& mark : takeMarks()) {
        // Wine also resolves the imports of its own system DLLs through the program's folder (Windows takes
        // them with the known DLLs); such a load happens before the program runs and is not its own.
        const std::string dll = Lower(mark.substr(0, mark.rfind('.')));
        const bool wineStartup =
            mark.ends_with(".static") && std::find(imports.begin(), imports.end(), dll) == imports.end();
        if (wineStartup)
            std::cout << "loaded by Wine's own system DLLs at process start: " << dll << "\n";
        else
            ADD_FAILURE() << "decoy loaded: " << mark;
    }
}

// Run by signed-setup.sh, which makes the two setup programs and signs one of them with osslsigncode.
TEST_F(TrustRun, SignedSetupStartsAndExtractsLikeTheUnsigned) {
    const char* folder = std::getenv("SS_SIGNED_SETUPS");
    if (!folder) GTEST_SKIP() << "SS_SIGNED_SETUPS is set by signed-setup.sh";
    struct Outcome {
        e2e::DecliningResult run;
        std::vector<std::string> changes;
    };
    const auto outcome = [&](const std::string& name) {
        fs::remove_all(Temp());
        fs::create_directories(Temp());
        const FileTree before = Snapshot();
        Outcome o{Run((fs::path(folder) / name).string()), {}};
        o.changes = Differences(before, Snapshot());
        return o;
    };
    const Outcome plain = outcome("setup.exe");
    const Outcome signed_ = outcome("setup-signed.exe");
    EXPECT_FALSE(signed_.run.timedOut);
    EXPECT_EQ(signed_.run.exitCode, 0u);
    EXPECT_EQ(signed_.run.exitCode, plain.run.exitCode);
    EXPECT_EQ(signed_.run.windows, plain.run.windows);
    EXPECT_EQ(signed_.run.documents.size(), 3u);
    EXPECT_EQ(signed_.run.documents, plain.run.documents);
    EXPECT_EQ(signed_.changes, std::vector<std::string>{});
}

// Run by signed-setup.sh as well: both setup programs install through the wizard, one after the other, and
// leave the same files with the same contents.
TEST_F(TrustRun, SignedSetupInstallsLikeTheUnsigned) {
    const char* folder = std::getenv("SS_SIGNED_SETUPS");
    if (!folder) GTEST_SKIP() << "SS_SIGNED_SETUPS is set by signed-setup.sh";
    const TInstallData header = SoundPackage().header;
    struct Outcome {
        DWORD exitCode = 0;
        std::vector<std::string> changes;
        std::map<std::string, std::string> added; // the files added, with a digest of their contents
    };
    // Shortcut files hold the time stamps of the folders on their target's path, which the first run
    // changed: they are compared by name (the installation run's own tests read them back).
    const auto digest = [](const fs::path& path) {
        if (Lower(path.extension().string()) == ".lnk") return std::string("shortcut");
        const std::string content = FileText(path.string());
        return std::to_string(content.size()) + " bytes, hash " +
               std::to_string(std::hash<std::string>{}(content));
    };
    const auto install = [&](const std::string& name) {
        const FileTree before = Snapshot();
        drive::Driver driver(std::chrono::seconds(30));
        driver.Start((fs::path(folder) / name).string(),
                     {{}, {{"TMP", Temp().string()}, {"TEMP", Temp().string()}}});
        e2e::GoToReadyPage(driver, header);
        e2e::Install(driver, header, std::chrono::seconds(60));
        Outcome o;
        o.exitCode = e2e::Finish(driver, header, false);
        const FileTree after = Snapshot();
        // A folder's time stamp changes with what is added to it, and with what the undoing removed.
        for (const std::string& change : Differences(before, after)) {
            const auto changed = after.find(change.substr(change.find(' ') + 1));
            if (!change.starts_with("changed ") || changed == after.end() || !changed->second.folder)
                o.changes.push_back(change);
        }
        // Undone, deepest first, so that the second program installs onto the same machine.
        for (auto it = after.rbegin(); it != after.rend(); ++it) {
            if (before.count(it->first)) continue;
            if (!it->second.folder) o.added[it->first.string()] = digest(it->first);
            std::error_code ignored;
            fs::remove(it->first, ignored);
        }
        return o;
    };
    const Outcome plain = install("setup.exe");
    const Outcome signed_ = install("setup-signed.exe");
    EXPECT_EQ(plain.exitCode, 0u);
    EXPECT_EQ(signed_.exitCode, 0u);
    EXPECT_EQ(signed_.changes, plain.changes);
    EXPECT_EQ(signed_.added, plain.added);
    const std::string program = GetSystemDir() + "\\" + header.Title + ".scr";
    EXPECT_EQ(plain.added.count(program), 1u) << "the screensaver was not installed";
}
