/*
 * Keeps text values in QSettings, with the key as the group, and lets the recent-files store use
 * them by converting between its byte strings and QString.
 */
#include "ui/platform/registry.h"

#include <QFile>
#include <QSettings>
#include <QVariant>

namespace gc::ui {

QString RegReadString(const QString& key, const QString& valueName) {
    QSettings settings(kSettingsOrganisation, kSettingsApplication);
    settings.beginGroup(key);
    // A missing value has no string type either, so it also reads as empty.
    const QVariant value = settings.value(valueName);
    // Only text counts; lists, byte arrays and other typed values read as empty.
    if (value.typeId() != QMetaType::QString) return {};
    QString text = value.toString();
    // Text ends at the first NUL: "ab", NUL, "c" reads as "ab".
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0) text.truncate(zero);
    return text;
}

void RegWriteString(const QString& key, const QString& valueName, const QString& text) {
    QSettings settings(kSettingsOrganisation, kSettingsApplication);
    settings.beginGroup(key);
    settings.setValue(valueName, text);
    settings.endGroup();
    settings.sync();
}

// The value name is UTF-8, but the value is a path in the file system's encoding; WriteString must
// mirror this for paths to survive the round trip.
std::string RegistryRecentStore::ReadString(const std::string& valueName) {
    const QString text = RegReadString(kRecentFilesKey, QString::fromStdString(valueName));
    return QFile::encodeName(text).toStdString();
}

void RegistryRecentStore::WriteString(const std::string& valueName, const std::string& value) {
    RegWriteString(kRecentFilesKey, QString::fromStdString(valueName),
                   QFile::decodeName(QByteArray::fromStdString(value)));
}

}  // namespace gc::ui
