/*
 * Checks two pure functions of the saver. ParseSaverArguments turns argument text into a
 * SaverCommand of mode, number and quiet flag. ArgumentsOf removes the program path, quoted or
 * not, from a command line and returns what follows.
 */
#include <gtest/gtest.h>

#include "examples/saver/SaverCommand.h"

using saver::SaverCommand;
using saver::SaverMode;

struct ArgumentsCase {
    const char* arguments;
    SaverCommand expected;
};

// The first word decides: the letter ignores case and may follow "/", "-" or nothing, and a number
// follows a blank or colon. A number with non-digits gives 0, and "quiet" counts only after u.
// Empty, unknown or longer words like "/save" fall back to Configure.
TEST(SaverCommand, ReadsEverySwitchTheSystemAndTheSetupProgramUse) {
    const ArgumentsCase cases[] = {
        {"", {SaverMode::Configure, 0, false}},
        {"/s", {SaverMode::Screen, 0, false}},
        {"/S", {SaverMode::Screen, 0, false}},
        {"  -s  ", {SaverMode::Screen, 0, false}},
        {"/p 1234", {SaverMode::Preview, 1234, false}},
        {"/P:5678", {SaverMode::Preview, 5678, false}},
        {"/p", {SaverMode::Preview, 0, false}},
        {"/p 12ab", {SaverMode::Preview, 0, false}},
        {"/c", {SaverMode::Configure, 0, false}},
        {"/C", {SaverMode::Configure, 0, false}},
        {"/c:4242", {SaverMode::Configure, 4242, false}},
        {"u", {SaverMode::Uninstall, 0, false}},
        {"U", {SaverMode::Uninstall, 0, false}},
        {"/U", {SaverMode::Uninstall, 0, false}},
        {"/u", {SaverMode::Uninstall, 0, false}},
        {"u /quiet", {SaverMode::Uninstall, 0, true}},
        {"/u -QUIET", {SaverMode::Uninstall, 0, true}},
        {"/s /quiet", {SaverMode::Screen, 0, false}},
        {"/save", {SaverMode::Configure, 0, false}},
        {"/x", {SaverMode::Configure, 0, false}},
        {"quiet u", {SaverMode::Configure, 0, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saver::ParseSaverArguments(c.arguments), c.expected) << '"' << c.arguments << '"';
}

TEST(SaverCommand, FindsTheArgumentsAfterQuotedAndUnquotedProgramPaths) {
    // Paths are matched without regard to case and also in the short 8.3 form; blanks after the
    // path are skipped.
    const std::string module = "C:\\Program Files\\My Saver.scr";
    const struct {
        const char* commandLine;
        const char* arguments;
    } cases[] = {
        {"\"C:\\Program Files\\My Saver.scr\" /s", "/s"},
        {"\"C:\\Program Files\\My Saver.scr\"/p 77", "/p 77"},
        // The uninstall entry's command is the unquoted path with its blanks.
        {"C:\\Program Files\\My Saver.scr u", "u"},
        {"c:\\program files\\MY SAVER.SCR   u /quiet", "u /quiet"},
        {"C:\\PROGRA~1\\MYSAVE~1.SCR /c:12", "/c:12"},
        {"C:\\Program Files\\My Saver.scr", ""},
        {"\"C:\\Program Files\\My Saver.scr", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saver::ArgumentsOf(c.commandLine, module), c.arguments) << c.commandLine;
}
