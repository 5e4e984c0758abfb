/*
 * Builds the About box from hand-placed child widgets and sends its two links through OpenAddress.
 * The constructor draws the picture, puts the labels at pixel positions and reads the memory
 * figures once, so they do not change while the box is open. A LinkLabel only signals a click; the
 * dialog picks the address and hands it to the shell, and the prompter speaks up when that fails.
 * The dialog holds shell and prompter by reference, so both must outlive it.
 */
#include "ui/accessories/about_dialog.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "core/memory/memory_readout.h"
#include "ui/platform/fixed_dialog.h"
#include "ui/platform/prompter.h"
#include "ui/platform/shell.h"
#include "version.h"

namespace gc::ui {

namespace {

// The decorative picture: a soft green and white swirl, 56 by 63.
QPixmap Swirl() {
    QImage image(56, 63, QImage::Format_RGB32);
    const QColor green(0x8F, 0xC9, 0x8A);
    // The centre of the pixel grid: (56 - 1) / 2 = 27.5 across and (63 - 1) / 2 = 31 down.
    const double cx = 27.5;
    const double cy = 31;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double radius = std::hypot(x - cx, y - cy);
            // The angle jumps by a full turn along the left side. Doubled, that is two whole
            // periods of the sine, so no seam shows; a factor that is not a whole number would
            // leave one.
            const double angle = std::atan2(y - cy, x - cx);
            // Two arms winding outwards, fading into white at the rim.
            const double wave = 0.5 + 0.5 * std::sin(2 * angle + radius * 0.35);
            // The corners lie about 41 from the centre, beyond 34. The clamp holds the fade at 0
            // there; a negative one would push the channels above 255.
            const double fade = std::clamp(1.0 - radius / 34.0, 0.0, 1.0);
            // Share of green in the mix with white. At (27, 31) wave is about 0.59 and fade 0.99,
            // so t is about 0.58 and red becomes 255 - 112 * 0.58 = 190.
            const double t = wave * fade;
            image.setPixel(x, y,
                           qRgb(static_cast<int>(255 + (green.red() - 255) * t),
                                static_cast<int>(255 + (green.green() - 255) * t),
                                static_cast<int>(255 + (green.blue() - 255) * t)));
        }
    }
    return QPixmap::fromImage(image);
}

// No layout manages the dialog, so the label takes the size of its text here. The constructor
// relies on that size when it places the memory figures beside their captions.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    QLabel* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

QFrame* AddLine(QWidget* parent, const char* name, QColor colour, int y) {
    QFrame* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setGeometry(40, y, 241, 1);
    // The palette's Window colour is painted only with this set; without it the line would not
    // show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

}  // namespace

void OpenAddress(const QUrl& url, Shell& shell, Prompter& prompter, QWidget* owner) {
    // A failure reported later may come after the owner has closed.
    const QPointer<QWidget> guard(owner);
    // Copies the address and the guard, since it may run after this call has returned. The
    // prompter is captured by reference and must still exist then.
    const auto report = [url, &prompter, guard] {
        prompter.ShowMessage(
            guard, QStringLiteral("No program could open this address:\n%1").arg(url.toString()),
            MessageIcon::Error);
    };
    // A false return is a failure known at once; a later one comes through the callback.
    if (!shell.OpenUrl(url, report)) report();
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    // Starts from the current palette so that only the text colour changes.
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(blue);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The position is relative to the label, so a press that is dragged off before the release
    // opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

AboutDialog::AboutDialog(Shell& shell, Prompter& prompter, QWidget* owner,
                         const QString& meminfoPath)
    : QDialog(owner, kFixedDialogFlags), shell_(shell), prompter_(prompter) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Glyphcrafter"));
    setModal(true);
    setFixedSize(312, 305);
    // Centred on the screen, wherever the main window stands.
    CentreOnScreen(*this);

    QLabel* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(Swirl());
    picture->move(8, 8);
    picture->adjustSize();

    QLabel* title = new QLabel(QStringLiteral("Glyphcrafter"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setGeometry(78, 16, 171, 32);

    AddLabel(
        this, "lblVersion",
        QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionPatch),
        78, 52);

    QLabel* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    // Without an owner the icon is null and yields a null pixmap, which leaves this corner blank.
    const QIcon windowIcon = owner != nullptr ? owner->windowIcon() : QIcon();
    icon->setPixmap(windowIcon.pixmap(32, 32));
    icon->setGeometry(264, 8, 32, 32);

    AddLabel(this, "Label3", QStringLiteral("Visit our site at:"), 40, 128);
    // The text is for show only: the click opens kMakerSite, so a change of address has to be made
    // in both places. The mail label and kMakerMail are paired the same way.
    LinkLabel* url = new LinkLabel(QStringLiteral("www.brackwen.example"), this);
    url->setObjectName(QStringLiteral("lblURL"));
    url->move(48, 144);
    url->adjustSize();
    AddLabel(this, "Label4", QStringLiteral("Or E-Mail us at:"), 40, 168);
    LinkLabel* mail = new LinkLabel(QStringLiteral("glyphcrafter@brackwen.example"), this);
    mail->setObjectName(QStringLiteral("lblMail"));
    mail->move(48, 184);
    mail->adjustSize();

    // An etched separator: grey above white.
    AddLine(this, "Line1", QColor(0x80, 0x80, 0x80), 216);
    AddLine(this, "Line2", Qt::white, 217);

    const memory::MemoryReadout memory = memory::ReadMemoryFile(meminfoPath.toStdString());
    const QLabel* totalLabel = AddLabel(this, "Label1", QStringLiteral("Total memory:"), 56, 232);
    const QLabel* availableLabel = AddLabel(this, "Label2", QStringLiteral("Available:"), 56, 256);
    // The figures stand at 128, or right of their captions where the font
    // makes those wider.
    const int figures =
        std::max({128, totalLabel->geometry().right() + 6, availableLabel->geometry().right() + 6});
    // Both figures share one column. A caption 70 wide at 56 has its right edge at 125, which
    // moves them to 131; up to a width of 67 they stay at 128.
    AddLabel(this, "lblTotMem", QString::fromStdString(memory.total), figures, 232);
    AddLabel(this, "lblAvail", QString::fromStdString(memory.available), figures, 256);

    QPushButton* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(222, 272, 84, 23);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The dialog owns the message about a failed link and stays open after the click.
    connect(url, &LinkLabel::clicked, this,
            [this] { OpenAddress(kMakerSite, shell_, prompter_, this); });
    connect(mail, &LinkLabel::clicked, this,
            [this] { OpenAddress(kMakerMail, shell_, prompter_, this); });
}

}  // namespace gc::ui
