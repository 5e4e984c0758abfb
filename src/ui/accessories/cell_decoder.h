// Decodes the cells of the Extract window on a thread of its own, so that a
// file whose icons are slow to decode never holds up the window: the rows in
// view first, then every other icon in order. Each cell reaches the window's
// thread through CellReady as soon as it is decoded.
#pragma once

#include <QImage>
#include <QObject>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/resources/icon_source.h"

namespace gc::ui {

// One decoded cell: the picture drawn on the white grid, and the icon as it
// goes onto the Canvas (nothing when no image of it decodes).
struct DecodedCell {
    QImage image;
    std::optional<Canvas> canvas;
};

// The cell of a picture as it is drawn on the white grid: transparent pixels
// let the white through, inverting ones turn it to the inverse of their colour.
QImage CellImage(const Canvas& canvas, const std::vector<std::uint8_t>& inverting = {});

// The cell of icon index of source, decoded where it is called.
DecodedCell DecodeCell(const IconSource& source, int index);

class CellDecoder : public QObject {
    Q_OBJECT
  public:
    explicit CellDecoder(QObject* parent = nullptr);
    ~CellDecoder() override;

    // Decodes the count icons of source from now on, in place of what was
    // being decoded (whose cells no longer arrive).
    void Start(std::shared_ptr<const IconSource> source, int count);
    // Stops; no cell arrives after it returns.
    void Stop();
    // The icons first..last (those in view) are decoded next.
    void Prefer(int first, int last);
    // For tests: while held, nothing is decoded.
    void Hold(bool held);

  signals:
    void CellReady(int index, const gc::ui::DecodedCell& cell);

  private:
    void Run();
    int NextLocked();  // the next index to decode, or -1

    std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<const IconSource> source_;
    std::vector<bool> done_;
    int next_ = 0;  // the first index not yet taken in order
    int preferFirst_ = 0, preferLast_ = -1;
    int generation_ = 0;
    bool held_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace gc::ui

Q_DECLARE_METATYPE(gc::ui::DecodedCell)
