/*
 * Takes over the window's drag and drop events through an event filter and sends the dropped file
 * to one of three actions. The filter accepts or refuses the drag by its addresses alone; the file
 * itself is read only after the drop, from a zero-length timer. Its kind then comes from its first
 * 12 bytes, or from Qt's image readers when those match nothing. A file that fits no kind ends in
 * a warning that carries the reason.
 */
#include "ui/main_window/file_drop.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cerrno>
#include <cstring>

#include "ui/platform/prompter.h"

namespace gc::ui {

namespace {

// The first local file among the dropped addresses; empty when there is none.
QString FirstLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    // Of several files only the first local one counts: a web address, /a.ico and /b.ico give
    // /a.ico.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) return url.toLocalFile();
    }
    return {};
}

}  // namespace

DroppedKind KindOfDroppedFile(const QString& path, QString* reason) {
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK lets the open of a FIFO return without waiting for a writer; the type is then
    // checked on the open descriptor, so the file checked is the file read.
    const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (reason) *reason = QString::fromLocal8Bit(std::strerror(errno));
        return DroppedKind::Other;
    }
    struct stat st {};
    // If fstat fails, st is still all zero, so the message is the one for a file that is not
    // regular.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        if (reason) {
            *reason = S_ISDIR(st.st_mode) ? QStringLiteral("It is a folder, not a file.")
                                          : QStringLiteral("It is not a regular file.");
        }
        return DroppedKind::Other;
    }
    unsigned char head[12] = {};
    ssize_t got = 0;
    // A signal may interrupt the read before any byte arrives; only that failure is retried.
    do {
        got = read(fd, head, sizeof head);
    } while (got < 0 && errno == EINTR);
    close(fd);
    if (got < 0) {
        if (reason) *reason = QString::fromLocal8Bit(std::strerror(errno));
        return DroppedKind::Other;
    }
    const auto n = static_cast<std::size_t>(got);
    // Zero word, type 1 or 2, then a little-endian image count that must not be zero: 0 0 1 0 3 0
    // passes as three images, 0 0 1 0 0 0 does not. The length test keeps a shorter file from
    // matching on the zeros head began with.
    if (n >= 6 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) && head[3] == 0 &&
        (head[4] != 0 || head[5] != 0)) {
        return DroppedKind::IconOrCursor;
    }
    if (n >= 4 && std::memcmp(head, "Xcur", 4) == 0) return DroppedKind::IconOrCursor;
    // Bytes 4 to 7 hold the RIFF size, which varies, so they are skipped.
    if (n >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "ACON", 4) == 0) {
        return DroppedKind::AnimatedCursor;
    }
    QImageReader reader(path);
    // Without this the reader would try the suffix first, and a PNG named .bmp could be misjudged.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format == "bmp" || format == "gif" || format == "jpeg" || format == "png") {
        return DroppedKind::Picture;
    }
    return DroppedKind::Other;
}

FileDrop::FileDrop(QWidget* window, Prompter& prompter, Actions actions)
    : QObject(window), window_(window), prompter_(prompter), actions_(std::move(actions)) {
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    // False passes the event on to its normal handling; true, as returned for drags and drops
    // below, ends it here.
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves
            // the two cases.
            auto* drag = static_cast<QDropEvent*>(event);
            if (FirstLocalFile(drag->mimeData()).isEmpty()) {
                drag->ignore();
            } else {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = FirstLocalFile(drop->mimeData());
            if (path.isEmpty()) {
                drop->ignore();
                return true;
            }
            // Reporting a copy tells the source to keep its file, as a move could let it delete
            // the original.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // The file manager waits for the drop to finish: the questions
            // and dialogs come once it has.
            QTimer::singleShot(0, this, [this, path] { Drop(path); });
            return true;
        }
        default:
            return false;
    }
}

void FileDrop::Drop(const QString& path) {
    QString reason;
    switch (KindOfDroppedFile(path, &reason)) {
        case DroppedKind::IconOrCursor:
            // Calling an empty std::function throws, so a kind without an action is silently
            // ignored.
            if (actions_.openIcon) actions_.openIcon(path);
            return;
        case DroppedKind::AnimatedCursor:
            if (actions_.openAnimation) actions_.openAnimation(path);
            return;
        case DroppedKind::Picture:
            if (actions_.importPicture) actions_.importPicture(path);
            return;
        case DroppedKind::Other:
            break;
    }
    if (reason.isEmpty()) {
        reason = QStringLiteral(
            "It is not an icon, cursor, animated cursor or picture (BMP, GIF, JPEG or PNG) file.");
    }
    prompter_.ShowMessage(window_,
                          QStringLiteral("Glyphcrafter cannot open\n%1\n\n%2")
                              .arg(QFileInfo(path).absoluteFilePath(), reason),
                          MessageIcon::Warning);
}

}  // namespace gc::ui
