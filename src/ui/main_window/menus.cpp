// The menu bar, built from one table: every command with the handler it
// connects to, in the order the menus show them (commands.h names them).
#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenuBar>

#include "ui/accessories/about_dialog.h"
#include "ui/accessories/extract_dialog.h"
#include "ui/accessories/print_dialog.h"
#include "ui/edit/edit_commands.h"
#include "ui/effects/effects_commands.h"
#include "ui/export/export_commands.h"
#include "ui/file/file_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/print_module.h"
#include "ui/platform/prompter.h"
#include "ui/platform/shell.h"

namespace gc::ui {

namespace {

// A menu problem is a fault of the program, never of the user: it stops a
// debug build at once and is logged as critical otherwise (which the tests
// make fatal).
void ReportMenuProblem(const QString& problem) {
#ifdef NDEBUG
    // The text goes in as an argument, not as the format, so a percent sign in it prints as it
    // stands. This branch returns to the caller, so a table with several problems has each one
    // logged.
    qCritical("Menu: %s", qPrintable(problem));
#else
    // qFatal does not return: the first problem ends the program, and the rest of the table's
    // problems stay unreported until it is put right.
    qFatal("Menu: %s", qPrintable(problem));
#endif
}

}  // namespace

// Makes a fresh table on each call. A separator's row is a command alone; a row with items and an
// empty handler is a menu that does nothing special as it opens. The handlers only run later, so
// they may use members that are not set yet: the one for kKeepHistory reads keepHistoryItem_,
// which BuildMenus assigns after the bar exists. The numbers passed to Flip, Rotate and ConvertTo
// select the variant, so they must stay in step with what EffectsCommands takes them to mean.
std::vector<MenuRow> MainWindow::MenuTable() {
    using namespace commands;
    // The four command objects must exist before the table is made, since their pointers are
    // dereferenced here. A handler that captures one of these references is bound to the object
    // itself, not to the local name, so it stays valid after this function returns, but only while
    // that object lives. Putting another object in files_ later would not redirect the handlers.
    FileCommands& files = *files_;
    EditCommands& edit = *editCommands_;
    EffectsCommands& effects = *effects_;
    ExportCommands& exports = *exports_;
    return {
        {&kFileMenu,
         [&files] { files.UpdateRecentMenu(); },
         {
             {&kNew, [&files] { files.New(); }},
             {&kOpen, [&files] { files.Open(); }},
             {&kSave, [&files] { files.Save(); }},
             {&kSaveAs, [&files] { files.SaveAs(); }},
             {&kFileSeparator4},
             {&kExtractFromFile,
              [this, &files] { ExtractFromFile(this, files, edits_, prompter_); }},
             {&kImportPicture, [&files] { files.ImportPicture(); }},
             {&kExportImage,
              {},
              {
                  {&kExportCursor, [&files] { files.ExportCursorCommand(); }},
                  {&kExportBitmap, [&exports] { exports.ExportBitmapCommand(); }},
                  {&kExportPcx, [&exports] { exports.ExportPcxCommand(); }},
                  {&kExportSizes, [&exports] { exports.ExportSizesCommand(); }},
                  {&kExportXCursor, [&exports] { exports.ExportXcursorCommand(); }},
              }},
             {&kCreateAnimatedCursor, [&exports] { exports.CreateAnimatedCursorCommand(); }},
             {&kFileSeparator9},
             {&kPrint, [this] { Print(); }},
             {&kFileSeparator11},
             {&kRecent1, [&files] { files.OpenRecent(1); }},
             {&kRecent2, [&files] { files.OpenRecent(2); }},
             {&kRecent3, [&files] { files.OpenRecent(3); }},
             {&kRecent4, [&files] { files.OpenRecent(4); }},
             {&kFileSeparator16},
             {&kExit, [this] { close(); }},
         }},
        {&kEditMenu,
         {},
         {
             {&kUndo, [&edit] { edit.Undo(); }},
             {&kRedo, [&edit] { edit.Redo(); }},
             {&kEditSeparator1},
             {&kCut, [&edit] { edit.Cut(); }},
             {&kCopy, [&edit] { edit.Copy(); }},
             {&kPaste, [&edit] { edit.Paste(); }},
             {&kEditSeparatorHistory},
             {&kKeepHistory, [this, &edit] { edit.SetKeepHistory(keepHistoryItem_->isChecked()); }},
         }},
        {&kEffectsMenu,
         {},
         {
             {&kResample, [&effects] { effects.Resample(); }},
             {&kFlip,
              {},
              {
                  {&kFlipHorizontal, [&effects] { effects.Flip(0); }},
                  {&kFlipVertical, [&effects] { effects.Flip(1); }},
              }},
             {&kRotate,
              {},
              {
                  {&kRotateClockwise, [&effects] { effects.Rotate(0); }},
                  {&kRotateCounterclockwise, [&effects] { effects.Rotate(1); }},
                  {&kRotate180, [&effects] { effects.Rotate(2); }},
                  {&kRotateCustom, [&effects] { effects.Rotate(3); }},
              }},
             {&kInvert, [&effects] { effects.Invert(); }},
             {&kEarthquake, [&effects] { effects.Earthquake(); }},
             {&kDuotone, [&effects] { effects.Duotone(); }},
             {&kReplaceColor, [&effects] { effects.ReplaceColor(); }},
             {&kConvertTo,
              {},
              {
                  {&kConvertTo1Bit, [&effects] { effects.ConvertTo(0); }},
                  {&kConvertTo4Bit, [&effects] { effects.ConvertTo(1); }},
                  {&kConvertTo8Bit, [&effects] { effects.ConvertTo(2); }},
              }},
             {&kPixelate, [&effects] { effects.Pixelate(); }},
             {&kShaderect, [&effects] { effects.Shaderect(); }},
         }},
        {&kHelpMenu,
         {},
         {
             {&kWebPage, [this] { OpenAddress(kProductPage, SystemShell(), prompter_, this); }},
             {&kAbout,
              [this] {
                  // The dialog lives on the stack: exec runs an event loop of its own and returns
                  // when the dialog is closed, so it is not destroyed while it shows.
                  AboutDialog about(SystemShell(), prompter_, this);
                  about.exec();
              }},
         }},
    };
}

// The order matters: the command objects come first because MenuTable dereferences them, then the
// bar is built, and only then can MenuAction find items by their object names. What follows the
// lookups sets up state that the table does not carry.
void MainWindow::BuildMenus() {
    const std::vector<MenuRow> table = MenuTable();
    // The check runs before any item is made. Where problems are only logged, the bar is still
    // built from the table as it is.
    for (const QString& problem : MenuTableProblems(table)) ReportMenuProblem(problem);
    BuildMenuBar(menuBar(), table);

    // The items whose state follows the editor's.
    undoItem_ = MenuAction(commands::kUndo);
    redoItem_ = MenuAction(commands::kRedo);
    // setShortcuts replaces the whole list, so the shortcut from the table has to be given again
    // beside the second one. It stays first because Qt treats the first as the primary shortcut,
    // the one a menu shows.
    redoItem_->setShortcuts({QKeySequence(QString::fromLatin1(commands::kRedo.shortcut)),
                             QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    // From here on the handler for kKeepHistory has an item to read. Qt flips a checkable action
    // before it emits triggered, so isChecked gives the state the user has just chosen.
    keepHistoryItem_ = MenuAction(commands::kKeepHistory);
    keepHistoryItem_->setCheckable(true);
    // The list's order must match the numbers the table passes to OpenRecent: the first item here
    // is the one that opens recent file 1, the fourth the one that opens 4.
    files_->SetRecentItems({MenuAction(commands::kRecent1), MenuAction(commands::kRecent2),
                            MenuAction(commands::kRecent3), MenuAction(commands::kRecent4)});
    // The File menu's own handler makes this same call each time it drops down; here it runs once
    // at the start, after the items have been handed over.
    files_->UpdateRecentMenu();
    UpdateUndoItem();
}

// The printer is loaded anew for each print command and released when this returns. If none can be
// loaded, LoadSystemPrinter's problem text is shown and nothing is printed.
void MainWindow::Print() {
    QString problem;
    std::unique_ptr<Printer> printer = LoadSystemPrinter(problem);
    if (!printer) {
        prompter_.ShowMessage(this, problem, MessageIcon::Error);
        return;
    }
    // An unnamed document prints under the program's name. Otherwise the job gets the file name
    // without its folders: "/home/me/arrow.cur" becomes "arrow.cur".
    const std::string& path = editor_.document.CurrentFileName;
    printer->SetDocumentName(path.empty() ? QStringLiteral("Glyphcrafter")
                                          : QFileInfo(QString::fromStdString(path)).fileName());
    RunPrintCommand(editor_.document.canvas, *printer, prompter_, this);
}

// findChild searches the window's whole tree, not just its direct children, so an item inside a
// submenu is found too. A name that matches no item is reported as a menu problem; where that does
// not end the program the result is null, so callers must pass the name of an item that the table
// has.
QAction* MainWindow::MenuAction(const QString& objectName) const {
    QAction* action = findChild<QAction*>(objectName);
    if (action == nullptr) ReportMenuProblem(QStringLiteral("no item is named ") + objectName);
    return action;
}

QAction* MainWindow::MenuAction(const Command& command) const {
    return MenuAction(QString::fromLatin1(command.name));
}

}  // namespace gc::ui
