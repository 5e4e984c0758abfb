// The stand-in for start-up timing: plain Qt widgets of the editor's kinds (a
// menu bar of six menus, a column of twelve tool buttons, a zoomed grid, an
// actual-size preview, a palette of 28 colour wells with the two chosen
// colours and the transparent one, a status bar), in a window of the editor's
// least size (500 by 400), shown maximized, that read one .ico with Qt's own
// reader and draw it. It does what the editor must do before
// its first frame and nothing more, so it is the floor the editor's start-up
// is held to.
//   startup_standin FILE.ico
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class Grid : public QWidget {
  public:
    explicit Grid(QImage picture) : picture_(std::move(picture)) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const int cell = qMax(1, qMin(width(), height()) / 32);
        if (!picture_.isNull()) painter.drawImage(QRect(0, 0, cell * 32, cell * 32), picture_);
        painter.setPen(Qt::gray);
        for (int i = 0; i <= 32; ++i) {
            painter.drawLine(i * cell, 0, i * cell, cell * 32);
            painter.drawLine(0, i * cell, cell * 32, i * cell);
        }
    }

  private:
    QImage picture_;
};

// A colour well: a small box filled with its colour.
class Well : public QWidget {
  public:
    explicit Well(QColor colour) : colour_(colour) { setFixedSize(15, 15); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), colour_);
        painter.setPen(Qt::gray);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

  private:
    QColor colour_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QImage picture;
    if (argc > 1) {
        QImageReader reader(QString::fromLocal8Bit(argv[1]));
        picture = reader.read();
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("stand-in"));
    for (const char* name : {"&File", "&Edit", "&Tools", "&Effects", "&Accessories", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(name));
        for (int i = 0; i < 8; ++i) menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    auto* row = new QHBoxLayout;
    column->addLayout(row, 1);
    auto* tools = new QVBoxLayout;
    for (int i = 0; i < 12; ++i) {
        auto* button = new QToolButton;
        button->setCheckable(true);
        button->setText(QString::number(i));
        tools->addWidget(button);
    }
    tools->addStretch();
    row->addLayout(tools);
    row->addWidget(new Grid(picture), 1);
    auto* preview = new QLabel;
    preview->setPixmap(QPixmap::fromImage(picture));
    preview->setFixedSize(36, 36);
    row->addWidget(preview, 0, Qt::AlignTop);
    auto* palette = new QHBoxLayout;
    palette->addWidget(new Well(Qt::black));
    palette->addWidget(new Well(Qt::white));
    auto* wells = new QGridLayout;
    wells->setSpacing(1);
    for (int i = 0; i < 28; ++i)
        wells->addWidget(new Well(QColor::fromHsv(i * 12, 200, 200)), i / 14, i % 14);
    palette->addLayout(wells);
    palette->addWidget(new QLabel(QStringLiteral("Transparent:")));
    palette->addWidget(new Well(QColor(255, 192, 128)));
    palette->addStretch();
    column->addLayout(palette);
    window.setCentralWidget(central);
    window.setMinimumSize(500, 400);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.showMaximized();
    return app.exec();
}
