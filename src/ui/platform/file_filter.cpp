#include "ui/platform/file_filter.h"

#include <QRegularExpression>

namespace gc::ui {

QString FileFilterText(std::initializer_list<FilterPair> pairs) {
    QString text;
    for (const FilterPair& pair : pairs) {
        text += QLatin1String(pair.description);
        text += QChar(u'\0');
        text += QLatin1String(pair.patterns);
        text += QChar(u'\0');
    }
    return text;
}

namespace {

// "*.*" means every file on Windows; here it would hide the files without an
// extension, so it becomes "*".
QString Pattern(const QString& p) { return p == QStringLiteral("*.*") ? QStringLiteral("*") : p; }

// The description without a last bracketed group that lists patterns
// ("JPEG bitmaps (*.jpg)"): the patterns are shown once, from the pattern
// list. Other brackets ("Pictures (bmp)") are part of the description.
QString WithoutPatternGroup(const QString& description) {
    const QString shown = description.trimmed();
    if (!shown.endsWith(u')')) return shown;
    const qsizetype open = shown.lastIndexOf(u'(');
    if (open < 0) return shown;
    const QStringList listed =
        shown.mid(open + 1, shown.size() - open - 2)
            .split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
    if (listed.isEmpty()) return shown;
    for (const QString& p : listed) {
        if (!p.contains(u'*') && !p.contains(u'?')) return shown;
    }
    return shown.left(open).trimmed();
}

}  // namespace

QStringList ConvertFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QChar(u'\0'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';')) {
            const QString trimmed = p.trimmed();
            if (!trimmed.isEmpty()) patterns.append(Pattern(trimmed));
        }
        if (parts[i].isEmpty() && patterns.isEmpty()) continue;
        // Qt reads the patterns from the last bracketed group, so there is one.
        result.append(
            QStringLiteral("%1 (%2)").arg(WithoutPatternGroup(parts[i]), patterns.join(u' ')));
    }
    return result;
}

}  // namespace gc::ui
