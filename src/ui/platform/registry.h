// The per-user store that keeps the recent-files list and the windows' last
// folders between runs: text values under a key, kept by QSettings for
// organisation "Brackwen" and application "Glyphcrafter" (a key is a settings
// group).
#pragma once

#include <QString>

#include "core/recent/recent.h"

namespace gc::ui {

inline const QString kSettingsOrganisation = QStringLiteral("Brackwen");
inline const QString kSettingsApplication = QStringLiteral("Glyphcrafter");
inline const QString kRecentFilesKey = QStringLiteral("Recent Files");
// The folder each file-browsing window showed last, under the key "Folders".
inline const QString kFoldersKey = QStringLiteral("Folders");
inline const QString kAnimatedCursorFolder = QStringLiteral("Animated cursor");
inline const QString kExtractFolder = QStringLiteral("Extract from file");

// The text stored under key and valueName, up to its first character 0. A
// missing key or value, or a value that is not text, reads as empty.
QString RegReadString(const QString& key, const QString& valueName);

// Stores text under key and valueName, creating the key when needed; failures
// are ignored. The value is on disk when the call returns.
void RegWriteString(const QString& key, const QString& valueName, const QString& text);

// The recent-files list kept under the key "Recent Files". Paths go between the
// editor's byte strings and the store through the file-name encoding.
class RegistryRecentStore : public RecentFileStore {
  public:
    std::string ReadString(const std::string& valueName) override;
    void WriteString(const std::string& valueName, const std::string& value) override;
};

}  // namespace gc::ui
