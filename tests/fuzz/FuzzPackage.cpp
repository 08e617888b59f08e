// libFuzzer target: a whole setup file through the trailer lookup (plain and signed), the validation and,
// when it passes, the header, documents and install file records as the program reads them. Anything but
// "no package", a damage report or a valid package that reads within itself ends the run.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/PackageExamination.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ss::test::ExaminePackage(std::vector<uint8_t>(data, data + size));
    return 0;
}
