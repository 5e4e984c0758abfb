// Cursor themes for X11 desktops made from Windows cursor schemes: the
// scheme's install.inf read for its name and the file of each role, each file
// converted to an X cursor under the names desktops look up.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gc {

// The roles of a scheme, in the order of its list of files.
inline constexpr std::string_view kSchemeRoles[] = {
    "Arrow",   "Help",    "AppStarting", "Wait",   "Crosshair", "IBeam",
    "NWPen",   "No",      "SizeNS",      "SizeWE", "SizeNWSE",  "SizeNESW",
    "SizeAll", "UpArrow", "Hand",        "Pin",    "Person"};
constexpr std::size_t kSchemeRoleCount = std::size(kSchemeRoles);

// The X cursor names of role (an index into kSchemeRoles): the first is the
// file, the others symbolic links to it. Empty for Pin and Person.
std::span<const std::string_view> XcursorNamesOfRole(std::size_t role);

// The index of a role name, letter case ignored.
std::optional<std::size_t> SchemeRoleIndex(std::string_view name);

struct CursorScheme {
    std::string name;                // the scheme's own name; may be empty
    std::vector<std::string> files;  // by role: the file name (last path part), or empty
};

// Reads an install.inf (UTF-16 with a byte-order mark, UTF-8, or an 8-bit
// Windows code page): the HKCU "Control Panel\Cursors\Schemes" line, its
// value name and the comma-separated list of its last value, with %key%
// references resolved through [Strings] (unknown ones, such as %10%, kept).
// nullopt, and reason set, when there is no such line.
std::optional<CursorScheme> ParseCursorScheme(std::span<const std::uint8_t> inf,
                                              std::string& reason);

struct ThemeRequest {
    std::string inf;                  // the scheme's install.inf
    std::string outDir;               // the theme is written to outDir/NAME
    std::optional<std::string> name;  // else the scheme's name, else the .inf's folder's
    // Roles set or overridden: role index and a file path.
    std::vector<std::pair<std::size_t, std::string>> maps;
};

struct ThemeReport {
    std::string error;   // nothing was written, and why
    std::string folder;  // outDir/NAME
    std::vector<std::string>
        warnings;                    // roles left out because their file is missing or unreadable
    std::vector<std::string> notes;  // roles left out on purpose
    std::size_t written = 0;         // roles written
};

// The theme's name from a scheme's: "/" becomes "-"; "." and ".." are no name.
std::string ThemeNameOf(std::string_view schemeName);

// Converts each role's file (found beside the .inf, letter case ignored) and
// writes NAME/index.theme and NAME/cursors/ with each role's X names. Roles
// whose file cannot be used are named in a warning and left out; nothing is
// written when no role can be.
ThemeReport WriteCursorTheme(const ThemeRequest& request);

}  // namespace gc
