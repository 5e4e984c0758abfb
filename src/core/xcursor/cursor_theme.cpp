/*
 * Turns a Windows cursor scheme, an .inf file with the cursor files beside it, into an X cursor
 * theme folder. ParseCursorScheme decodes the .inf text, cuts it into logical lines, collects the
 * strings and reads one file name per role from the scheme line. WriteCursorTheme then finds and
 * converts the role files in memory, and only after that creates the folder, writes index.theme
 * and one cursor file per role, and links the role's other names to it. The role number ties
 * kSchemeRoles, kRoleNames and the scheme's file list together, so all three must keep the same
 * order.
 */
#include "core/xcursor/cursor_theme.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/io/file_writer.h"
#include "core/xcursor/xcursor_build.h"

namespace gc {

namespace {

namespace fs = std::filesystem;
using Bytes = std::span<const std::uint8_t>;

using Names = std::vector<std::string_view>;
// Indexed by role, in the order of kSchemeRoles. The first name of a row becomes the real cursor
// file and the others become links to it; an empty row means the role has no X name, and its file
// is left out with a note.
const Names kRoleNames[] = {
    {"left_ptr", "default", "arrow", "top_left_arrow", "left_arrow"},
    {"question_arrow", "help", "whats_this", "left_ptr_help"},
    {"left_ptr_watch", "progress", "half-busy"},
    {"watch", "wait"},
    {"crosshair", "cross", "tcross"},
    {"xterm", "text", "ibeam"},
    {"pencil"},
    {"circle", "not-allowed", "no-drop", "forbidden", "crossed_circle"},
    {"sb_v_double_arrow", "ns-resize", "row-resize", "size_ver", "v_double_arrow", "n-resize",
     "s-resize", "top_side", "bottom_side"},
    {"sb_h_double_arrow", "ew-resize", "col-resize", "size_hor", "h_double_arrow", "e-resize",
     "w-resize", "left_side", "right_side"},
    {"bd_double_arrow", "nwse-resize", "size_fdiag", "nw-resize", "se-resize", "top_left_corner",
     "bottom_right_corner"},
    {"fd_double_arrow", "nesw-resize", "size_bdiag", "ne-resize", "sw-resize", "top_right_corner",
     "bottom_left_corner"},
    {"fleur", "move", "all-scroll", "size_all"},
    {"sb_up_arrow"},
    {"hand2", "pointer", "hand1", "hand", "pointing_hand"},
    {},
    {},
};
// Catches a missing or extra row when compiling; rows in the wrong order would still pass.
static_assert(std::size(kRoleNames) == kSchemeRoleCount);

// The largest .inf and cursor file read.
constexpr std::size_t kMaxInfBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxCursorFileBytes = std::size_t{64} << 20;

// Appends c as one to four bytes, six bits in each byte after the first: 0x20AC becomes E2 82 AC.
// InfText passes at most 0x10FFFF, the highest value a surrogate pair can give, so four bytes are
// enough.
void PutUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Checks the shape of the text: each lead byte must be followed by as many continuation bytes as
// it announces. Empty input and plain ASCII pass.
bool IsUtf8(Bytes b) {
    for (std::size_t i = 0; i < b.size();) {
        const std::uint8_t c = b[i];
        // The lead byte's top bits give the length; a continuation byte in this place, or 0xF8 and
        // above, gives 0 and ends the check.
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > b.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((b[i + k] & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Windows-1252's characters 0x80 to 0x9F; the others are Latin-1.
constexpr std::uint16_t kCp1252[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// The text of an .inf as UTF-8.
std::string InfText(Bytes b) {
    std::string out;
    // A byte order mark decides for UTF-16 and its byte order before anything else is tried.
    if (b.size() >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        const bool little = b[0] == 0xFF;
        auto unit = [&](std::size_t i) -> std::uint32_t {
            return little ? (b[i] | (b[i + 1] << 8)) : ((b[i] << 8) | b[i + 1]);
        };
        // Stops when fewer than two bytes remain, so an odd last byte is dropped.
        for (std::size_t i = 2; i + 1 < b.size(); i += 2) {
            std::uint32_t c = unit(i);
            if (c >= 0xD800 && c < 0xDC00 && i + 3 < b.size()) {
                const std::uint32_t low = unit(i + 2);
                if (low >= 0xDC00 && low < 0xE000) {
                    // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600. The extra step over the low half keeps it from being output again.
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    i += 2;
                }
            }
            PutUtf8(out, c);
        }
        return out;
    }
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) b = b.subspan(3);
    // Without a mark, text that passes as UTF-8 is kept and the rest is read as Windows-1252. The
    // order matters, since any byte sequence can be read as Windows-1252: a lone E9 fails the
    // check and becomes C3 A9.
    if (IsUtf8(b)) return std::string(b.begin(), b.end());
    for (const std::uint8_t c : b) PutUtf8(out, c >= 0x80 && c < 0xA0 ? kCp1252[c - 0x80] : c);
    return out;
}

// Changes ASCII letters only, whatever the locale, so the bytes of longer UTF-8 characters stay
// intact.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return "";
    const auto last = s.find_last_not_of(" \t\r\n\f\v");
    return std::string(s.substr(first, last - first + 1));
}

// One field: trimmed, and unquoted when quoted ("" inside stands for ").
std::string Unquote(std::string_view field) {
    // Trimming comes before the quotes are removed, so blanks inside them survive. The field "a
    // ""b""" gives a "b": the outer quotes only switch the state, and each doubled one adds a
    // quote.
    const std::string t = Trim(field);
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '"') {
            if (quoted && i + 1 < t.size() && t[i + 1] == '"') {
                out += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        out += t[i];
    }
    return out;
}

// line split at sep outside quotes.
std::vector<std::string> SplitOutsideQuotes(std::string_view line, char sep) {
    // Starts with one empty piece, so the result has at least one element even for an empty line,
    // and empty fields between separators keep their place.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (const char c : line) {
        // A doubled quote switches the state twice and so leaves it as it was. The quotes stay in
        // the pieces for Unquote to remove.
        if (c == '"') quoted = !quoted;
        if (c == sep && !quoted) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// line without its comment (from a ';' outside quotes).
std::string_view WithoutComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ';' && !quoted) return line.substr(0, i);
    }
    return line;
}

// One logical line. Its text still has its quotes and %keys%, and its section is empty when it
// stands before the first header.
struct InfLine {
    std::string section;  // lower case
    std::string text;
};

// The logical lines of an .inf: comments removed, a line ending in a
// backslash joined to the next, with the section each lies in.
std::vector<InfLine> InfLines(const std::string& text) {
    std::vector<InfLine> lines;
    std::string section, pending;
    std::size_t at = 0;
    // The test allows at == size, so one more empty line is read after a final newline; that pass
    // also delivers a pending part left by a backslash on the last line.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        // The comment goes before the backslash test below, so a line with a comment after its
        // backslash is still joined.
        std::string line = Trim(WithoutComment(std::string_view(text).substr(at, end - at)));
        at = end + 1;
        // Without a newline after the last line, at is past the end here and its backslash stays
        // as text, because no next line exists to join.
        if (!line.empty() && line.back() == '\\' && at <= text.size()) {
            pending += line.substr(0, line.size() - 1);
            continue;
        }
        line = pending + line;
        pending.clear();
        if (line.empty()) continue;
        // Tested on the joined line; a header only sets the section for the lines after it and is
        // not returned itself.
        if (line.front() == '[' && line.back() == ']') {
            section = Lower(Trim(std::string_view(line).substr(1, line.size() - 2)));
            continue;
        }
        lines.push_back({section, line});
    }
    return lines;
}

// text with each %key% of strings replaced; %% is a percent sign and an
// unknown key stays as it is.
std::string Resolve(const std::string& text, const std::map<std::string, std::string>& strings) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        // With arrow standing for a.cur and no key 10, %10%\Cursors\%arrow% becomes
        // %10%\Cursors\a.cur. Replaced text is not scanned again, so a string that names itself
        // cannot loop.
        const std::size_t close = text.find('%', i + 1);
        // A percent sign without a partner is copied with all that follows it.
        if (close == std::string::npos) {
            out += text.substr(i);
            break;
        }
        const std::string key = text.substr(i + 1, close - i - 1);
        if (key.empty()) {
            out += '%';
        } else if (const auto found = strings.find(Lower(key)); found != strings.end()) {
            out += found->second;
        } else {
            out += text.substr(i, close - i + 1);
        }
        i = close + 1;
    }
    return out;
}

// Splits at backslashes only, as in Windows paths: %10%\Cursors\a.cur gives a.cur, which makes an
// unresolved folder key harmless.
std::string LastComponent(const std::string& path) {
    const auto slash = path.rfind('\\');
    return Trim(slash == std::string::npos ? path : path.substr(slash + 1));
}

// Letters folded for comparing file names as Windows does: ASCII and the
// Latin-1 letters (UTF-8 two-byte sequences C3 80 to C3 9E).
std::string Fold(std::string_view name) {
    std::string out = Lower(name);
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        const auto a = static_cast<unsigned char>(out[i]);
        const auto b = static_cast<unsigned char>(out[i + 1]);
        // C3 89 becomes C3 A9, capital to small. C3 97 is the multiplication sign, not a letter,
        // and C3 9F is already small, so both stay out.
        if (a == 0xC3 && b >= 0x80 && b <= 0x9E && b != 0x97)
            out[i + 1] = static_cast<char>(b + 0x20);
    }
    return out;
}

// The file called name in folder, letter case ignored (an exact match first).
std::optional<fs::path> FindIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::is_regular_file(folder / name, ec)) return folder / name;
    const std::string wanted = Fold(name);
    // An error while opening or reading the folder ends the loop and counts as not found. Of
    // several names differing only in case, the first in directory order is taken.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (Fold(it->path().filename().string()) == wanted) return it->path();
    }
    return std::nullopt;
}

// The X cursor file of the Windows file at path, or the reason it cannot be made.
std::string ConvertFile(const std::string& path, std::vector<std::uint8_t>& out) {
    // Reads, decodes, builds and encodes in turn, stopping at the first failure. An empty return
    // value means success; out is assigned only once the first three steps have worked.
    std::vector<std::uint8_t> bytes;
    if (std::string reason = ReadRegularFile(path, kMaxCursorFileBytes, bytes); !reason.empty())
        return reason;
    const SourceRead source = ReadCursorSource(bytes);
    if (!source.ok) return source.reason;
    const XcursorBuild build = BuildXcursorImages(source.frames, {});
    if (!build.ok) return build.reason;
    out = EncodeXcursorFile(build.images);
    return out.empty() ? "The picture cannot be written as an X cursor." : "";
}

// Points link at target (a name in the same folder), replacing what is there.
std::string PlaceLink(const fs::path& link, const std::string& target) {
    // symlink refuses a name that exists, so the link is made under a temporary name and renamed
    // over the old entry. Both names lie in one folder, as rename needs a single file system.
    const fs::path temporary = link.parent_path() / ("." + link.filename().string() + ".new");
    // Clears a temporary link left by an interrupted run, which would make symlink fail; usually
    // there is none, so the result is ignored.
    unlink(temporary.c_str());
    if (symlink(target.c_str(), temporary.c_str()) != 0) return std::strerror(errno);
    if (rename(temporary.c_str(), link.c_str()) != 0) {
        // Taken before unlink, which may change errno.
        const std::string reason = std::strerror(errno);
        unlink(temporary.c_str());
        return reason;
    }
    return "";
}

}  // namespace

std::span<const std::string_view> XcursorNamesOfRole(std::size_t role) {
    // An empty result can mean a number out of range or a role without X names.
    if (role >= kSchemeRoleCount) return {};
    return kRoleNames[role];
}

std::optional<std::size_t> SchemeRoleIndex(std::string_view name) {
    for (std::size_t i = 0; i < kSchemeRoleCount; ++i)
        if (Lower(kSchemeRoles[i]) == Lower(name)) return i;
    return std::nullopt;
}

std::string ThemeNameOf(std::string_view schemeName) {
    std::string name = Trim(schemeName);
    // The name becomes a single folder name, so My/Set turns into My-Set. A blank name, "." and
    // ".." give an empty string, on which WriteCursorTheme tries its next choice.
    std::replace(name.begin(), name.end(), '/', '-');
    if (name == "." || name == "..") return "";
    return name;
}

std::optional<CursorScheme> ParseCursorScheme(Bytes inf, std::string& reason) {
    // found below points into this vector, so it must neither change nor go away before the
    // function ends.
    const std::vector<InfLine> lines = InfLines(InfText(inf));
    std::map<std::string, std::string> strings;
    for (const InfLine& line : lines) {
        if (line.section != "strings") continue;
        const auto eq = line.text.find('=');
        if (eq == std::string::npos) continue;
        // Keys are stored in lower case because Resolve looks them up that way; a key given twice
        // keeps its last value.
        strings[Lower(Trim(line.text.substr(0, eq)))] = Unquote(line.text.substr(eq + 1));
    }
    // The scheme line, in [Scheme.Reg] or, failing that, any section.
    const InfLine* found = nullptr;
    for (const InfLine& line : lines) {
        const auto fields = SplitOutsideQuotes(line.text, ',');
        // The fields are root key, subkey, value name, flags and value, so a usable line has at
        // least five; an empty flags field still counts.
        if (fields.size() < 5 || Lower(Unquote(fields[0])) != "hkcu" ||
            Lower(Unquote(fields[1])) != "control panel\\cursors\\schemes")
            continue;
        // The first match in [Scheme.Reg] wins over one in another section, wherever it stands;
        // otherwise the first match stays.
        if (!found || (line.section == "scheme.reg" && found->section != "scheme.reg"))
            found = &line;
    }
    if (!found) {
        reason = "It has no HKCU \"Control Panel\\Cursors\\Schemes\" line.";
        return std::nullopt;
    }
    const auto fields = SplitOutsideQuotes(found->text, ',');
    // The value is the last field; the fields after the fourth are its parts
    // when it was not quoted.
    std::string value;
    // An unquoted value a.cur,b.cur arrives as two fields and is put together again; a quoted one
    // is a single field, because its commas did not split the line.
    for (std::size_t i = 4; i < fields.size(); ++i) value += (i > 4 ? "," : "") + fields[i];
    CursorScheme scheme;
    scheme.name = Resolve(Unquote(fields[2]), strings);
    // Split before the strings are filled in, so a comma inside a string cannot shift later files
    // to other roles. Empty entries are kept for the same reason: the position is the role.
    for (const std::string& entry : SplitOutsideQuotes(Unquote(value), ',')) {
        if (scheme.files.size() == kSchemeRoleCount) break;
        scheme.files.push_back(LastComponent(Resolve(Trim(entry), strings)));
    }
    return scheme;
}

ThemeReport WriteCursorTheme(const ThemeRequest& request) {
    // An error means no theme was made or completed; a warning means one role or link was left out
    // while the rest went on.
    ThemeReport report;
    std::vector<std::uint8_t> infBytes;
    if (std::string reason = ReadRegularFile(request.inf, kMaxInfBytes, infBytes);
        !reason.empty()) {
        report.error = "cannot read '" + request.inf + "': " + reason;
        return report;
    }
    std::string reason;
    auto scheme = ParseCursorScheme(infBytes, reason);
    if (!scheme) {
        report.error = "cannot use '" + request.inf + "': " + reason;
        return report;
    }
    std::error_code ec;
    // Made absolute so that a bare file name still has a parent folder to search and to take a
    // name from.
    const fs::path infFolder = fs::absolute(request.inf, ec).parent_path();
    // The name comes from the request, else the scheme, else the .inf's folder, else a fixed word;
    // each step runs only while the name is empty.
    std::string name = request.name ? *request.name : ThemeNameOf(scheme->name);
    if (name.empty()) name = ThemeNameOf(infFolder.filename().string());
    if (name.empty()) name = "cursors";

    // Every role's file converted before anything is written.
    std::vector<std::string> files = scheme->files;
    // A scheme may list fewer files than there are roles; the padding gives each role an entry,
    // and an empty one is skipped below.
    files.resize(kSchemeRoleCount);
    std::vector<bool> mapped(kSchemeRoleCount, false);
    // A mapped file replaces the scheme's, and the last one given for a role wins. The mark makes
    // its path be used as given instead of being looked up beside the .inf.
    for (const auto& [role, path] : request.maps) {
        if (role >= kSchemeRoleCount) continue;
        files[role] = path;
        mapped[role] = true;
    }
    std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> converted;
    for (std::size_t role = 0; role < kSchemeRoleCount; ++role) {
        const std::string& file = files[role];
        if (file.empty()) continue;
        const std::string roleName(kSchemeRoles[role]);
        // The writing loop takes names.front(), so a role without names must not get into
        // converted.
        if (kRoleNames[role].empty()) {
            report.notes.push_back(roleName + " ('" + file +
                                   "') has no X cursor name and is left out");
            continue;
        }
        std::string path = file;
        if (!mapped[role]) {
            const auto where = FindIgnoringCase(infFolder, file);
            if (!where) {
                report.warnings.push_back(roleName + ": '" + file +
                                          "' is not beside the scheme; left out");
                continue;
            }
            path = where->string();
        }
        std::vector<std::uint8_t> bytes;
        if (std::string why = ConvertFile(path, bytes); !why.empty()) {
            report.warnings.push_back(roleName + ": cannot use '" + path + "': " + why +
                                      " Left out.");
            continue;
        }
        converted.emplace_back(role, std::move(bytes));
    }
    const fs::path folder = fs::path(request.outDir) / name;
    report.folder = folder.string();
    // Returns before any folder is made, so a scheme with nothing usable leaves no empty theme
    // behind.
    if (converted.empty()) {
        report.error = "no cursor of the scheme could be converted";
        return report;
    }
    const fs::path cursors = folder / "cursors";
    // Makes missing parent folders too and accepts existing ones, so a theme can be written again
    // over itself.
    fs::create_directories(cursors, ec);
    if (ec) {
        report.error = "cannot make the folder '" + cursors.string() + "': " + ec.message();
        return report;
    }
    const std::string index = "[Icon Theme]\nName=" + name +
                              "\nComment=Cursors from the Windows cursor scheme " +
                              (scheme->name.empty() ? name : scheme->name) + "\n";
    if (const WriteResult w = WriteFileSafely(
            (folder / "index.theme").string(),
            std::span(reinterpret_cast<const std::uint8_t*>(index.data()), index.size()));
        !w) {
        report.error = "cannot write '" + (folder / "index.theme").string() + "': " + w.reason;
        return report;
    }
    for (const auto& [role, bytes] : converted) {
        const Names& names = kRoleNames[role];
        const std::string file = (cursors / std::string(names.front())).string();
        // On failure the continue also skips the links, so none is made or replaced for a cursor
        // that was not written.
        if (const WriteResult w = WriteFileSafely(file, bytes); !w) {
            report.warnings.push_back(std::string(kSchemeRoles[role]) + ": cannot write '" + file +
                                      "': " + w.reason);
            continue;
        }
        // Counts cursor files, not links; a link that fails below costs only a warning.
        ++report.written;
        for (std::size_t i = 1; i < names.size(); ++i) {
            const fs::path link = cursors / std::string(names[i]);
            // The target is a bare name, relative to the link's own folder, so the links still
            // work when the theme folder is moved.
            if (std::string why = PlaceLink(link, std::string(names.front())); !why.empty()) {
                report.warnings.push_back(std::string(kSchemeRoles[role]) + ": cannot link '" +
                                          link.string() + "': " + why);
            }
        }
    }
    // By now the folder and index.theme exist, and they are left in place.
    if (report.written == 0) report.error = "no cursor of the scheme could be written";
    return report;
}

}  // namespace gc
