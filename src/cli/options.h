// Parsing a subcommand's arguments: options that take a value, written
// "--name VALUE" or "--name=VALUE", each at most once, and the plain arguments
// in order. "--" ends the options; "-" is a plain argument.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "cli/commands.h"

namespace gc::cli {

struct ParsedArgs {
    std::map<std::string, std::string> options;  // by name, "--depth" etc.
    Args operands;

    const std::string* Option(const std::string& name) const {
        const auto it = options.find(name);
        return it == options.end() ? nullptr : &it->second;
    }
};

// Parses args of command against the option names it knows. On a bad
// argument returns the message naming it ("convert: --depth given twice").
std::optional<std::string> ParseArgs(const std::string& command, const Args& args,
                                     std::initializer_list<const char*> names, ParsedArgs& out);

// The extension of path's file name in lower case with its dot (".bmp"); empty
// when the name has none.
std::string LowerExtension(const std::string& path);

}  // namespace gc::cli
