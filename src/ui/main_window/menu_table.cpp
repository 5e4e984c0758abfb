/*
 * Turns a table of MenuRow rows into Qt menus, and separately checks such a table for mistakes,
 * returned as messages. Both walk the rows recursively and tell the kinds apart alike: a null
 * caption is a separator, a non-null menu name a submenu, the rest plain items. Building does not
 * run the check itself. Every row needs a non-null command, which is dereferenced untested.
 */
#include "ui/main_window/menu_table.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace gc::ui {

namespace {

// names is shared through the recursion, so a name repeated in two different menus is caught too,
// separators included.
void CollectProblems(const std::vector<MenuRow>& rows, QSet<QString>& names,
                     QStringList& problems) {
    for (const MenuRow& row : rows) {
        const Command& command = *row.command;
        const QString name = QString::fromLatin1(command.name);
        if (names.contains(name)) problems << name + QStringLiteral(" is in the menus twice");
        names.insert(name);
        if (command.caption == nullptr) {
            if (command.menu != nullptr || !row.items.empty())
                problems << name + QStringLiteral(" is a separator that opens a menu");
        } else if (command.menu != nullptr) {
            if (row.items.empty()) problems << name + QStringLiteral(" opens a menu without items");
            CollectProblems(row.items, names, problems);
        } else if (!row.handler) {
            problems << name + QStringLiteral(" has no handler");
        } else if (!row.items.empty()) {
            problems << name + QStringLiteral(" has items but opens no menu");
        }
    }
}

// A submenu is enabled exactly while one of its items is.
void FollowItems(QMenu* sub) {
    const auto update = [sub] {
        bool any = false;
        for (const QAction* item : sub->actions()) any = any || item->isEnabled();
        sub->menuAction()->setEnabled(any);
    };
    // Only actions already in sub are watched, so the items must be added first. A nested
    // submenu's own action is among them: when its last enabled item goes off, that action changes
    // and the outer menu recomputes in turn.
    for (QAction* item : sub->actions()) QObject::connect(item, &QAction::changed, sub, update);
    update();
}

void AddItems(QMenu* menu, const std::vector<MenuRow>& rows) {
    for (const MenuRow& row : rows) {
        const Command& command = *row.command;
        QAction* action = nullptr;
        if (command.caption == nullptr) {
            action = menu->addSeparator();
        } else if (command.menu != nullptr) {
            QMenu* sub = menu->addMenu(QString::fromUtf16(command.caption));
            sub->setObjectName(QString::fromLatin1(command.menu));
            AddItems(sub, row.items);
            // Runs each time the submenu is about to open, so the handler can refresh its items
            // before they show.
            if (row.handler) QObject::connect(sub, &QMenu::aboutToShow, sub, row.handler);
            FollowItems(sub);
            action = sub->menuAction();
        } else {
            action = menu->addAction(QString::fromUtf16(command.caption));
            if (command.shortcut != nullptr)
                action->setShortcut(QKeySequence(QString::fromLatin1(command.shortcut)));
            QObject::connect(action, &QAction::triggered, action, row.handler);
        }
        // MainWindow::MenuAction finds items by this object name, hence the check for duplicates.
        action->setObjectName(QString::fromLatin1(command.name));
    }
}

}  // namespace

QStringList MenuTableProblems(const std::vector<MenuRow>& table) {
    QSet<QString> names;
    QStringList problems;
    for (const MenuRow& top : table) {
        if (top.command->menu == nullptr)
            problems << QString::fromLatin1(top.command->name) +
                            QStringLiteral(" stands in the menu bar but opens no menu");
    }
    CollectProblems(table, names, problems);
    return problems;
}

// Top-level menus do not go through FollowItems, so they stay enabled even when all their items
// are disabled.
void BuildMenuBar(QMenuBar* bar, const std::vector<MenuRow>& table) {
    for (const MenuRow& top : table) {
        QMenu* menu = bar->addMenu(QString::fromUtf16(top.command->caption));
        menu->setObjectName(QString::fromLatin1(top.command->menu));
        menu->menuAction()->setObjectName(QString::fromLatin1(top.command->name));
        AddItems(menu, top.items);
        if (top.handler) QObject::connect(menu, &QMenu::aboutToShow, menu, top.handler);
    }
}

}  // namespace gc::ui
