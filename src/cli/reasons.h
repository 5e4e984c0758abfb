// The messages of a file that cannot be read or written, with the cause.
#pragma once

#include <string>

#include "core/iconfile/icon_reader.h"
#include "core/io/file_writer.h"

namespace gc::cli {

// When read holds no picture: prints "cannot read 'PATH': REASON" and returns
// the exit status 1; else returns 0.
int CheckRead(const std::string& path, const IconReadResult& read);

// Prints "cannot write 'PATH': REASON" (naming the folder when the folder is
// the cause) and returns 1.
int WriteFailed(const std::string& path, const WriteResult& written);

// Before a save over path: when an earlier save of it did not finish, warns
// that its earlier contents are in the copy that save left (which a
// successful save removes).
void WarnUnfinishedSave(const std::string& path);
// The same warning as a line of text, empty when there is none.
std::string UnfinishedSaveWarning(const std::string& path);

}  // namespace gc::cli
