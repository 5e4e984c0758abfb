// convert: reads an icon or cursor file and writes it as an icon or a cursor,
// of one image, of several sizes made from the picture, or with the input's
// other images kept; with --out-dir, any number of files in one run.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/reasons.h"
#include "core/iconfile/icon_reader.h"
#include "core/iconfile/icon_sizes.h"
#include "core/iconfile/icon_writer.h"
#include "core/xcursor/xcursor_build.h"

namespace gc::cli {

namespace {

// A whole decimal number from 0 to max, nothing else.
std::optional<int> ParseNumber(const std::string& text, int max) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

// What every file of a run is written as.
struct Target {
    int depth = 0;
    int method = PaletteNone;
    std::optional<std::pair<int, int>> hotspot;
    std::vector<int> sizes;  // several sizes made from the picture
    bool keepSizes = false;  // the input's other images kept
};

WriteResult Write(const IconReadResult& read, const std::string& out, bool cursor,
                  const Target& t) {
    // A cursor takes the hotspot given, else the one of the cursor read.
    std::optional<FileHotspot> hotspot;
    if (cursor) {
        hotspot = t.hotspot ? FileHotspot{t.hotspot->first, t.hotspot->second}
                            : FileHotspot{read.hotspotX, read.hotspotY};
    }
    if (!t.sizes.empty())
        return SaveSizesFile(read.canvas, out, t.sizes, t.depth, t.method, hotspot);
    if (t.keepSizes) {
        const OtherImages others = SplitOtherImages(read.images);
        return SaveIconFileKeeping(read.canvas, out, t.depth, t.method, hotspot, others.images,
                                   others.insertAt);
    }
    return cursor ? SaveCursorFile(read.canvas, out, t.depth, t.method, hotspot->x, hotspot->y)
                  : SaveIconFile(read.canvas, out, t.depth, t.method);
}

// The sizes of a --sizes list ("16,24,32"), or the message refusing it.
std::optional<std::string> ParseSizes(const std::string& text, std::vector<int>& sizes) {
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        const std::string item =
            text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const auto side = ParseNumber(item, 999);
        if (!side || !IsIconSize(*side)) {
            return "bad --sizes value '" + item +
                   "': use sizes from 16, 20, 24, 32, 40, 48, 64, 96, 128 and 256";
        }
        if (std::find(sizes.begin(), sizes.end(), *side) != sizes.end())
            return "--sizes names " + item + " twice";
        sizes.push_back(*side);
        if (comma == std::string::npos) return std::nullopt;
        from = comma + 1;
    }
}

// The output name for input: its file name with the extension replaced by ext
// (".ico" or ".cur"); empty when input names no file.
std::string OutputName(const std::string& input, const std::string& ext) {
    const auto slash = input.rfind('/');
    const std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return "";
    const auto dot = name.rfind('.');
    return (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) + ext;
}

// "converting N of M" on the terminal, at most ten times a second; Clear takes
// it away before a message or at the end.
class Progress {
  public:
    explicit Progress(std::size_t total) : total_(total), shown_(isatty(STDERR_FILENO) == 1) {}
    void Show(std::size_t done) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        if (done != total_ && now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        std::fprintf(stderr, "\rconverting %zu of %zu", done, total_);
        std::fflush(stderr);
        onScreen_ = true;
    }
    void Clear() {
        if (!onScreen_) return;
        std::fprintf(stderr, "\r\033[K");
        onScreen_ = false;
    }

  private:
    std::size_t total_;
    bool shown_;
    bool onScreen_ = false;
    std::chrono::steady_clock::time_point last_{};
};

// What became of one input of a batch, told in the order of the inputs.
struct Outcome {
    std::string warning;                   // an earlier save of the output that did not finish
    std::string refusal;                   // why it was not converted at all
    std::optional<IconReadResult> unread;  // when it could not be read
    WriteResult written{true, {}, {}};
    bool done = false;
};

// Saves under way at once: each waits mostly for its sync, and the file
// system commits the syncs of several saves together.
constexpr std::size_t kWriters = 8;

// Converts every input into folder, each file on its own: a file that cannot
// be read or written is named and the others still land. Exit status 1 when
// any failed.
int ConvertBatch(const Args& inputs, const std::string& folder, const std::string& ext,
                 const Target& target) {
    struct stat st {};
    int error = 0;
    if (stat(folder.c_str(), &st) != 0) {
        error = errno;
    } else if (!S_ISDIR(st.st_mode)) {
        error = ENOTDIR;
    } else if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        error = errno;
    }
    if (error != 0) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot write to folder '%s': %s\n", folder.c_str(),
                     std::strerror(error));
        return 1;
    }
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    // Inputs whose outputs share a name are all refused before anything is
    // written: otherwise the first could replace a later input that sits in the
    // output folder under that name before it is read.
    std::map<std::string, int> uses;
    for (const std::string& in : inputs) ++uses[OutputName(in, ext)];
    // The files the inputs are, by device and inode: an output that is one of
    // them under another name (a link in the output folder) would replace it.
    std::map<std::pair<dev_t, ino_t>, std::size_t> inputFiles;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        struct stat in {};
        if (stat(inputs[i].c_str(), &in) == 0)
            inputFiles.emplace(std::pair{in.st_dev, in.st_ino}, i);
    }
    // Every refusal is decided before anything is written.
    std::vector<Outcome> outcomes(inputs.size());
    std::vector<std::string> outputs(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string& in = inputs[i];
        const std::string name = OutputName(in, ext);
        const std::string out = outputs[i] = prefix + name;
        Outcome& outcome = outcomes[i];
        if (name.empty() || uses[name] > 1) {
            outcome.refusal = "glyphcrafter-cli: cannot write '" + out + "' for '" + in + "': " +
                              (name.empty() ? "the input names no file"
                                            : "another input of this run has the same output name");
            continue;
        }
        struct stat existing {};
        if (stat(out.c_str(), &existing) == 0) {
            const auto same = inputFiles.find({existing.st_dev, existing.st_ino});
            if (same != inputFiles.end() && same->second != i) {
                outcome.refusal = "glyphcrafter-cli: cannot write '" + out + "' for '" + in +
                                  "': it is the input '" + inputs[same->second] + "'";
                continue;
            }
        }
        outcome.warning = UnfinishedSaveWarning(out);
    }

    // Each file's data is synced as it is written; the renames into the
    // folder are made durable by one sync of it at the end. Several files are
    // written at once; what became of each is told in the inputs' order.
    DeferredFolderSyncs folderSyncs;
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};
    auto convert = [&] {
        DeferredFolderSyncs::OnThisThread batch(folderSyncs);
        for (std::size_t i; (i = next++) < inputs.size();) {
            Outcome result;
            if (outcomes[i].refusal.empty()) {
                IconReadResult read = ReadIconOrXcursorFile(inputs[i]);
                if (read.kind != IconReadKind::Picture)
                    result.unread = std::move(read);
                else
                    result.written = Write(read, outputs[i], ext == ".cur", target);
            }
            std::lock_guard lock(mutex);
            outcomes[i].unread = std::move(result.unread);
            outcomes[i].written = std::move(result.written);
            outcomes[i].done = true;
            finished.notify_one();
        }
    };
    std::vector<std::jthread> writers;
    for (std::size_t w = 0; w < std::min(kWriters, inputs.size()); ++w)
        writers.emplace_back(convert);

    std::size_t failed = 0;
    Progress progress(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        progress.Show(i);
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return outcomes[i].done; });
        const Outcome& outcome = outcomes[i];
        lock.unlock();
        if (!outcome.warning.empty() || !outcome.refusal.empty() || outcome.unread ||
            !outcome.written)
            progress.Clear();
        std::fputs(outcome.warning.c_str(), stderr);
        if (!outcome.refusal.empty()) {
            std::fprintf(stderr, "%s\n", outcome.refusal.c_str());
        } else if (outcome.unread) {
            CheckRead(inputs[i], *outcome.unread);
        } else if (!outcome.written) {
            WriteFailed(outputs[i], outcome.written);
        } else {
            continue;
        }
        ++failed;
    }
    writers.clear();  // every save has returned
    progress.Show(inputs.size());
    progress.Clear();
    if (const WriteResult synced = folderSyncs.Finish(); !synced) {
        std::fprintf(stderr, "glyphcrafter-cli: the files written to '%s' may not be on disk: %s\n",
                     synced.where.c_str(), synced.reason.c_str());
        return 1;
    }
    if (failed == 0) return 0;
    std::fprintf(stderr, "glyphcrafter-cli: %zu of %zu files not converted\n", failed,
                 inputs.size());
    return 1;
}

}  // namespace

int RunConvert(const Args& args) {
    ParsedArgs parsed;
    if (const auto error = ParseArgs(
            "convert", args, {"--depth", "--palette", "--hotspot", "--out-dir", "--to", "--sizes"},
            parsed, {"--keep-sizes"}))
        return UsageError(*error);
    const std::string* outDir = parsed.Option("--out-dir");
    const std::string* to = parsed.Option("--to");
    if (to && !outDir) return UsageError("--to applies with --out-dir only");
    if (outDir) {
        if (outDir->empty()) return UsageError("--out-dir needs a folder");
        if (parsed.operands.empty()) return UsageError("convert needs at least one input file");
        if (to && *to != "ico" && *to != "cur")
            return UsageError("bad --to '" + *to + "': use ico or cur");
    } else {
        if (parsed.operands.size() < 2)
            return UsageError("convert needs an input and an output file");
        if (parsed.operands.size() > 2)
            return UsageError("convert: unexpected argument '" + parsed.operands[2] + "'");
    }

    std::vector<int> sizes;
    if (const std::string* v = parsed.Option("--sizes")) {
        if (parsed.Flag("--keep-sizes"))
            return UsageError("--keep-sizes cannot be used with --sizes");
        if (const auto error = ParseSizes(*v, sizes)) return UsageError(*error);
    }

    // With --sizes the depth of the bitmap images is 32 bits unless given.
    const std::string* depthText = parsed.Option("--depth");
    if (!depthText && sizes.empty()) return UsageError("convert needs --depth 1, 4, 8, 24 or 32");
    const auto depth = depthText ? ParseNumber(*depthText, 32) : std::optional<int>(32);
    if (!depth || (*depth != 1 && *depth != 4 && *depth != 8 && *depth != 24 && *depth != 32))
        return UsageError("bad --depth '" + *depthText + "': use 1, 4, 8, 24 or 32");

    int method = PaletteNone;
    if (const std::string* v = parsed.Option("--palette")) {
        if (*depth != 8) {
            return UsageError("--palette applies at --depth 8 only, not at --depth " +
                              std::to_string(*depth));
        }
        if (*v == "none") {
            method = PaletteNone;
        } else if (*v == "high") {
            method = PaletteHigh;
        } else if (*v == "extreme") {
            method = PaletteExtreme;
        } else {
            return UsageError("bad --palette '" + *v + "': use none, high or extreme");
        }
    }

    std::optional<std::pair<int, int>> hotspot;
    if (const std::string* v = parsed.Option("--hotspot")) {
        const auto comma = v->find(',');
        const auto x =
            comma == std::string::npos ? std::nullopt : ParseNumber(v->substr(0, comma), 31);
        const auto y =
            comma == std::string::npos ? std::nullopt : ParseNumber(v->substr(comma + 1), 31);
        if (!x || !y)
            return UsageError("bad --hotspot '" + *v + "': use X,Y with each from 0 to 31");
        hotspot = {*x, *y};
    }

    const std::string ext =
        outDir ? (to && *to == "cur" ? ".cur" : ".ico") : LowerExtension(parsed.operands[1]);
    if (ext != ".ico" && ext != ".cur") {
        return UsageError("the output must end in .ico or .cur: '" + parsed.operands[1] + "'");
    }
    const bool cursor = ext == ".cur";
    if (!cursor && hotspot) return UsageError("--hotspot applies to cursor (.cur) output only");
    // A batch of cursors takes one hotspot for all; one file may keep its own.
    if (cursor && outDir && !hotspot) return UsageError("a batch of cursors needs --hotspot X,Y");
    const Target target{*depth, method, hotspot, sizes, parsed.Flag("--keep-sizes")};
    if (outDir) return ConvertBatch(parsed.operands, *outDir, ext, target);

    const std::string& in = parsed.operands[0];
    const std::string& out = parsed.operands[1];
    const IconReadResult read = ReadIconOrXcursorFile(in);
    if (const int status = CheckRead(in, read)) return status;
    if (cursor && !hotspot && !read.cursor)
        return UsageError("'" + in + "' is not a cursor: give the hotspot with --hotspot X,Y");
    WarnUnfinishedSave(out);
    const WriteResult written = Write(read, out, cursor, target);
    if (!written) return WriteFailed(out, written);
    return 0;
}

}  // namespace gc::cli
