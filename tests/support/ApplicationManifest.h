#pragma once
// The application manifest a built program carries (RT_MANIFEST 1) and the processor its PE header names,
// read from the file as Windows' loader reads them.
#include <optional>
#include <string>
#include <vector>

namespace ss::test {

struct ApplicationManifest {
    std::vector<std::string>
        architectures; // processorArchitecture of each assemblyIdentity, the program's first
    std::vector<std::string> supportedOs; // the Id of each supportedOS
};

// Nothing when the file cannot be loaded as a data file or carries no manifest.
std::optional<ApplicationManifest> ReadApplicationManifest(const std::string& program);

// The manifest's name for the processor in the program's PE header: "x86", "amd64", or "" for others.
std::string ImageArchitecture(const std::string& program);

// This test program's own processor, in the manifest's names.
constexpr const char* kThisArchitecture = sizeof(void*) == 8 ? "amd64" : "x86";

// Windows 7, 8, 8.1 and 10/11: without them Windows treats a program as one written for Vista.
inline const std::vector<std::string> kWindows7To11 = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};

} // namespace ss::test
