#include "ui/file/picture_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "core/effects/picture_squeeze.h"

namespace gc::ui {

namespace {

const QString kCannotImport = QStringLiteral("This kind of picture cannot be imported.");

QImage OnWhite(const QImage& image) {
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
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
    return {OnWhite(image), {}};
}

std::optional<Canvas> SqueezeImage(const QImage& image, raster::Rect rect) {
    if (image.format() != QImage::Format_RGB32) return std::nullopt;
    const PictureRows rows{
        image.width(), image.height(),
        [&image](int y) { return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)); }};
    return SqueezePicture(rows, rect);
}

}  // namespace gc::ui
