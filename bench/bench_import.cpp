// Picture import: decoding a 6000 by 4000 JPEG alone, and decoding it and
// squeezing the whole picture to 32 by 32 (the goal: at most 1.15 times the
// decode alone); the squeeze alone for reference. Then the import view at 1200
// by 900 over that picture while a rectangle is dragged, beside a minimal
// widget that draws the same visible part each time (the goal: at most 2 times).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include "ui/file/import_dialog.h"
#include "ui/file/picture_import.h"
#include "ui/platform/prompter.h"

namespace {

// A photograph-like JPEG, written once.
const QString& Jpeg() {
    static QTemporaryDir dir;
    static const QString path = [] {
        QImage image(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                row[x] = qRgb((x / 7) & 0xFF, (y / 5) & 0xFF, ((x ^ y) >> 3) & 0xFF);
            }
        }
        const QString p = dir.filePath(QStringLiteral("photo.jpg"));
        image.save(p, "JPEG", 90);
        return p;
    }();
    return path;
}

void BM_DecodeJpeg(benchmark::State& state) {
    for (auto _ : state) {
        QImageReader reader(Jpeg());
        reader.setAutoTransform(true);
        benchmark::DoNotOptimize(reader.read());
    }
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

void BM_ImportJpeg(benchmark::State& state) {
    for (auto _ : state) {
        const auto picture = gc::ui::ReadImportPicture(Jpeg());
        benchmark::DoNotOptimize(gc::ui::SqueezeImage(picture.image, {0, 0, 6000, 4000}));
    }
}
BENCHMARK(BM_ImportJpeg)->Unit(benchmark::kMillisecond);

void BM_Squeeze(benchmark::State& state) {
    const QImage image = gc::ui::ReadImportPicture(Jpeg()).image;
    for (auto _ : state) benchmark::DoNotOptimize(gc::ui::SqueezeImage(image, {0, 0, 6000, 4000}));
}
BENCHMARK(BM_Squeeze)->Unit(benchmark::kMillisecond);

constexpr int kViewWidth = 1200, kViewHeight = 900;

// One drag step: the pointer moves with the left button held, and the window
// system gets the redrawn part.
void Move(QWidget* widget, QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), widget->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(widget, &move);
    QApplication::processEvents();
}

void BM_ImportViewDrag(benchmark::State& state) {
    gc::ui::ImportDialog dialog(gc::ui::SystemPrompter(), nullptr);
    dialog.LoadPicture(Jpeg());
    dialog.show();
    QWidget* view = dialog.View();
    // Grow the window until the picture's viewport is 1200 by 900.
    const QSize viewport = view->parentWidget()->size();
    dialog.resize(dialog.size() + QSize(kViewWidth, kViewHeight) - viewport);
    QApplication::processEvents();
    dialog.HorizontalBar()->setValue(2000);
    dialog.VerticalBar()->setValue(1500);
    QApplication::processEvents();
    const QPoint start(2100, 1600);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), view->mapToGlobal(QPointF(start)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(view, &press);
    int step = 0;
    for (auto _ : state) {
        ++step;
        Move(view, start + QPoint(100 + (step * 7) % 1000, 100 + (step * 5) % 700));
    }
}
BENCHMARK(BM_ImportViewDrag)->Unit(benchmark::kMicrosecond);

// The floor: a plain widget that draws its visible part of the picture.
class Floor : public QWidget {
  public:
    explicit Floor(const QImage& image) : image_(image) {}
    QPoint offset{2000, 1500};

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.drawImage(event->rect().topLeft(), image_, event->rect().translated(offset));
    }

  private:
    const QImage& image_;
};

void BM_MinimalWidgetRedraw(benchmark::State& state) {
    const QImage image = gc::ui::ReadImportPicture(Jpeg()).image;
    Floor floor(image);
    floor.resize(kViewWidth, kViewHeight);
    floor.show();
    QApplication::processEvents();
    for (auto _ : state) {
        floor.update();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MinimalWidgetRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QImageReader::setAllocationLimit(512);
    Jpeg();  // written before anything is timed
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
