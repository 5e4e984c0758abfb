// The colour strip picColors: the left and right swatches in Picture2, the 21
// colour wells, the "Transparent:" label, the colour chart thumbnail that opens
// the chart pop-up, and the strip's white highlight along its top.
#pragma once

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <array>
#include <span>

#include "core/canvas/editor.h"
#include "core/colours/colours.h"
#include "ui/colours/colour_chart.h"

class QPainter;

namespace gc::ui {

class Prompter;

// A picture box with a sunken border whose background is its colour.
class ColourBox : public QFrame {
    Q_OBJECT
  public:
    ColourBox(const QString& name, raster::Colour colour, QWidget* parent);
    raster::Colour Colour() const { return colour_; }
    void SetColour(raster::Colour colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    raster::Colour colour_;
};

// A colour well: the release of the left or right button picks its colour,
// a double-click asks to redefine it.
class ColourWell : public ColourBox {
    Q_OBJECT
  public:
    ColourWell(int index, raster::Colour colour, QWidget* parent);

  signals:
    void Released(int index, Qt::MouseButton button);
    void DoubleClicked(int index);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    int index_;
};

// The reduced copy of the colour chart; any pointer movement over it opens the
// chart pop-up.
class ChartThumbnail : public QFrame {
    Q_OBJECT
  public:
    ChartThumbnail(const QImage& picture, QWidget* parent);

  signals:
    void Hovered();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
};

class ColourStrip : public QObject {
    Q_OBJECT
  public:
    // Builds the strip's controls inside picColors. owner is the main window
    // (owner of the colour dialog, which prompter shows, and where the focus
    // returns after the chart pop-up).
    ColourStrip(QWidget* picColors, Editor& editor, Prompter& prompter, QWidget* owner);

    // The start-up colours of wells 0 to 15 and 20 from the 16-entry table;
    // wells 16 to 19 keep their design colours.
    void FillWells(std::span<const std::uint8_t, 64> standardPalette16);

    // The swatches show Editor::LeftColour and RightColour.
    void RefreshSwatches();

    ColourChartPopup* Popup() const { return popup_; }
    // Opens the chart pop-up over the thumbnail unless it is open already.
    void OpenChart();

    // The white lines along the strip's top, from two pixels left of the tool
    // column's right edge (drawn by the strip's paint event).
    static void PaintHighlight(QPainter& painter, int stripWidth, int leftColumnWidth);

  signals:
    // A well or the chart changed a drawing colour.
    void coloursChanged();
    // The chart pop-up closed: the keyboard focus may go back to the window.
    void chartClosed();

  private:
    void WellReleased(int index, Qt::MouseButton button);
    void WellDoubleClicked(int index);

    QWidget* picColors_;
    Editor& editor_;
    Prompter& prompter_;
    QWidget* owner_;
    QWidget* picture2_ = nullptr;
    ColourBox* picLeftButton_ = nullptr;
    ColourBox* picRightButton_ = nullptr;
    std::array<ColourWell*, kWellCount> wells_{};
    ChartThumbnail* thumbnail_ = nullptr;
    raster::Surface chart_;  // drawn on the first OpenChart; the pop-ups refer to it
    QPointer<ColourChartPopup> popup_;
};

}  // namespace gc::ui
