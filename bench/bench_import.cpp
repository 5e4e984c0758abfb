// Picture import: decoding a 6000 by 4000 JPEG alone, and decoding it and
// squeezing the whole picture to 32 by 32 (the goal: at most 1.15 times the
// decode alone); the squeeze alone for reference.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include "effects/picture_import.h"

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

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QImageReader::setAllocationLimit(512);
    Jpeg();  // written before anything is timed
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
