// The subcommands of glyphcrafter-cli. Each takes the arguments after its name
// and returns the exit status; messages go to stderr.
#pragma once

#include <string>
#include <vector>

namespace gc::cli {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;    // the arguments, shown by --help
    const char* summary;  // one line
    int (*run)(const Args& args);
};

int RunConvert(const Args& args);
int RunExport(const Args& args);
int RunAni(const Args& args);
int RunExtract(const Args& args);
int RunXcursor(const Args& args);
int RunXcursorTheme(const Args& args);
int RunThumbnail(const Args& args);

// Every subcommand, in the order --help lists them.
const std::vector<Command>& Commands();

// Prints "glyphcrafter-cli: <message>" to stderr and returns the usage status 2.
int UsageError(const std::string& message);

}  // namespace gc::cli
