/*
 * Turns icons into grid cells, either directly through DecodeCell or one by one on a worker
 * thread. Start, Prefer and Hold change the shared state under mutex_ and wake Run, which claims
 * an index, decodes it unlocked and posts the cell to the object's own thread. Each Start raises
 * generation_, and a posted cell with an older number is dropped.
 */
#include "ui/accessories/cell_decoder.h"

#include <QMetaObject>

#include "ui/platform/surface_image.h"

namespace gc::ui {

QImage CellImage(const Canvas& canvas, const std::vector<std::uint8_t>& inverting) {
    QImage image = SurfaceToImage(canvas);
    for (int y = 0; y < image.height(); ++y) {
        // Rows are written as 32-bit pixels, so SurfaceToImage must return such a format.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const Colour c = canvas.GetPixel(x, y);
            const std::size_t i = static_cast<std::size_t>(y) * image.width() + x;
            // Tested before transparency, so an inverting pixel that holds TransparentKey comes
            // out white through the inverse. A list that is empty or too short marks nothing.
            if (i < inverting.size() && inverting[i]) {
                const Colour inverse = 0xFFFFFF & ~(c ^ TransparentKey);
                row[x] =
                    qRgb(raster::RedOf(inverse), raster::GreenOf(inverse), raster::BlueOf(inverse));
            } else if (c == TransparentKey) {
                row[x] = qRgb(255, 255, 255);
            }
        }
    }
    return image;
}

DecodedCell DecodeCell(const IconSource& source, int index) {
    auto picture = source.Picture(index);
    if (!picture) return {};
    // The image is drawn first because the canvas is moved out on the next line.
    QImage image = CellImage(picture->canvas, picture->inverting);
    return {std::move(image), std::move(picture->canvas)};
}

CellDecoder::CellDecoder(QObject* parent) : QObject(parent) {
    qRegisterMetaType<DecodedCell>();
    // Started last, when the members Run uses are initialised.
    thread_ = std::thread([this] { Run(); });
}

CellDecoder::~CellDecoder() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        source_.reset();
    }
    wake_.notify_all();
    // Waits for a decode in progress to finish.
    thread_.join();
}

void CellDecoder::Start(std::shared_ptr<const IconSource> source, int count) {
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        source_ = std::move(source);
        done_.assign(static_cast<std::size_t>(std::max(0, count)), false);
        next_ = 0;
        preferFirst_ = 0;
        // An empty range: nothing is preferred yet.
        preferLast_ = -1;
    }
    wake_.notify_all();
}

void CellDecoder::Stop() { Start(nullptr, 0); }

void CellDecoder::Prefer(int first, int last) {
    {
        std::lock_guard lock(mutex_);
        preferFirst_ = first;
        preferLast_ = last;
    }
    wake_.notify_all();
}

void CellDecoder::Hold(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    wake_.notify_all();
}

// Call with mutex_ held. With 10 icons and 6..11 preferred it offers 6 to 9, then goes on from 0.
int CellDecoder::NextLocked() {
    const int count = static_cast<int>(done_.size());
    for (int i = std::max(0, preferFirst_); i <= std::min(preferLast_, count - 1); ++i) {
        if (!done_[static_cast<std::size_t>(i)]) return i;
    }
    while (next_ < count && done_[static_cast<std::size_t>(next_)]) ++next_;
    return next_ < count ? next_ : -1;
}

void CellDecoder::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || (!held_ && source_ && NextLocked() >= 0); });
        if (quit_) return;
        const int index = NextLocked();
        // Claimed before unlocking, so the index is not handed out twice.
        done_[static_cast<std::size_t>(index)] = true;
        // This share keeps the source alive if Start replaces it during the decode.
        const auto source = source_;
        const int generation = generation_;
        lock.unlock();
        DecodedCell cell = DecodeCell(*source, index);
        // Delivered on the window's thread, unless a newer file took over.
        QMetaObject::invokeMethod(
            this,
            [this, generation, index, cell = std::move(cell)] {
                bool current;
                {
                    std::lock_guard check(mutex_);
                    current = generation == generation_;
                }
                if (current) emit CellReady(index, cell);
            },
            Qt::QueuedConnection);
        lock.lock();
    }
}

}  // namespace gc::ui
