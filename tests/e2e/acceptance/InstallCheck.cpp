// installcheck: looks at this machine for the installation a setup program makes, as its own package
// promises it, and prints what it found: the files in the system folder, the shortcuts read back through
// the shell, the uninstall entry and the install log. The demo runs it after the wizard has finished.
//   installcheck <setup.exe>
// Exit code: 0 when everything is as promised, 1 when something is not, 2 when the setup program cannot
// be read. The path comes in UTF-8, from the wide command line.
#include <iostream>

#include "platform/core/CommandLine.h"
#include "platform/core/Exception.h"
#include "platform/system/ComApartment.h"
#include "tests/e2e/acceptance/Installation.h"

int main() {
    const std::vector<std::string> arguments = ss::Utf8Arguments();
    if (arguments.size() != 1) {
        std::cerr << "usage: installcheck <setup.exe>\n";
        return 2;
    }
    ss::ComApartment apartment;
    try {
        const ss::e2e::Report report = ss::e2e::CheckInstalled(ss::e2e::PromisedBy(arguments.front()), true);
        std::cout << report.Text() << report.Checks() - report.Problems() << " of " << report.Checks()
                  << " checks right" << std::endl;
        return report.Problems() == 0 ? 0 : 1;
    } catch (const ss::Exception& error) {
        std::cerr << "installcheck: " << error.what() << std::endl;
        return 2;
    }
}
