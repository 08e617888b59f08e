// The decoy test's control: a program that loads the decoys' names the careless way (the default search
// order, which starts in the program's own folder). Its marks show that the decoys can be loaded at all.
#include <windows.h>

#include "tests/e2e/trust/DecoyNames.h"

int main() {
    for (const char* name : ss::test::kDecoyNames) LoadLibraryA(name);
    return 0;
}
