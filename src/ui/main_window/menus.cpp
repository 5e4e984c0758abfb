// The menu bar. Each item's object name is its array and index ("mnuFile_17");
// items whose command is not wired up yet stay disabled, and so does a submenu
// while all its items are.
#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "ui/accessories/about_dialog.h"
#include "ui/accessories/print_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/printer.h"
#include "ui/platform/prompter.h"
#include "ui/platform/shell.h"

namespace gc::ui {

namespace {

struct ItemSpec {
    const char16_t* caption;  // "-" for a separator
    const char* shortcut = nullptr;
    const char* submenu = nullptr;  // object name of the submenu this item opens
};

struct MenuDef {
    const char* name;
    std::vector<ItemSpec> items;
};

// A submenu is enabled exactly while one of its items is.
void FollowItems(QMenu* sub) {
    const auto update = [sub] {
        bool any = false;
        for (const QAction* item : sub->actions()) any = any || item->isEnabled();
        sub->menuAction()->setEnabled(any);
    };
    for (QAction* item : sub->actions()) QObject::connect(item, &QAction::changed, sub, update);
    update();
}

void AddItems(QMenu* menu, const QString& arrayName, const std::vector<ItemSpec>& items,
              const std::vector<MenuDef>& submenus) {
    int index = 0;
    for (const ItemSpec& item : items) {
        const QString caption = QString::fromUtf16(item.caption);
        QAction* action = nullptr;
        if (caption == QLatin1String("-")) {
            action = menu->addSeparator();
        } else if (item.submenu != nullptr) {
            QMenu* sub = menu->addMenu(caption);
            sub->setObjectName(QString::fromLatin1(item.submenu));
            for (const MenuDef& def : submenus) {
                if (qstrcmp(def.name, item.submenu) == 0) {
                    AddItems(sub, sub->objectName(), def.items, submenus);
                }
            }
            FollowItems(sub);
            action = sub->menuAction();
        } else {
            action = menu->addAction(caption);
            if (item.shortcut != nullptr) {
                action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            }
            action->setEnabled(false);
        }
        action->setObjectName(QStringLiteral("%1_%2").arg(arrayName).arg(index++));
    }
}

}  // namespace

void MainWindow::BuildMenus() {
    const std::vector<MenuDef> submenus = {
        {"mnuExport", {{u"Cursor"}, {u"Windows Bitmap"}, {u"ZSoft PCX"}}},
        {"mnuFlip", {{u"Horizontal"}, {u"Vertical"}}},
        {"mnuRotate", {{u"90° Clockwise"}, {u"90° Counterclockwise"}, {u"180°"}, {u"Custom..."}}},
        {"mnuConvert", {{u"Black/White (1bit)"}, {u"16 Colors (4bit)"}, {u"256 Colors (8bit)"}}},
    };
    struct TopMenu {
        const char16_t* title;
        const char* popName;
        const char* arrayName;
        std::vector<ItemSpec> items;
    };
    const std::vector<TopMenu> menus = {
        {u"&File",
         "mnuFilePop",
         "mnuFile",
         {{u"&New", "Ctrl+N"},
          {u"&Open", "Ctrl+O"},
          {u"&Save", "Ctrl+S"},
          {u"Save as..."},
          {u"-"},
          {u"Extract from file"},
          {u"Import picture"},
          {u"Export image", nullptr, "mnuExport"},
          {u"Create animated cursor"},
          {u"-"},
          {u"&Print", "Ctrl+P"},
          {u"-"},
          {u"1. "},
          {u"2. "},
          {u"3. "},
          {u"4. "},
          {u"-"},
          {u"E&xit"}}},
        {u"&Edit",
         "mnuEditPop",
         "mnuEdit",
         {{u"&Undo"}, {u"-"}, {u"Cut", "Ctrl+X"}, {u"Copy", "Ctrl+C"}, {u"Paste", "Ctrl+V"}}},
        {u"E&ffects",
         "mnuEffectsPop",
         "mnuEffects",
         {{u"Resample"},
          {u"Flip", nullptr, "mnuFlip"},
          {u"Rotate", nullptr, "mnuRotate"},
          {u"Invert"},
          {u"Earthquake"},
          {u"Duotone"},
          {u"Replace color"},
          {u"Convert to", nullptr, "mnuConvert"},
          {u"Pixelate"},
          {u"Shaderect"}}},
        {u"&Help", "mnuHelpPop", "mnuHelp", {{u"Glyphcrafter on the &Web"}, {u"About"}}},
    };
    for (const TopMenu& top : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf16(top.title));
        menu->setObjectName(QString::fromLatin1(top.popName));
        menu->menuAction()->setObjectName(QString::fromLatin1(top.popName));
        AddItems(menu, QString::fromLatin1(top.arrayName), top.items, submenus);
    }

    // The commands this window carries out itself.
    QAction* exitItem = MenuAction(QStringLiteral("mnuFile_17"));
    exitItem->setEnabled(true);
    connect(exitItem, &QAction::triggered, this, &QWidget::close);

    // Printing and the Help menu.
    QAction* printItem = MenuAction(QStringLiteral("mnuFile_10"));
    printItem->setEnabled(true);
    connect(printItem, &QAction::triggered, this, [this] {
        std::unique_ptr<QtPrinter> printer = QtPrinter::SystemDefault();
        const std::string& path = editor_.document.CurrentFileName;
        printer->SetDocumentName(path.empty() ? QStringLiteral("Glyphcrafter")
                                              : QFileInfo(QString::fromStdString(path)).fileName());
        RunPrintCommand(editor_.document.canvas, *printer, prompter_, this);
    });
    QAction* webItem = MenuAction(QStringLiteral("mnuHelp_0"));
    webItem->setEnabled(true);
    connect(webItem, &QAction::triggered, this,
            [this] { OpenAddress(kProductPage, SystemShell(), prompter_, this); });
    QAction* aboutItem = MenuAction(QStringLiteral("mnuHelp_1"));
    aboutItem->setEnabled(true);
    connect(aboutItem, &QAction::triggered, this, [this] {
        AboutDialog about(SystemShell(), prompter_, this);
        about.exec();
    });
}

QAction* MainWindow::MenuAction(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

}  // namespace gc::ui
