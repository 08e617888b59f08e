#pragma once
// The Windows calls the installation run makes besides its own file copying. The run relies only on what
// it passes and on no result, so a test can watch a call (the Explorer window) without making it.
#include <cstdint>
#include <string>

namespace ss {

struct InstallRunInput;
class InstallRunView;

class InstallShell {
public:
    virtual ~InstallShell() = default;
    InstallShell() = default;
    InstallShell(const InstallShell&) = delete;
    InstallShell& operator=(const InstallShell&) = delete;

    // Copies a file, replacing an existing target.
    virtual void Copy(const std::string& from, const std::string& to) = 0;
    // Creates one folder level.
    virtual void CreateFolder(const std::string& path) = 0;
    // Opens a folder in an Explorer window.
    virtual void OpenFolder(const std::string& path) = 0;
    // The shortcut writers of UnitGlobe, with their arguments.
    virtual void CreateLink(const std::string& target, const std::string& arguments,
                            const std::string& linkFile, const std::string& description,
                            int32_t iconIndex) = 0;
    virtual void CreateLinkWithIcon(const std::string& target, const std::string& arguments,
                                    const std::string& linkFile, const std::string& description,
                                    const std::string& iconFile) = 0;
    virtual void CreateUrlLink(const std::string& url, const std::string& linkFile,
                               const std::string& description) = 0;
};

// The real calls: CopyFileW, CreateDirectoryW, ShellExecuteW and the shell-link object.
class WindowsShell : public InstallShell {
public:
    void Copy(const std::string& from, const std::string& to) override;
    void CreateFolder(const std::string& path) override;
    void OpenFolder(const std::string& path) override;
    void CreateLink(const std::string& target, const std::string& arguments, const std::string& linkFile,
                    const std::string& description, int32_t iconIndex) override;
    void CreateLinkWithIcon(const std::string& target, const std::string& arguments,
                            const std::string& linkFile, const std::string& description,
                            const std::string& iconFile) override;
    void CreateUrlLink(const std::string& url, const std::string& linkFile,
                       const std::string& description) override;
};

// The installation run over the given shell; RunInstallation(input, view) uses a WindowsShell.
void RunInstallation(const InstallRunInput& input, InstallRunView& view, InstallShell& shell);

} // namespace ss
