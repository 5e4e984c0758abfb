// Memory of a picture import: the peak resident memory that reading a large
// picture and squeezing it to 32 by 32 adds to the process, beside the size of
// the decoded picture itself (the goal: at most 1.1 times). The pictures are
// written first: a 6000 by 4000 JPEG and an 11000 by 11000 PNG with alpha.
//   build/bench/import_memory [folder]
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "ui/file/picture_import.h"

namespace {

// A field of /proc/self/status in kB.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    }
    return -1;
}

// Forgets the peak so far (VmHWM starts again from the present VmRSS).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

QString Write(const QString& folder, const char* name, int width, int height, bool alpha) {
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            row[x] = qRgba((x / 7) & 0xFF, (y / 5) & 0xFF, ((x ^ y) >> 3) & 0xFF,
                           alpha ? (x + y) & 0xFF : 255);
        }
    }
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    image.save(path, nullptr, 90);
    return path;
}

void Measure(const QString& path) {
    const QSize size = QImageReader(path).size();
    const double decodedMb = double(size.width()) * size.height() * 4 / (1 << 20);
    ResetPeak();
    const long before = StatusKb("VmRSS");
    long peak = 0;
    {
        const gc::ui::ImportPicture picture = gc::ui::ReadImportPicture(path);
        if (picture.image.isNull()) {
            std::printf("%s: %s\n", qPrintable(path), qPrintable(picture.error));
            return;
        }
        const auto squeezed =
            gc::ui::SqueezeImage(picture.image, {0, 0, size.width(), size.height()});
        peak = StatusKb("VmHWM");
        if (!squeezed) std::printf("squeeze failed\n");
    }
    const double addedMb = double(peak - before) / 1024;
    std::printf("%-12s %6d x %-6d decoded %7.1f MB  import added %7.1f MB  ratio %.2f\n",
                qPrintable(QFileInfo(path).fileName()), size.width(), size.height(), decodedMb,
                addedMb, addedMb / decodedMb);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QImageReader::setAllocationLimit(512);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString jpeg = Write(folder, "photo.jpg", 6000, 4000, false);
    const QString png = Write(folder, "large.png", 11000, 11000, true);
    Measure(jpeg);
    Measure(png);
    return 0;
}
