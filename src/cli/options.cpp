/*
 * Sorts a subcommand's arguments into options, flags and operands in one pass from left to right,
 * and finds the extension by which commands judge an output name. ParseArgs stops at the first bad
 * argument and returns its message; the caller prints it. Values are stored as plain text, so
 * their ranges are the caller's to check.
 */
#include "cli/options.h"

#include <algorithm>

namespace gc::cli {

std::optional<std::string> ParseArgs(const std::string& command, const Args& args,
                                     std::initializer_list<const char*> names, ParsedArgs& out,
                                     std::initializer_list<const char*> flagNames) {
    out = {};
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An empty argument counts as an operand; testing for it first keeps a[0] meaningful.
        if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
            out.operands.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        const auto equals = a.find('=');
        // Without an equals sign the count is npos and the whole argument is the name.
        const std::string name = a.substr(0, equals);
        auto named = [&name](const char* n) { return name == n; };
        if (std::find_if(flagNames.begin(), flagNames.end(), named) != flagNames.end()) {
            if (equals != std::string::npos) return command + ": " + name + " takes no value";
            if (!out.flags.insert(name).second) return command + ": " + name + " given twice";
            continue;
        }
        if (std::find_if(names.begin(), names.end(), [&](const char* n) { return name == n; }) ==
            names.end()) {
            return command + ": unknown option '" + name + "'";
        }
        if (out.options.count(name) != 0) return command + ": " + name + " given twice";
        if (equals != std::string::npos) {
            out.options[name] = a.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like, so "--hotspot -1,2" stores "-1,2".
            out.options[name] = args[++i];
        } else {
            return command + ": " + name + " needs a value";
        }
    }
    return std::nullopt;
}

std::string LowerExtension(const std::string& path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "a.d/icon" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot);
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return ext;
}

}  // namespace gc::cli
