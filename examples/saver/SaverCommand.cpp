/*
 * Reads the saver's command line. Tokens splits the arguments on blanks and tabs, with no quoting.
 * The first token is either a bare "u" or a switch whose letter picks the mode. A window number is
 * taken from the switch's ":" value or else from the next token. ArgumentsOf strips the program
 * name first, whether it is quoted, an unquoted path matching the module's own path, or a single
 * word.
 */
#include "examples/saver/SaverCommand.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace saver {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only ASCII letters are folded, which is enough for switch letters and "quiet".
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    for (text = TrimLeft(text); !text.empty(); text = TrimLeft(text)) {
        const auto end = std::find_if(text.begin(), text.end(), IsBlank);
        const auto length = static_cast<size_t>(end - text.begin());
        tokens.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return tokens;
}

// A window handle in decimal, as Windows passes it; 0 when the text is not a number.
std::uintptr_t WindowNumber(std::string_view text) {
    std::uintptr_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "123" gives 123, while "12x", "-5" and an empty text all give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// A switch is "/x", "-x" or "/x:<value>"; gives its letter and the value, or 0 when the token is not one.
char SwitchLetter(std::string_view token, std::string_view& value) {
    // "/p:123" gives 'p' with value "123", "/p" gives 'p' with an empty value, and "/px" or
    // "/quiet" give 0.
    if (token.size() < 2 || (token[0] != '/' && token[0] != '-')) return 0;
    if (token.size() > 2 && token[2] != ':') return 0;
    value = token.size() > 2 ? token.substr(3) : std::string_view();
    return Lower(token[1]);
}

bool IsQuietSwitch(std::string_view token) {
    return token.size() > 1 && (token[0] == '/' || token[0] == '-') && SameText(token.substr(1), "quiet");
}

} // namespace

SaverCommand ParseSaverArguments(std::string_view arguments) {
    const auto tokens = Tokens(arguments);
    SaverCommand command;
    if (tokens.empty()) return command;

    std::string_view value;
    // A bare "u" is accepted without a prefix; "/u" and "-U" reach 'u' through SwitchLetter.
    const char letter = SameText(tokens[0], "u") ? 'u' : SwitchLetter(tokens[0], value);
    // "/p 123" carries the window in the next token, "/p:123" in the switch itself.
    if (value.empty() && tokens.size() > 1) value = tokens[1];
    switch (letter) {
    case 's': command.mode = SaverMode::Screen; break;
    case 'p':
        command.mode = SaverMode::Preview;
        command.window = WindowNumber(value);
        break;
    // "/c" keeps the default Configure mode and only records the owner window.
    case 'c': command.window = WindowNumber(value); break;
    case 'u':
        command.mode = SaverMode::Uninstall;
        // Any later token may be the quiet switch, so "u /quiet" and "/U -QUIET" both set it.
        command.quiet = std::any_of(tokens.begin() + 1, tokens.end(), IsQuietSwitch);
        break;
    default: break;
    }
    return command;
}

std::string_view ArgumentsOf(std::string_view commandLine, std::string_view modulePath) {
    commandLine = TrimLeft(commandLine);
    size_t end;
    if (!commandLine.empty() && commandLine.front() == '"') {
        end = commandLine.find('"', 1);
        // A quote with no closing quote makes the whole line the program name, leaving no
        // arguments.
        end = end == std::string_view::npos ? commandLine.size() : end + 1;
    } else if (!modulePath.empty() && commandLine.size() >= modulePath.size() &&
               SameText(commandLine.substr(0, modulePath.size()), modulePath) &&
               (commandLine.size() == modulePath.size() || IsBlank(commandLine[modulePath.size()]))) {
        // "C:\Program Files\Saver.scr u" matches the module path, which must be followed by a
        // blank or the end, and leaves "u".
        end = modulePath.size();
    } else {
        // Otherwise the program name ends at the first blank or tab.
        end = static_cast<size_t>(std::find_if(commandLine.begin(), commandLine.end(), IsBlank) -
                                  commandLine.begin());
    }
    return TrimLeft(commandLine.substr(end));
}

} // namespace saver
