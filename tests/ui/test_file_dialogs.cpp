// The real dialogs behind the Prompter: filter conversion, the open and save
// file choosers' options, the message box and the colour dialog.
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "test_file_helpers.h"
#include "ui/platform/file_filter.h"
#include "ui/platform/prompter.h"
#include "ui/platform/qt_prompter.h"

using namespace gc::ui;
using gc::ui::testing::OnNextModal;

namespace {

// Builds the filter form the prompter takes: descriptions and patterns in turn, each ended by a
// zero, so {"Icons", "*.ico"} becomes Icons, zero, *.ico, zero. The zeros are appended one by one
// because QLatin1String(part) stops at the first zero and would lose anything after it.
QString Nul(std::initializer_list<const char*> parts) {
    QString text;
    for (const char* part : parts) {
        text += QLatin1String(part);
        text += QChar(u'\0');
    }
    return text;
}

}  // namespace

// The dialogs here are modal: a Show call does not return until its dialog closes. Each test
// therefore registers a handler with OnNextModal first, then makes the call. The handler reads the
// open dialog into locals, works it as a user would and closes it; the locals and the returned
// value are compared after the call. A handler that left its dialog open would hang the test.
class TestFileDialogs : public QObject {
    Q_OBJECT
  private slots:
    // Each row pairs a zero-separated filter with the name filters Qt should get. QtTest runs
    // filterConversion once for each row.
    void filterConversion_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // Semicolons become blanks, since Qt separates patterns that way, and the bracket in the
        // description is replaced rather than followed by a second one. "*.*" turns into "*".
        QTest::newRow("open icons")
            << Nul({"Icon Files (*.ico; *.cur)", "*.ico;*.cur", "All files (*.*)", "*.*"})
            << QStringList{"Icon Files (*.ico *.cur)", "All files (*)"};
        QTest::newRow("one pair") << Nul({"Cursor file (*.cur)", "*.cur"})
                                  << QStringList{"Cursor file (*.cur)"};
        // The description names only *.jpg while the pattern string has three entries. The list in
        // the bracket comes from the pattern string, so none of the three is hidden from the user.
        QTest::newRow("listed patterns shown once, all of them")
            << Nul({"JPEG bitmaps (*.jpg)", "*.jpg;*.jpeg;*.jpe", "Windows Bitmaps (*.bmp;*.dib)",
                    "*.bmp;*.dib"})
            << QStringList{"JPEG bitmaps (*.jpg *.jpeg *.jpe)", "Windows Bitmaps (*.bmp *.dib)"};
        // "(bmp)" is no list of patterns, so it stays as part of the description and the real
        // patterns follow in a bracket of their own.
        QTest::newRow("other brackets kept")
            << Nul({"Pictures (bmp)", "*.bmp"}) << QStringList{"Pictures (bmp) (*.bmp)"};
        // Blanks around a pattern are trimmed and the empty entry between the two semicolons is
        // skipped, which leaves three patterns out of four pieces.
        QTest::newRow("blanks around patterns") << Nul({"Pictures", " *.bmp ; *.gif;;*.jpg "})
                                                << QStringList{"Pictures (*.bmp *.gif *.jpg)"};
        // The text ends straight after the pattern, without the zero that Nul would add; the last
        // pair must still count.
        QTest::newRow("no final zero")
            << QStringLiteral("Bitmaps") + QChar(u'\0') + "*.bmp" << QStringList{"Bitmaps (*.bmp)"};
        // Three strings make one pair and a leftover. The leftover has no pattern to filter by, so
        // it yields no entry.
        QTest::newRow("description without pattern dropped")
            << Nul({"Icons", "*.ico"}) + QStringLiteral("Dangling") << QStringList{"Icons (*.ico)"};
        // An empty filter gives an empty list, not a list with one empty entry.
        QTest::newRow("empty") << QString() << QStringList{};
    }
    void filterConversion() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(ConvertFileFilter(filter), expected);
    }

    // Checks how the open dialog is set up, that it refuses a missing file, and that cancelling
    // returns an empty string.
    void openDialogOptionsAndCancel() {
        QTemporaryDir dir;
        QString title;
        QStringList filters;
        QString selectedFilter;
        bool openMode = false;
        bool refusedMissing = false;
        bool stayedOpen = false;
        OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
            // The options are read before the handler changes the directory or the name, so they
            // are the ones the prompter set.
            title = dialog->windowTitle();
            openMode = dialog->acceptMode() == QFileDialog::AcceptOpen &&
                       dialog->fileMode() == QFileDialog::ExistingFile;
            filters = dialog->nameFilters();
            selectedFilter = dialog->selectedNameFilter();
            // A name that does not exist is refused with a message; the dialog stays.
            OnNextModal<QMessageBox>([&](QMessageBox* box) {
                refusedMissing = true;
                box->close();
            });
            // The temporary directory is empty, so missing.ico cannot exist in it.
            dialog->setDirectory(dir.path());
            dialog->selectFile(QStringLiteral("missing.ico"));
            // QFileDialog declares accept() protected, but it is public in QDialog. The call
            // through the base is virtual, so the file dialog's own checks still run.
            static_cast<QDialog*>(dialog)->accept();
            // The message box is shown and closed inside accept(), so by now the refusal is over
            // and visibility tells whether the dialog survived it.
            stayedOpen = dialog->isVisible();
            // Ends the dialog, which lets ShowOpenDialog return.
            dialog->reject();
        });
        const QString result = SystemPrompter().ShowOpenDialog(
            nullptr, Nul({"Icons", "*.ico;*.cur", "All files (*.*)", "*.*"}),
            QStringLiteral("Glyphcrafter - Open an Icon"));
        QCOMPARE(title, QStringLiteral("Glyphcrafter - Open an Icon"));
        QVERIFY(openMode);
        // "*.*" would hide files without an extension here.
        QCOMPARE(filters, (QStringList{"Icons (*.ico *.cur)", "All files (*)"}));
        // The first pair of the filter is the one preselected.
        QCOMPARE(selectedFilter, QStringLiteral("Icons (*.ico *.cur)"));
        QVERIFY(refusedMissing);
        QVERIFY(stayedOpen);
        QVERIFY(result.isEmpty());
    }

    void openDialogReturnsFullPath() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("there.ico"));
        // The dialog takes existing files only, so the file has to be there before the name is
        // accepted.
        QVERIFY(gc::ui::testing::WriteAll(path, "x"));
        OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
            dialog->setDirectory(dir.path());
            dialog->selectFile(QStringLiteral("there.ico"));
            static_cast<QDialog*>(dialog)->accept();
        });
        // Only the bare name was entered; the result has the folder in front of it.
        QCOMPARE(SystemPrompter().ShowOpenDialog(nullptr, Nul({"Icons", "*.ico"}), "t"), path);
    }

    void saveDialogAppendsExtensionToLongName() {
        QTemporaryDir dir;
        // A full path of 254 characters comes back whole.
        const QString folder = QDir(dir.path()).absolutePath() + u'/';
        // The stem fills what the folder, its final slash and the four characters of ".cur" leave
        // of 254. With a folder of 20 characters, slash included, the stem has 230, and 20 + 230 +
        // 4 = 254.
        const QString stem(254 - folder.size() - 4, u'n');
        QString defaultSuffix;
        QStringList filters;
        QString title;
        bool saveMode = false;
        OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
            defaultSuffix = dialog->defaultSuffix();
            filters = dialog->nameFilters();
            title = dialog->windowTitle();
            // Qt asks before overwriting unless DontConfirmOverwrite is set, so the option has to
            // be off.
            saveMode = dialog->acceptMode() == QFileDialog::AcceptSave &&
                       !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            dialog->setDirectory(dir.path());
            // The name is entered without an extension, so the ".cur" in the result can only have
            // been added by the dialog.
            dialog->selectFile(stem);
            static_cast<QDialog*>(dialog)->accept();
        });
        const QString result = SystemPrompter().ShowSaveDialog(
            nullptr, Nul({"Cursor file (*.cur)", "*.cur"}), "Save Cursor...", "cur");
        QCOMPARE(title, QStringLiteral("Save Cursor..."));
        QVERIFY(saveMode);
        // The suffix is held without its dot, just as it was passed in.
        QCOMPARE(defaultSuffix, QStringLiteral("cur"));
        QCOMPARE(filters, QStringList{"Cursor file (*.cur)"});
        QCOMPARE(result.size(), 254);
        QCOMPARE(result, folder + stem + ".cur");
    }

    // One handler accepts the same dialog twice, with No and then with Yes as the answer to the
    // overwrite question. Each answer is registered just before the accept() that raises the
    // question, because a registration serves one modal box.
    void saveDialogAsksBeforeOverwriting() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.ico"));
        QVERIFY(gc::ui::testing::WriteAll(path, "old"));
        QString question;
        bool stayedOpen = false;
        OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
            dialog->setDirectory(dir.path());
            dialog->selectFile(QStringLiteral("old.ico"));
            // No to the overwrite question keeps the dialog open.
            OnNextModal<QMessageBox>([&](QMessageBox* box) {
                // The text is copied while the box exists, to be checked after the dialog has
                // closed.
                question = box->text();
                box->button(QMessageBox::No)->click();
            });
            // Returns only after the question has been answered, so the next line sees the effect
            // of No.
            static_cast<QDialog*>(dialog)->accept();
            stayedOpen = dialog->isVisible();
            // Yes this time: the path comes back.
            OnNextModal<QMessageBox>(
                [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
            // Yes lets the dialog close, and ShowSaveDialog returns the path.
            static_cast<QDialog*>(dialog)->accept();
        });
        const QString result = SystemPrompter().ShowSaveDialog(
            nullptr, Nul({"Ico File (*.ico)", "*.ico"}), "t", "ico");
        // The question has to name the file at stake; its text is printed if it does not.
        QVERIFY2(question.contains(QStringLiteral("old.ico")), qPrintable(question));
        QVERIFY(stayedOpen);
        QCOMPARE(result, path);
        QCOMPARE(gc::ui::testing::ReadAll(path), QByteArray("old"));  // the chooser writes nothing
    }

    // A quote in the typed name is part of the name, in the folder shown
    // (Qt's own dialog would read it as a list of names).
    void saveDialogTakesANameWithAQuoteAsItStands_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("with extension") << "my\"file.ico"
                                        << "my\"file.ico";
        // The name ends in a quote and has no extension, so ".ico" goes after the quote.
        QTest::newRow("extension added") << "say \"hi\""
                                         << "say \"hi\".ico";
    }
    void saveDialogTakesANameWithAQuoteAsItStands() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
            dialog->setDirectory(dir.path());
            // The text goes straight into the name field, as typing would put it there. The field
            // is found by its object name, so the dialog has to keep a QLineEdit called
            // fileNameEdit.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
            static_cast<QDialog*>(dialog)->accept();
        });
        const QString result = SystemPrompter().ShowSaveDialog(
            nullptr, Nul({"Ico File (*.ico)", "*.ico"}), "Save Icon ...", "ico");
        QCOMPARE(result, QDir(dir.path()).filePath(saved));
    }

    // The dialogs start in the current file's folder, else in the folder of
    // the file chosen last in this run, else in the home folder.
    void dialogsStartWhereTheUserWorks() {
        QTemporaryDir current, chosen;
        // Only the address of owner matters: it identifies who set the source, and the same
        // address is used to clear it at the end.
        int owner = 0;
        QString file = QDir(current.path()).filePath("pic.ico");
        FileDialogFolders& folders = *SystemPrompter().DialogFolders();
        // The lambda refers to file itself, so later changes to the variable alter the current
        // file without registering again.
        folders.SetCurrentFileSource(&owner, [&] { return file; });
        QString started;
        OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
            // Read before setDirectory, or it would give the chosen folder instead of the starting
            // one.
            started = dialog->directory().absolutePath();
            dialog->setDirectory(chosen.path());
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("new.ico");
            static_cast<QDialog*>(dialog)->accept();
        });
        // The result is not needed. The call matters for its side effect: accepting new.ico makes
        // its folder the one chosen last, which the next checks rely on.
        SystemPrompter().ShowSaveDialog(nullptr, Nul({"Ico File (*.ico)", "*.ico"}), "t", "ico");
        QCOMPARE(started, QDir(current.path()).absolutePath());

        file.clear();  // no current file: the folder chosen last
        QCOMPARE(folders.StartFolder(), QDir(chosen.path()).absolutePath());
        // A current file whose folder does not exist counts for nothing, so the start falls back
        // to the folder chosen last.
        file = QStringLiteral("/no/such/folder/pic.ico");
        QCOMPARE(folders.StartFolder(), QDir(chosen.path()).absolutePath());
        // Now the remembered folder is missing as well, and file still points into a missing one,
        // which leaves the home folder.
        folders.NoteChoice(QStringLiteral("/no/such/folder/either.ico"));
        QCOMPARE(folders.StartFolder(), QDir::homePath());
        // Clears the source, since its lambda refers to a local that ends with this function while
        // the prompter's folders live on.
        folders.SetCurrentFileSource(&owner, {});
    }

    // The enum values travel as int, a type QtTest columns can hold without further declaration.
    // The last column is the answer Escape should give for that set of buttons: Cancel where there
    // is one, else No, and Ok when it is the only button.
    void messageBoxTitleIconAndEscape_data() {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("qtIcon");
        QTest::addColumn<int>("escapeAnswer");
        QTest::newRow("save question")
            << int(MessageIcon::Question) << int(MessageButtons::YesNoCancel)
            << int(QMessageBox::Question) << int(MessageAnswer::Cancel);
        QTest::newRow("error") << int(MessageIcon::Error) << int(MessageButtons::Ok)
                               << int(QMessageBox::Critical) << int(MessageAnswer::Ok);
        QTest::newRow("warning yes/no") << int(MessageIcon::Warning) << int(MessageButtons::YesNo)
                                        << int(QMessageBox::Warning) << int(MessageAnswer::No);
    }
    void messageBoxTitleIconAndEscape() {
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, qtIcon);
        QFETCH(int, escapeAnswer);
        QString title;
        // No QMessageBox icon has the value -1, so the comparison fails if the handler never ran.
        int shownIcon = -1;
        OnNextModal<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            shownIcon = box->icon();
            // Escape closes the box and so also ends the ShowMessage call below.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        const MessageAnswer answer = SystemPrompter().ShowMessage(
            nullptr, "text", static_cast<MessageIcon>(icon), static_cast<MessageButtons>(buttons));
        QCOMPARE(title, QStringLiteral("Glyphcrafter"));
        QCOMPARE(shownIcon, qtIcon);
        QCOMPARE(int(answer), escapeAnswer);
    }

    // Qt keeps the custom colours in one store for the whole process, so each prompter has to put
    // its own set there before showing the dialog and take it back afterwards. The turns below
    // alternate between two prompters and disturb the store to show that the sets stay apart.
    void colourDialogKeepsEachPrompterItsCustomColours() {
        // One turn of the dialog: what it starts with, then the user adds each
        // colour of added to the custom boxes with the dialog's own button,
        // picks chosen and accepts (or cancels).
        struct Shown {
            QColor initial;
            QList<QColor> boxes;
        };
        const auto turn = [](Prompter& prompter, QList<QColor> added, QColor chosen, bool accept,
                             QColor& result) {
            Shown shown;
            OnNextModal<QColorDialog>([&](QColorDialog* dialog) {
                shown.initial = dialog->currentColor();
                for (int i = 0; i < QColorDialog::customCount(); ++i)
                    shown.boxes.append(QColorDialog::customColor(i));
                QPushButton* add = nullptr;
                // The dialog gives no direct access to this button, so it is found by its label.
                for (QPushButton* button : dialog->findChildren<QPushButton*>())
                    if (button->text().contains(QStringLiteral("Custom"))) add = button;
                QVERIFY(add);
                for (const QColor& colour : added) {
                    // The button stores the current colour, so the colour has to be set before
                    // each click.
                    dialog->setCurrentColor(colour);
                    add->click();
                }
                // Set after the additions, which have changed the current colour.
                dialog->setCurrentColor(chosen);
                if (accept)
                    static_cast<QDialog*>(dialog)->accept();
                else
                    dialog->reject();
            });
            result = prompter.ShowColorDialog(nullptr);
            return shown;
        };
        // The comparison covers the whole list, so it also requires exactly 16 custom boxes.
        const QList<QColor> black(16, QColor(Qt::black));
        const QColor added(10, 20, 30);
        QtPrompter first;
        QtPrompter second;
        QColor result;

        // Sixteen black boxes and no colour preset (black) at first.
        Shown shown = turn(first, {added}, QColor(200, 100, 50), true, result);
        QCOMPARE(result, QColor(200, 100, 50));
        QCOMPARE(shown.initial, QColor(Qt::black));
        QCOMPARE(shown.boxes, black);

        // What the user added is offered the next time, whatever else was
        // left in Qt's store between the two; a cancelled dialog keeps nothing.
        QColorDialog::setCustomColor(0, QColor(Qt::red));
        // The first turn chose (200, 100, 50), yet this one must start from black again: the
        // chosen colour is not carried over. Its two additions are dropped with the cancel.
        shown = turn(first, {QColor(1, 2, 3), QColor(4, 5, 6)}, QColor(Qt::blue), false, result);
        // An invalid colour is how a cancelled dialog is told from a chosen one.
        QVERIFY(!result.isValid());
        QCOMPARE(shown.initial, QColor(Qt::black));
        QList<QColor> kept = black;
        // The first colour added lands in box 0, so the expected set is (10, 20, 30) followed by
        // 15 black boxes. The red put in Qt's store must not show.
        kept[0] = added;
        QCOMPARE(shown.boxes, kept);
        // Still the same set: neither (1, 2, 3) nor (4, 5, 6) from the cancelled turn has stayed.
        shown = turn(first, {}, QColor(Qt::green), true, result);
        QCOMPARE(result, QColor(Qt::green));
        QCOMPARE(shown.boxes, kept);

        // Another prompter has colours of its own.
        shown = turn(second, {}, QColor(Qt::white), true, result);
        QCOMPARE(shown.boxes, black);
        // The second prompter's turn in between must not have changed what the first one offers.
        shown = turn(first, {}, QColor(Qt::white), false, result);
        QCOMPARE(shown.boxes, kept);
    }
};

QTEST_MAIN(TestFileDialogs)
#include "test_file_dialogs.moc"
