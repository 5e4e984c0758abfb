// A Prompter for tests: records every question and returns queued answers.
// A test builds one first and hands it to the window or dialog it builds.
// A question with no queued answer gets the cancelling one (Cancel, an empty
// path, an invalid colour).
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "ui/platform/prompter.h"

namespace gc::ui {

class ScriptedPrompter : public Prompter {
  public:
    struct Question {
        QString kind;  // "message", "text", "open", "save", "color"
        QString text;  // message text, prompt, or dialog title
        QString filter;
        QString defaultExtension;
        MessageIcon icon = MessageIcon::None;
        MessageButtons buttons = MessageButtons::Ok;
        QString proposedName = {};  // the name a save dialog starts with
    };

    QList<Question> questions;
    QList<MessageAnswer> messageAnswers;
    QStringList textAnswers;  // AskText answers; a null QString means Cancel
    QStringList pathAnswers;  // for both file dialogs
    QList<QColor> colorAnswers;

    MessageAnswer ShowMessage(QWidget*, const QString& text, MessageIcon icon,
                              MessageButtons buttons) override {
        questions.append({"message", text, {}, {}, icon, buttons});
        if (messageAnswers.isEmpty())
            return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
        return messageAnswers.takeFirst();
    }
    bool AskText(QWidget*, const QString& prompt, const QString&, const QString&,
                 QString& answer) override {
        questions.append({"text", prompt, {}, {}, MessageIcon::None, MessageButtons::OkCancel});
        if (textAnswers.isEmpty()) return false;
        answer = textAnswers.takeFirst();
        return !answer.isNull();
    }
    QString ShowOpenDialog(QWidget*, const QString& filter, const QString& title) override {
        questions.append({"open", title, filter, {}, MessageIcon::None, MessageButtons::Ok});
        return pathAnswers.isEmpty() ? QString() : pathAnswers.takeFirst();
    }
    QString ShowSaveDialog(QWidget*, const QString& filter, const QString& title,
                           const QString& defaultExtension, const QString& proposedName) override {
        questions.append({"save", title, filter, defaultExtension, MessageIcon::None,
                          MessageButtons::Ok, proposedName});
        return pathAnswers.isEmpty() ? QString() : pathAnswers.takeFirst();
    }
    QColor ShowColorDialog(QWidget*) override {
        questions.append({"color", {}, {}, {}, MessageIcon::None, MessageButtons::Ok});
        return colorAnswers.isEmpty() ? QColor() : colorAnswers.takeFirst();
    }
};

}  // namespace gc::ui
