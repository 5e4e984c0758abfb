#include "ui/file/picture_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <utility>

#include "core/effects/picture_squeeze.h"

namespace gc::ui {

namespace {

const QString kCannotImport = QStringLiteral("This kind of picture cannot be imported.");

// Puts the picture on white in its own buffer: a picture of several hundred
// megabytes is never held twice. Pixels of a 32-bit picture are blended in
// place; other formats are converted (in place where Qt can).
QImage OnWhite(QImage image) {
    if (!image.hasAlphaChannel()) {
        image.convertTo(QImage::Format_RGB32);
        return image;
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (image.format() != QImage::Format_ARGB32_Premultiplied) return {};
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Source over white: each premultiplied channel plus the white let through.
            const QRgb p = row[x];
            const int through = 255 - qAlpha(p);
            row[x] = qRgb(qRed(p) + through, qGreen(p) + through, qBlue(p) + through);
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

}  // namespace

ImportPicture ReadImportPicture(const QString& path) {
    // Opened without blocking, so a FIFO or device cannot freeze the window.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {{}, QStringLiteral("The file cannot be opened: %1").arg(qt_error_string(errno))};
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return {{}, kCannotImport};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return {{}, file.errorString()};
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "gif" && format != "jpeg" && format != "png") {
        return {{}, kCannotImport};
    }
    QSize size = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) size.transpose();
    const qint64 limit = qint64{QImageReader::allocationLimit()} << 20;
    if (limit > 0 && qint64{size.width()} * size.height() * 4 > limit) {
        return {{},
                QStringLiteral("The picture is too large to import (%1 \u00D7 %2 pixels).")
                    .arg(size.width())
                    .arg(size.height())};
    }
    QImage image = reader.read();
    if (image.isNull()) return {{}, reader.errorString()};
    image = OnWhite(std::move(image));
    if (image.isNull()) return {{}, kCannotImport};
    return {std::move(image), {}};
}

std::optional<Canvas> SqueezeImage(const QImage& image, raster::Rect rect) {
    if (image.format() != QImage::Format_RGB32) return std::nullopt;
    const PictureRows rows{
        image.width(), image.height(),
        [&image](int y) { return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)); }};
    return SqueezePicture(rows, rect);
}

}  // namespace gc::ui
