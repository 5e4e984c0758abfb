// The main window as the window tests build it: with a settings folder of its
// own (a fresh, empty one for every window), asking its questions through the
// prompter it is given or else through one that fails the test, and refusing
// to leave a real modal dialog open: one that nothing answers within a few
// seconds fails the test and is closed, so a stray dialog never waits for the
// test's time limit.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "doubles/scripted_prompter.h"
#include "ui/main_window/main_window.h"

namespace gc::ui::testing {

// Points the settings store at a new, empty folder while it lives.
class FreshSettings {
  public:
    FreshSettings() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }
    QString Path() const { return folder_.path(); }

  private:
    QTemporaryDir folder_;
};

// A prompter for windows that should ask nothing: every question fails the
// test and gets the cancelling answer.
class RefusingPrompter : public ScriptedPrompter {
  public:
    MessageAnswer ShowMessage(QWidget* owner, const QString& text, MessageIcon icon,
                              MessageButtons buttons) override {
        Refuse("message", text);
        return ScriptedPrompter::ShowMessage(owner, text, icon, buttons);
    }
    bool AskText(QWidget* owner, const QString& prompt, const QString& title,
                 const QString& initial, QString& answer) override {
        Refuse("input box", prompt);
        return ScriptedPrompter::AskText(owner, prompt, title, initial, answer);
    }
    QString ShowOpenDialog(QWidget* owner, const QString& filter, const QString& title) override {
        Refuse("open dialog", title);
        return ScriptedPrompter::ShowOpenDialog(owner, filter, title);
    }
    QString ShowSaveDialog(QWidget* owner, const QString& filter, const QString& title,
                           const QString& defaultExtension, const QString& proposedName) override {
        Refuse("save dialog", title);
        return ScriptedPrompter::ShowSaveDialog(owner, filter, title, defaultExtension,
                                                proposedName);
    }
    QColor ShowColorDialog(QWidget* owner) override {
        Refuse("colour dialog", {});
        return ScriptedPrompter::ShowColorDialog(owner);
    }

  private:
    static void Refuse(const char* kind, const QString& text) {
        const QByteArray message =
            QStringLiteral("the window asked an unexpected question (%1): %2")
                .arg(QLatin1String(kind), text)
                .toUtf8();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
};

// Fails the test for a modal dialog still open after kSeconds, and rejects it.
class ModalWatch : public QObject {
  public:
    static constexpr int kSeconds = 10;
    ModalWatch() { qApp->installEventFilter(this); }
    ~ModalWatch() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog != nullptr && dialog->isModal()) {
            QPointer<QDialog> shown = dialog;
            QTimer::singleShot(kSeconds * 1000, this, [shown] {
                if (!shown || !shown->isVisible()) return;
                const QByteArray message =
                    QStringLiteral("a modal dialog (%1, \"%2\") stayed open: nothing answered it")
                        .arg(QLatin1String(shown->metaObject()->className()), shown->windowTitle())
                        .toUtf8();
                QTest::qFail(message.constData(), __FILE__, __LINE__);
                shown->reject();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

// The prompter of the windows and dialogs that must ask nothing.
inline RefusingPrompter& NoQuestions() {
    static RefusingPrompter refusing;
    return refusing;
}

class TestWindow : private FreshSettings, public MainWindow {
  public:
    // A window whose questions prompter answers.
    explicit TestWindow(Prompter& prompter = NoQuestions(), const QString& commandLine = QString())
        : MainWindow(prompter, commandLine) {}
    // A window that must ask nothing, opening commandLine at start-up.
    explicit TestWindow(const QString& commandLine) : TestWindow(NoQuestions(), commandLine) {}
    using FreshSettings::Path;

  private:
    ModalWatch watch_;
};

}  // namespace gc::ui::testing
