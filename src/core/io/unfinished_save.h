// The copy of a file's earlier contents that a save in place keeps until the
// new contents are on disk: NAME.glyphcrafter-old beside the file, or, where
// the folder cannot be written, in the cache folder ($XDG_CACHE_HOME/glyphcrafter,
// else ~/.cache/glyphcrafter) under the file's whole path. A copy that is
// still there when the file is opened is left by a save that did not finish.
#pragma once

#include <string>

#include "core/io/file_writer.h"

namespace gc {

inline constexpr const char* kOldCopySuffix = ".glyphcrafter-old";

// For the file at file (a whole path, links resolved): the copy beside it,
// and the copy in the cache folder (empty when there is no cache folder).
std::string OldCopyBeside(const std::string& file);
std::string OldCopyInCache(const std::string& file);

// The copy a save that did not finish left of the file at path (links
// followed), or empty when there is none.
std::string FindUnfinishedSave(const std::string& path);

// Gives the file at path the contents of copy, as a save does, and removes
// the copy.
WriteResult RestoreUnfinishedSave(const std::string& path, const std::string& copy);

}  // namespace gc
