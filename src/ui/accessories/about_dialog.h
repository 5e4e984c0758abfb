// frmAbout: the product's name, version, maker, the web and mail links and the
// machine's memory.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QUrl>

namespace gc::ui {

class Prompter;
class Shell;

// The addresses the Help menu and the About box open.
inline const QUrl kProductPage{QStringLiteral("https://www.brackwen.example/glyphcrafter/")};
inline const QUrl kMakerSite{QStringLiteral("https://www.brackwen.example/")};
inline const QUrl kMakerMail{QStringLiteral("mailto:glyphcrafter@brackwen.example")};

// Opens url through shell; when nothing can open it, a message gives the
// address so the user can take it elsewhere.
void OpenAddress(const QUrl& url, Shell& shell, Prompter& prompter, QWidget* owner);

// A label that opens an address when clicked.
class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    LinkLabel(const QString& text, QWidget* parent);
  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    // meminfoPath is read for the memory figures.
    AboutDialog(Shell& shell, Prompter& prompter, QWidget* owner,
                const QString& meminfoPath = QStringLiteral("/proc/meminfo"));

  private:
    Shell& shell_;
    Prompter& prompter_;
};

}  // namespace gc::ui
