// Export image > "Icon with several sizes...": the dialog's defaults, its
// preview, the sizes remembered, and the file written after the name is asked.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/canvas/editor.h"
#include "core/iconfile/icon_sizes.h"
#include "doubles/scripted_prompter.h"
#include "test_file_helpers.h"
#include "ui/export/sizes_dialog.h"
#include "ui/file/file_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/registry.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::OnNextModal;
using gc::ui::testing::ReadAll;

class TestSizesDialog : public QObject {
    Q_OBJECT
  private slots:
    void init() { QSettings(kSettingsOrganisation, kSettingsApplication).clear(); }

    void defaultsAndPreview() {
        Editor editor;
        editor.document.canvas.Fill(raster::Rgb(255, 0, 0));
        editor.document.canvas.SetPixel(0, 31, TransparentKey);
        SizesDialog dialog(editor, nullptr);
        for (const int side : kIconSizes) {
            const bool standard =
                side == 16 || side == 24 || side == 32 || side == 48 || side == 256;
            QVERIFY(dialog.SizeBox(side));
            QCOMPARE(dialog.SizeBox(side)->isChecked(), standard);
        }
        QCOMPARE(dialog.DepthList()->currentText(), QStringLiteral("32 bit (alpha)"));
        QCOMPARE(dialog.Depth(), 32);
        QCOMPARE(dialog.Sizes(), (std::vector<int>{16, 24, 32, 48, 256}));

        // Each chosen size at actual size, bottoms aligned, 6 pixels apart: the
        // 16-pixel image's bottom-left pixel is partly transparent at 32 bits
        // (a quarter of it is the key), and gone at 24 bits (the half rule
        // keeps it: three quarters are red).
        QImage preview = dialog.Preview()->pixmap().toImage();
        QCOMPARE(preview.pixelColor(0, 255).alpha(), 191);
        QCOMPARE(preview.pixelColor(1, 255), QColor(255, 0, 0));
        QCOMPARE(preview.pixelColor(16 + 6, 255 - 23), QColor(255, 0, 0));  // the 24 image
        QCOMPARE(preview.pixelColor(16 + 6, 255 - 24).alpha(), 0);
        dialog.DepthList()->setCurrentIndex(2);
        preview = dialog.Preview()->pixmap().toImage();
        QCOMPARE(preview.pixelColor(0, 255), QColor(255, 0, 0));

        // Nothing chosen: OK cannot be pressed.
        for (const int side : kIconSizes) dialog.SizeBox(side)->setChecked(false);
        QVERIFY(!dialog.OkButton()->isEnabled());
    }

    void exportWritesTheChosenSizesAndRemembersThem() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        MainWindow window(prompter);
        window.editor().document.Modified = true;
        const QString path = dir.filePath("app.ico");
        prompter.pathAnswers = {path};
        OnNextModal<SizesDialog>([](SizesDialog* d) {
            d->SizeBox(24)->setChecked(false);
            d->SizeBox(64)->setChecked(true);
            d->DepthList()->setCurrentIndex(0);  // 4 bits
            d->OkButton()->click();
        });
        window.MenuAction(commands::kExportSizes)->trigger();
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].kind, QStringLiteral("save"));
        QCOMPARE(prompter.questions[0].text, QStringLiteral("Save Icon ..."));
        const QByteArray bytes = ReadAll(path);
        const auto images = ReadStoredImages(std::span(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), std::size_t(bytes.size())));
        std::vector<std::pair<int, int>> found;
        for (const auto& image : images) found.emplace_back(image.Width(), image.entry[6]);
        QCOMPARE(found,
                 (std::vector<std::pair<int, int>>{{16, 4}, {32, 4}, {48, 4}, {64, 4}, {256, 32}}));
        // An export: the document's name and state stay.
        QVERIFY(window.editor().document.CurrentFileName.empty());
        QVERIFY(window.editor().document.Modified);
        QCOMPARE(SizesDialog::RememberedSizes(), (std::vector<int>{16, 32, 48, 64, 256}));

        // Cancel writes nothing and asks for no name.
        prompter.questions.clear();
        QFile::remove(path);
        OnNextModal<SizesDialog>([](SizesDialog* d) { d->CancelButton()->click(); });
        window.MenuAction(commands::kExportSizes)->trigger();
        QVERIFY(prompter.questions.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestSizesDialog)
#include "test_sizes_dialog.moc"
