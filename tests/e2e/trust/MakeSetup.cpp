// Writes the trust tests' sound setup program: the stub (Install.exe) with SoundPackage appended.
// Usage: trust_make_setup <stub> <setup program>. signed-setup.sh then signs a copy of it.
#include <cstdio>
#include <exception>

#include "tests/e2e/trust/TrustSamples.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: trust_make_setup <stub> <setup program>\n");
        return 2;
    }
    try {
        ss::WriteSetupProgram(argv[1], argv[2], ss::test::SoundPackage());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trust_make_setup: %s\n", e.what());
        return 1;
    }
    return 0;
}
