// The menus as one table: each row a command and the handler it connects to;
// a menu's row lists its items in order. The menu bar is built from it.
#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "ui/main_window/commands.h"

class QMenuBar;

namespace gc::ui {

struct MenuRow {
    const Command* command;
    // An item's command; for a menu, what runs as it drops down (may be empty).
    std::function<void()> handler = {};
    std::vector<MenuRow> items = {};  // a menu's items, in order
};

// What keeps table from being a sound menu, one line each: an item without a
// handler, an object name used twice, a menu without items, a separator that
// opens a menu. Empty for a sound table.
QStringList MenuTableProblems(const std::vector<MenuRow>& table);

// Adds table's menus to bar: every item named, captioned, given its shortcut
// and connected to its handler. A submenu is enabled while one of its items is.
void BuildMenuBar(QMenuBar* bar, const std::vector<MenuRow>& table);

}  // namespace gc::ui
