#include "core/recent/recent.h"

#include "core/canvas/editor.h"

namespace gc {

namespace {

std::string ValueName(int position) { return "File" + std::to_string(position); }

}  // namespace

void AddRecentFile(RecentList& list, const std::string& path) {
    if (path == list[0]) return;
    // Shift down the entries in front of the match (or all of them, dropping
    // the last, when the path is entry 4 or not in the list).
    std::size_t hole = 3;
    if (path == list[1]) {
        hole = 1;
    } else if (path == list[2]) {
        hole = 2;
    }
    for (std::size_t i = hole; i > 0; --i) list[i] = list[i - 1];
    list[0] = path;
}

void AddRecentFile(Editor& editor, const std::string& path) {
    AddRecentFile(editor.RecentFiles, path);
}

void RemoveRecentFile(RecentList& list, int position) {
    if (position < 1 || position > 4) return;
    for (std::size_t i = static_cast<std::size_t>(position - 1); i < 3; ++i) list[i] = list[i + 1];
    list[3].clear();
}

void RemoveRecentFile(Editor& editor, int position) {
    RemoveRecentFile(editor.RecentFiles, position);
}

void LoadRecentFiles(Editor& editor, RecentFileStore& store) {
    for (int k = 1; k <= 4; ++k) {
        editor.RecentFiles[static_cast<std::size_t>(k - 1)] = store.ReadString(ValueName(k));
    }
}

void SaveRecentFiles(const Editor& editor, RecentFileStore& store) {
    for (int k = 1; k <= 4; ++k) {
        store.WriteString(ValueName(k), editor.RecentFiles[static_cast<std::size_t>(k - 1)]);
    }
}

}  // namespace gc
