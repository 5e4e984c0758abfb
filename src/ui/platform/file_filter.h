// Turns the program's filter text into the filters Qt's file dialog takes.
#pragma once

#include <QString>
#include <QStringList>

namespace gc::ui {

// filter is a run of pairs, each a description, a character 0, a pattern list
// ("*.ico;*.cur") and a character 0. The result has one "Description (patterns)"
// entry per pair, in order, with the patterns separated by spaces. A trailing
// description without a pattern is dropped.
QStringList ConvertFileFilter(const QString& filter);

}  // namespace gc::ui
