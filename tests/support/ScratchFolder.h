#pragma once
// A new, empty folder of a test's own under the temporary folder, removed with everything in it when the
// object goes. Builds for both targets.
#include <string>

namespace ss::test {

class ScratchFolder {
public:
    // Its name holds `label`, the process id and a count, so that neither two test programs nor two
    // folders of one program meet; one of that name left over by a killed run is replaced.
    explicit ScratchFolder(const std::string& label);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    // A path inside the folder.
    std::string operator/(const std::string& name) const;

private:
    std::string path_;
};

} // namespace ss::test
