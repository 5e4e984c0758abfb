#include "ui/platform/shell.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace gc::ui {

namespace {

class DesktopShell : public Shell {
  public:
    bool OpenUrl(const QUrl& url, std::function<void()> failedLater) override {
        // On a desktop Qt hands an address to xdg-open where there is one (it
        // honours BROWSER itself) and counts a started xdg-open as success;
        // xdg-open says only by its exit status that no program takes the
        // address. So where Qt would use xdg-open, run it here and watch that
        // status.
        const QString platform = QGuiApplication::platformName();
        const bool desktop =
            platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (!desktop || opener.isEmpty()) return QDesktopServices::openUrl(url);
        // The process runs as long as the program it starts may (a browser
        // started first stays in front of it), so it is owned by the
        // application, not by the caller.
        auto* process = new QProcess(QCoreApplication::instance());
        process->setProgram(opener);
        process->setArguments({url.toString(QUrl::FullyEncoded)});
        process->setStandardInputFile(QProcess::nullDevice());
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        QObject::connect(process, &QProcess::finished, process,
                         [process, failedLater](int code, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if ((status != QProcess::NormalExit || code != 0) && failedLater) {
                                 failedLater();
                             }
                         });
        process->start();
        if (!process->waitForStarted()) {
            delete process;
            return false;
        }
        return true;
    }
};

}  // namespace

Shell& SystemShell() {
    static DesktopShell shell;
    return shell;
}

}  // namespace gc::ui
