// The list of the four most recently used icon files (Editor::RecentFiles,
// newest first) and its storage under the value names "File1" to "File4".
#pragma once

#include <array>
#include <string>

namespace gc {

class Editor;

// Where the list lives between runs: one text value per name. The real store
// is the window side's settings adapter; tests use an in-memory one.
class RecentFileStore {
  public:
    virtual ~RecentFileStore() = default;
    // An unreadable or missing value reads as "".
    virtual std::string ReadString(const std::string& valueName) = 0;
    virtual void WriteString(const std::string& valueName, const std::string& value) = 0;
};

using RecentList = std::array<std::string, 4>;

// Moves path to the front. Paths compare exactly: on Linux "a.ico" and "A.ICO"
// are two files, and both keep their places.
void AddRecentFile(RecentList& list, const std::string& path);
void AddRecentFile(Editor& editor, const std::string& path);

// Removes entry position (1 to 4): later entries move up, entry 4 becomes
// empty. Other positions change nothing.
void RemoveRecentFile(RecentList& list, int position);
void RemoveRecentFile(Editor& editor, int position);

// Reads / writes the four entries as "File1" .. "File4", empty ones included.
void LoadRecentFiles(Editor& editor, RecentFileStore& store);
void SaveRecentFiles(const Editor& editor, RecentFileStore& store);

}  // namespace gc
