// The program's filter texts for the file dialogs, and their conversion into
// the filters Qt's file dialog takes.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace gc::ui {

// One entry of a filter: the description shown and its patterns ("*.ico;*.cur").
struct FilterPair {
    const char* description;
    const char* patterns;
};

// The filter text the file dialogs take: each description, a character 0,
// its patterns and a character 0, in order.
QString FileFilterText(std::initializer_list<FilterPair> pairs);

// filter is such a text. The result has one "Description (patterns)" entry
// per pair, in order, the patterns separated by spaces. A description that
// ends in a bracketed list of patterns shows the pair's patterns in their
// place, so that each entry names its patterns once. A trailing description
// without a pattern is dropped.
QStringList ConvertFileFilter(const QString& filter);

}  // namespace gc::ui
