// Helpers for the file window tests: answering a modal dialog that a command
// opens with exec(), and small file utilities.
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <functional>
#include <memory>

namespace gc::ui::testing {

// Runs act on the next modal widget of type T that appears (polling the event
// loop of whatever exec() is running). Gives up after a few seconds, which
// lets the test's own checks report the missing dialog.
template <typename T>
void OnNextModal(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, started, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (T* dialog = qobject_cast<T*>(modal); dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
            return;
        }
        if (started->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// The title as the window system shows it (the modified mark filled in).
inline QString ShownTitle(QWidget& window) {
    window.winId();
    return window.windowHandle()->title();
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

inline int Le16(const QByteArray& bytes, int at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Fills folder with files named NAME + suffix that a file list must tell
// apart: a regular file "real" and a link "link" to it, which belong in the
// list, and a FIFO "fifo", a socket "socket", a link "fifolink" to the FIFO
// and a link "broken" to nothing, which do not. False when one cannot be made.
inline bool MakeSpecialFiles(const QString& folder, const QString& suffix) {
    const auto path = [&](const char* name) {
        return QFile::encodeName(QDir(folder).filePath(QLatin1String(name) + suffix));
    };
    if (!WriteAll(QString::fromLocal8Bit(path("real")), "data")) return false;
    if (::symlink(path("real").constData(), path("link").constData()) != 0) return false;
    if (::mkfifo(path("fifo").constData(), 0600) != 0) return false;
    if (::symlink(path("fifo").constData(), path("fifolink").constData()) != 0) return false;
    if (::symlink(path("missing").constData(), path("broken").constData()) != 0) return false;
    const QByteArray socketPath = path("socket");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<size_t>(socketPath.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

}  // namespace gc::ui::testing
