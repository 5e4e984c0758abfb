// The text stamp dialog frmText: its controls and defaults, the result it
// draws on a copy of the Canvas, the typed offsets, Apply and Cancel.
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QtTest>

#include "core/canvas/editor.h"
#include "ui/edit/edit_path.h"
#include "ui/tools/text_dialog.h"

using namespace gc;
using namespace gc::ui;

namespace {

// Red is the low byte of a Colour, unlike in a QRgb, so it compares with qRgb(255, 0, 0) only
// after conversion to a shown picture.
constexpr Colour kRed = 0x0000FF;

// The member order matters: edits refers to editor, and dialog to both, so they must be
// constructed in this order and are destroyed in reverse.
struct Fixture {
    Editor editor;
    EditPath edits{editor};
    int repaints = 0;
    TextDialog dialog;
    explicit Fixture(std::int32_t x = 0, std::int32_t y = 0, Colour colour = kRed)
        : dialog(edits, editor.document, x, y, colour) {
        // Connected after the dialog is built, so repaints counts only the picture changes that
        // follow construction.
        QObject::connect(&edits, &EditPath::pictureChanged, [this] { ++repaints; });
    }
    // findChild returns null unless both the object name and the type match, so the names used in
    // the tests are part of what the dialog must keep.
    template <typename T>
    T* Child(const char* name) {
        return dialog.findChild<T*>(name);
    }
    // The whole text is replaced in one step, so no half-typed value, such as the "-" of "-3",
    // reaches the dialog.
    void Type(const char* box, const QString& text) { Child<QLineEdit>(box)->setText(text); }
    // Each click flips the button, so a second call with the same name switches the style off
    // again.
    void Toggle(const char* name) { QTest::mouseClick(Child<QToolButton>(name), Qt::LeftButton); }
    // The size must be one of the listed entries: findText gives -1 for any other, which would
    // leave the box with no choice.
    void Size(const QString& points) {
        auto* sizes = Child<QComboBox>("cmbFontSize");
        sizes->setCurrentIndex(sizes->findText(points));
    }
};

// Counts exact matches only, adding each comparison as 0 or 1, so a blended shade of the colour is
// not counted.
int CountColour(const raster::Surface& s, Colour c) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) n += s.GetPixel(x, y) == c;
    return n;
}

}  // namespace

class TextDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void ControlsAndDefaults() {
        // Two different offsets, so that a swap of x and y would show.
        Fixture f(5, 7);
        QCOMPARE(f.dialog.objectName(), QString("frmText"));
        QCOMPARE(f.dialog.windowTitle(), QString("Type your Text"));
        QCOMPARE(f.Child<QLineEdit>("txtText")->text(), QString("Hi"));
        QCOMPARE(f.Child<QLineEdit>("txtOffX")->text(), QString("5"));
        QCOMPARE(f.Child<QLineEdit>("txtOffY")->text(), QString("7"));
        auto* sizes = f.Child<QComboBox>("cmbFontSize");
        QStringList expected;
        // Every size from 4 to 24 and then ten wider steps, 31 entries in all; the comparison
        // below also fixes their order.
        for (int s = 4; s <= 24; ++s) expected << QString::number(s);
        expected << "26"
                 << "28"
                 << "30"
                 << "34"
                 << "38"
                 << "42"
                 << "46"
                 << "50"
                 << "60"
                 << "72";
        QStringList entries;
        for (int i = 0; i < sizes->count(); ++i) entries << sizes->itemText(i);
        QCOMPARE(entries, expected);
        QCOMPARE(sizes->currentText(), QString("8"));
        for (const char* name : {"chkBold", "chkItalic", "chkUnderlined", "chkStrikeThrough"}) {
            QVERIFY(f.Child<QToolButton>(name)->isCheckable());
            QVERIFY(!f.Child<QToolButton>(name)->isChecked());
        }
        QVERIFY(f.Child<QPushButton>("cmdApply")->isDefault());
        QCOMPARE(f.Child<QPushButton>("cmdCancel")->text(), QString("Cancel"));
        for (const char* name : {"picOrg", "picResult"}) {
            auto* box = f.Child<QFrame>(name);
            // The contents without the frame are 32 by 32, one screen pixel for each canvas pixel.
            QCOMPARE(box->contentsRect().size(), QSize(32, 32));
        }
        QVERIFY(f.Child<QWidget>("picPreview"));
    }

    void FontListIsTheSystemsSorted() {
        Fixture f;
        auto* fonts = f.Child<QComboBox>("cmbFonts");
        // Each family once, by its plain name: no foundry tags such as
        // "C059 [UKWN]", however many foundries offer it.
        QSet<QString> names;
        // Cutting at " [" turns "C059 [UKWN]" into "C059", and the set folds families that differ
        // only in that tag into one.
        for (const QString& family : QFontDatabase::families())
            names.insert(family.section(QStringLiteral(" ["), 0, 0));
        // Equal counts, membership of each entry and no duplicates together prove that the list
        // and the set hold the same names.
        QCOMPARE(fonts->count(), names.size());
        for (int i = 0; i < fonts->count(); ++i) {
            QVERIFY2(!fonts->itemText(i).contains('['), qPrintable(fonts->itemText(i)));
            QVERIFY(names.contains(fonts->itemText(i)));
        }
        for (int i = 1; i < fonts->count(); ++i)
            QVERIFY(fonts->itemText(i - 1).compare(fonts->itemText(i), Qt::CaseInsensitive) <= 0);
        QSet<QString> listed;
        for (int i = 0; i < fonts->count(); ++i) listed.insert(fonts->itemText(i));
        QCOMPARE(listed.size(), fonts->count());  // and none twice
        // No "MS Sans Serif" here: the first font is chosen, and the text is
        // drawn in it.
        int wanted = 0;
        // The first font that starts with the wanted name counts; if there is none, wanted stays
        // 0, the first entry.
        for (int i = 0; i < fonts->count(); ++i) {
            if (fonts->itemText(i).startsWith("ms sans serif", Qt::CaseInsensitive)) {
                wanted = i;
                break;
            }
        }
        QCOMPARE(fonts->currentIndex(), wanted);
        QCOMPARE(f.dialog.ChosenFont().family(), fonts->currentText());
        QCOMPARE(f.dialog.ChosenFont().pointSizeF(), 8.0);
    }

    void ResultStartsAtTheOffsetInExactlyTheColour() {
        Fixture f(5, 7);
        const raster::Surface& result = f.dialog.Result();
        // The minimums start at 99, beyond the last column and row, so the first glyph pixel found
        // replaces them.
        int glyph = 0, minX = 99, minY = 99;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const Colour c = result.GetPixel(x, y);
                if (c == TransparentKey) continue;
                QCOMPARE(c, kRed);  // no blending at the glyph edges
                ++glyph;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
            }
        }
        QVERIFY(glyph > 5);
        // A glyph may begin up to two columns after the offset because fonts leave some space at
        // its left. Above the glyph the space varies more, so the row has only a lower bound.
        QVERIFY(minX >= 5 && minX <= 7);
        QVERIFY(minY >= 7);
        QCOMPARE(f.editor.document.canvas, MakeCanvas());  // only Apply writes
    }

    void NegativeOffsetShiftsTheSamePixels() {
        // Text drawn at x = -3 is the text at x = 0 moved three columns left.
        Fixture at0(0, 2);
        Fixture left(-3, 2);
        int visible = 0;
        for (int y = 0; y < 32; ++y) {
            // The bound keeps x + 3 inside the image: column 0 is compared with 3, and 28 with 31.
            // The last three columns on the left-shifted side have no partner.
            for (int x = 0; x + 3 < 32; ++x) {
                QCOMPARE(left.dialog.Result().GetPixel(x, y),
                         at0.dialog.Result().GetPixel(x + 3, y));
                visible += left.dialog.Result().GetPixel(x, y) == kRed;
            }
        }
        // Two empty results would also match, so some text must be seen.
        QVERIFY(visible > 0);
    }

    void TransparentColourMakesTransparentText() {
        Editor editor;
        // A white ground is needed: the default canvas is transparent, and text in the key colour
        // could not be told from it.
        editor.document.canvas.Fill(0xFFFFFF);
        EditPath edits(editor);
        TextDialog dialog(edits, editor.document, 2, 2, TransparentKey);
        const int keyed = CountColour(dialog.Result(), TransparentKey);
        QVERIFY(keyed > 5);
        // The two counts add up to all 1024 pixels, so no third colour was blended in.
        QCOMPARE(keyed + CountColour(dialog.Result(), 0xFFFFFF), 32 * 32);
    }

    void TypedOffsets_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("offset");
        // This row and the next belong together: rounding halves up would give 3 and 4, and
        // cutting off the fraction 2 and 3. Only rounding to even gives 2 and 4.
        QTest::newRow("half to even, down") << "2.5" << 2;
        QTest::newRow("half to even, up") << "3.5" << 4;
        QTest::newRow("leading number") << " 7px" << 7;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        // The number is above 2147483647, the largest 32-bit offset, so the 9 the fixture starts
        // with stays. That start value also tells "kept" apart from the 0 that text without a
        // number gives.
        QTest::newRow("too large keeps the previous") << "99999999999" << 9;
    }
    void TypedOffsets() {
        QFETCH(QString, typed);
        QFETCH(int, offset);
        Fixture f(9, 9);
        f.Type("txtOffX", typed);
        f.Type("txtOffY", typed);
        QCOMPARE(f.dialog.OffX, offset);
        QCOMPARE(f.dialog.OffY, offset);
    }

    void FarOffsetsAndBigFontsDrawSafely() {
        Fixture f;
        f.Size("72");
        f.Type("txtText", QString(200, QChar('W')));
        // The first two are the limits of a 32-bit integer, where adding a text width or a
        // position to the offset could overflow.
        for (const char* far : {"2147483647", "-2147483648", "31", "-100000"}) {
            f.Type("txtOffX", far);
            f.Type("txtOffY", "-5");
            QCOMPARE(f.dialog.Result().Width(), 32);
        }
        f.Type("txtOffX", "2147483647");
        // At the far right no pixel of the text falls inside the image, so the result equals the
        // untouched canvas.
        QCOMPARE(f.dialog.Result(), f.editor.document.canvas);
        // Far left, but the long text still reaches the image.
        f.Type("txtOffX", "-300");
        f.Type("txtOffY", "-10");
        QVERIFY(CountColour(f.dialog.Result(), kRed) > 0);
    }

    void SizeAndStylesChangeTheResult() {
        Fixture f(0, 0);
        const int plain = CountColour(f.dialog.Result(), kRed);
        f.Size("20");
        const int large = CountColour(f.dialog.Result(), kRed);
        QVERIFY(large > plain);
        f.Toggle("chkBold");
        QVERIFY(f.dialog.ChosenFont().bold());
        QVERIFY(CountColour(f.dialog.Result(), kRed) > large);
        // Bold goes off again so that the underline is later compared with plain text of the same
        // size.
        f.Toggle("chkBold");
        f.Size("10");  // small enough for the underline to fall inside the image
        const int regular = CountColour(f.dialog.Result(), kRed);
        f.Toggle("chkUnderlined");
        QVERIFY(f.dialog.ChosenFont().underline());
        QVERIFY(CountColour(f.dialog.Result(), kRed) > regular);
        f.Toggle("chkUnderlined");
        // Italic and strikeout are checked on the font alone, since italic need not change the
        // number of pixels in a known direction.
        f.Toggle("chkItalic");
        f.Toggle("chkStrikeThrough");
        QVERIFY(f.dialog.ChosenFont().italic());
        QVERIFY(f.dialog.ChosenFont().strikeOut());
    }

    void ApplyWritesAndStaysOpen() {
        Fixture f(3, 3);
        f.dialog.show();
        QTest::mouseClick(f.Child<QPushButton>("cmdApply"), Qt::LeftButton);
        QCOMPARE(f.repaints, 1);
        QVERIFY(f.dialog.isVisible());
        // A copy by value, kept to compare with the canvas after the second Apply.
        const raster::Surface once = f.editor.document.canvas;
        QVERIFY(once != MakeCanvas());
        // The result is still the same picture after Apply, because drawing the same text over
        // itself changes no pixel.
        QCOMPARE(once, f.dialog.Result());
        // The original now shows the stamped Canvas.
        const QImage original = f.Child<QFrame>("picOrg")->grab().toImage();
        // grab includes the frame, so the pixels are read from the corner of the contents, past
        // the border.
        const QPoint inner = f.Child<QFrame>("picOrg")->contentsRect().topLeft();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                QCOMPARE(original.pixel(inner + QPoint(x, y)) == qRgb(255, 0, 0),
                         once.GetPixel(x, y) == kRed);
        // Applying again draws the same text over it at the same place.
        QTest::mouseClick(f.Child<QPushButton>("cmdApply"), Qt::LeftButton);
        // The second Apply is announced as well, although no pixel differs.
        QCOMPARE(f.repaints, 2);
        QCOMPARE(f.editor.document.canvas, once);
    }

    void CancelLeavesTheCanvas() {
        Fixture f(3, 3);
        f.dialog.show();
        // The text is changed first, so there is a result different from the opening one that
        // Cancel has to drop.
        f.Type("txtText", "Changed");
        QTest::mouseClick(f.Child<QPushButton>("cmdCancel"), Qt::LeftButton);
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.editor.document.canvas, MakeCanvas());
        QCOMPARE(f.repaints, 0);
    }
};

// Runs each test slot under a QApplication, which the widgets need. The moc file included next
// holds the meta-object code for the class, because it is declared in a source file and not in a
// header.
QTEST_MAIN(TextDialogTest)
#include "test_text_dialog.moc"
