// Parsing a subcommand's arguments: options that take a value, written
// "--name VALUE" or "--name=VALUE", flags that take none ("--name"), each at
// most once, and the plain arguments in order. "--" ends the options; "-" is a plain argument.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "cli/commands.h"

namespace gc::cli {

struct ParsedArgs {
    std::map<std::string, std::string> options;  // by name, "--depth" etc.
    std::set<std::string> flags;                 // the flags given
    Args operands;

    bool Flag(const std::string& name) const { return flags.count(name) != 0; }

    const std::string* Option(const std::string& name) const {
        const auto it = options.find(name);
        return it == options.end() ? nullptr : &it->second;
    }
};

// Parses args of command against the option and flag names it knows. On a
// bad argument returns the message naming it ("convert: --depth given twice").
std::optional<std::string> ParseArgs(const std::string& command, const Args& args,
                                     std::initializer_list<const char*> names, ParsedArgs& out,
                                     std::initializer_list<const char*> flagNames = {});

// The extension of path's file name in lower case with its dot (".bmp"); empty
// when the name has none.
std::string LowerExtension(const std::string& path);

}  // namespace gc::cli
