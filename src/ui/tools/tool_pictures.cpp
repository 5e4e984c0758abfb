/*
 * Paints the tool column's pictures from shapes and formulas, with no image files. A tool button's
 * icon holds just a tool number; when Qt wants a picture, ToolIconEngine turns the requested width
 * into a scale and ToolButtonPicture picks the helper that paints it. The cursors reuse several of
 * those helpers, shifted so that the tool's working end meets the hotspot from GridCursorHotspot.
 * Option panels take another path: they are plotted on a core Surface in two fixed colours, which
 * OptionPanelPicture then swaps for the caller's. No picture is kept between calls.
 */
#include "ui/tools/tool_pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <random>

#include "core/raster/surface.h"
#include "core/tools/freehand.h"

namespace gc::ui {

namespace {

const QColor kOutline(20, 20, 20);

// A transparent picture drawn for a screen of scale device pixels per pixel:
// the drawing below is in the picture's own 19 by 19 pixels, and Qt draws it
// with as many device pixels as the screen has.
QPixmap BlankPicture(qreal scale) {
    // The side is rounded to whole device pixels and is at least 1, so a tiny scale still gives a
    // usable pixmap. At scale 1.25, 19 * 1.25 = 23.75 becomes 24.
    const int side = std::max(1, static_cast<int>(std::lround(kToolPictureSide * scale)));
    QPixmap pixmap(side, side);
    // The ratio comes from the rounded side, not from scale, so the logical size stays exactly 19:
    // for 24 device pixels it is 24 / 19, about 1.263, rather than 1.25.
    pixmap.setDevicePixelRatio(static_cast<qreal>(side) / kToolPictureSide);
    // A new QPixmap holds undefined pixels, so it must be cleared before anything is painted on
    // it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The width is in the painter's current units. Helpers that scale the painter pass 1.0 / scale,
// which cancels the scaling and keeps their outlines one picture pixel wide.
QPen OutlinePen(qreal width = 1.0) {
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// All four bounds are inclusive here, unlike those of FillBox. Each side stops one pixel short of
// its end and leaves that corner to the next side, so no pixel is drawn twice.
void DrawDottedRect(QPainter& p, int left, int top, int right, int bottom) {
    // One pixel on, one off, all the way round.
    p.setPen(Qt::NoPen);
    auto dot = [&](int x, int y, bool on) { p.fillRect(x, y, 1, 1, on ? kOutline : Qt::white); };
    // The count runs on through all four sides, so the pattern does not restart at the corners. It
    // closes without two equal neighbours because a rectangle's way round, 2 * (width + height)
    // steps, is even: SelectPicture's takes 14 + 12 + 14 + 12 = 52.
    int n = 0;
    for (int x = left; x < right; ++x) dot(x, top, (n++ % 2) == 0);
    for (int y = top; y < bottom; ++y) dot(right, y, (n++ % 2) == 0);
    for (int x = right; x > left; --x) dot(x, bottom, (n++ % 2) == 0);
    for (int y = bottom; y > top; --y) dot(left, y, (n++ % 2) == 0);
}

// An eraser block seen from above and to the side, its top-left corner at (x, y).
void DrawEraserBlock(QPainter& p, qreal x, qreal y, qreal scale) {
    // The save and restore pair keeps the shift, scale, pen and brush from leaking into whatever
    // the caller paints next. The other object helpers below work the same way.
    p.save();
    p.translate(x, y);
    p.scale(scale, scale);
    QPolygonF top({{0.5, 6.5}, {6.5, 0.5}, {15.5, 0.5}, {9.5, 6.5}});
    QPolygonF front({{0.5, 6.5}, {9.5, 6.5}, {9.5, 12.5}, {0.5, 12.5}});
    QPolygonF side({{9.5, 6.5}, {15.5, 0.5}, {15.5, 6.5}, {9.5, 12.5}});
    p.setPen(OutlinePen(1.0 / scale));
    p.setBrush(QColor(250, 200, 210));
    p.drawPolygon(top);
    p.setBrush(QColor(236, 150, 170));
    p.drawPolygon(front);
    p.setBrush(QColor(200, 110, 135));
    p.drawPolygon(side);
    // The paper sleeve over the back half.
    p.setBrush(QColor(90, 130, 200));
    // The sleeve must come after the pink faces, since it paints over their right-hand parts. Its
    // two polygons share the edge from (5.0, 6.5) to (9.5, 6.5), so the sleeve appears to fold
    // over the block's front edge.
    p.drawPolygon(QPolygonF({{5.0, 6.5}, {11.0, 0.5}, {15.5, 0.5}, {9.5, 6.5}}));
    p.drawPolygon(QPolygonF({{5.0, 6.5}, {9.5, 6.5}, {9.5, 12.5}, {5.0, 12.5}}));
    p.restore();
}

// A paint pot tipped to the left with paint running from its lip; the end of
// the drip is at (0, 14) in the 19-unit design.
void DrawPaintPot(QPainter& p, qreal x, qreal y, qreal scale) {
    p.save();
    p.translate(x, y);
    p.scale(scale, scale);
    p.setPen(OutlinePen(1.0 / scale));
    // Pot body, tilted.
    QPolygonF body({{4.5, 6.0}, {11.0, 0.5}, {18.0, 8.0}, {11.5, 13.5}});
    p.setBrush(QColor(200, 200, 210));
    p.drawPolygon(body);
    // Lip and the paint inside.
    p.setBrush(QColor(30, 90, 220));
    p.drawEllipse(QRectF(3.0, 1.0, 9.5, 6.0).translated(0.5, 2.0));
    // Handle.
    p.setBrush(Qt::NoBrush);
    // QPainter measures arcs in sixteenths of a degree, counter-clockwise from three o'clock,
    // hence the factor 16. The handle runs from the right-hand side over the top, 120 degrees in
    // all.
    p.drawArc(QRectF(9.0, -1.0, 10.0, 10.0), 0 * 16, 120 * 16);
    // The stream of paint down to the drip.
    p.setBrush(QColor(30, 90, 220));
    // Painted last so that the stream covers the rim of the pot where it leaves the lip. Its flat
    // lower end runs from x 0.5 to 2.5 at y 13.5; GridCursorPicture aims the middle of that edge,
    // (1.5, 13.5), at the hotspot.
    QPainterPath drip;
    drip.moveTo(4.5, 6.5);
    drip.cubicTo(1.0, 8.0, 0.5, 10.5, 0.5, 13.5);
    drip.lineTo(2.5, 13.5);
    drip.cubicTo(2.5, 11.0, 3.5, 9.5, 6.0, 8.5);
    drip.closeSubpath();
    p.drawPath(drip);
    p.restore();
}

// A pipette lying from its tip at (0, 13) up to its bulb at the top right.
void DrawPipette(QPainter& p, qreal x, qreal y, qreal scale) {
    // The bulb rises to y -3.5, above the design's origin, so a caller must leave room at the top.
    // ToolButtonPicture passes y = 4.0, which puts the bulb's top at 0.5 and its one-pixel outline
    // just inside the picture.
    p.save();
    p.translate(x, y);
    p.scale(scale, scale);
    p.setPen(OutlinePen(1.0 / scale));
    // Glass tube.
    QPolygonF tube({{0.5, 13.5}, {2.0, 10.0}, {9.0, 3.0}, {11.5, 5.5}, {4.5, 12.5}});
    p.setBrush(QColor(215, 235, 250));
    p.drawPolygon(tube);
    // The liquid in the lower part of the tube.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 220));
    p.drawPolygon(QPolygonF({{1.5, 12.5}, {2.5, 10.5}, {5.0, 8.0}, {6.5, 9.5}, {4.0, 12.0}}));
    // Collar and bulb.
    p.setPen(OutlinePen(1.0 / scale));
    p.setBrush(QColor(70, 70, 80));
    p.drawPolygon(QPolygonF({{8.0, 2.0}, {10.0, 0.0}, {14.0, 4.0}, {12.0, 6.0}}));
    p.setBrush(QColor(220, 60, 50));
    p.drawEllipse(QRectF(10.5, -3.5, 7.0, 7.0));
    p.restore();
}

// A pencil from its point at (0, 15) to its end at the top right.
void DrawPencil(QPainter& p, qreal x, qreal y, qreal scale) {
    // The eraser end reaches up to y -1.0, so callers place the design at least that far down,
    // plus half a pen width.
    p.save();
    p.translate(x, y);
    p.scale(scale, scale);
    p.setPen(OutlinePen(1.0 / scale));
    // Body.
    p.setBrush(QColor(250, 200, 40));
    p.drawPolygon(QPolygonF({{3.5, 9.0}, {12.0, 0.5}, {15.0, 3.5}, {6.5, 12.0}}));
    // Eraser end.
    p.setBrush(QColor(235, 130, 150));
    p.drawPolygon(QPolygonF({{12.0, 0.5}, {13.5, -1.0}, {16.5, 2.0}, {15.0, 3.5}}));
    // Sharpened wood and lead.
    p.setBrush(QColor(240, 210, 160));
    p.drawPolygon(QPolygonF({{3.5, 9.0}, {6.5, 12.0}, {0.5, 14.5}}));
    p.setBrush(kOutline);
    // The lead goes over the wood and shares its point at (0.5, 14.5). GridCursorPicture relies on
    // those coordinates to put the point on the hotspot, so moving the point here means changing
    // the offsets there.
    p.drawPolygon(QPolygonF({{1.5, 12.0}, {2.8, 13.3}, {0.5, 14.5}}));
    p.restore();
}

// A paint brush from the tip of its bristles at (0, 15) up to the handle.
void DrawBrush(QPainter& p, qreal x, qreal y, qreal scale) {
    p.save();
    p.translate(x, y);
    p.scale(scale, scale);
    p.setPen(OutlinePen(1.0 / scale));
    // Handle.
    p.setBrush(QColor(170, 100, 50));
    p.drawPolygon(QPolygonF({{7.5, 6.0}, {14.0, -0.5}, {16.0, 1.5}, {9.5, 8.0}}));
    // Ferrule.
    p.setBrush(QColor(190, 190, 200));
    p.drawPolygon(QPolygonF({{5.0, 7.0}, {7.5, 4.5}, {11.0, 8.0}, {8.5, 10.5}}));
    // Bristles with paint.
    QPainterPath bristles;
    // The bristles meet in a point at (0.5, 14.5), the spot that GridCursorPicture places on the
    // hotspot. The straight closing edge lies along the ferrule's lower side, from (8.5, 10.5)
    // back to (5.0, 7.0).
    bristles.moveTo(5.0, 7.0);
    bristles.cubicTo(2.5, 8.5, 1.0, 11.5, 0.5, 14.5);
    bristles.cubicTo(3.5, 14.0, 6.5, 12.5, 8.5, 10.5);
    bristles.closeSubpath();
    p.setBrush(QColor(40, 110, 220));
    p.drawPath(bristles);
    p.restore();
}

// A spray can whose nozzle sprays from (0, 0) of the design; the can stands
// below and to the right.
void DrawSprayCan(QPainter& p, qreal x, qreal y, qreal scale, bool withMist) {
    // The extra withMist parameter gives this helper a different signature from the other object
    // helpers, so it cannot be passed to DrawnPicture and its callers set up their own painter.
    p.save();
    p.translate(x, y);
    p.scale(scale, scale);
    p.setPen(OutlinePen(1.0 / scale));
    // Body.
    p.setBrush(QColor(210, 60, 60));
    p.drawRoundedRect(QRectF(5.5, 6.5, 8.0, 11.0), 1.5, 1.5);
    // Label band.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 10.5, 8.0, 3.0));
    // Shoulder, cap and nozzle.
    p.setBrush(QColor(180, 180, 190));
    p.drawPolygon(QPolygonF({{5.5, 6.5}, {7.5, 4.0}, {11.5, 4.0}, {13.5, 6.5}}));
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(QRectF(8.0, 1.5, 3.0, 2.5));
    p.drawRect(QRectF(5.0, 1.5, 3.0, 1.5));
    if (withMist) {
        // Crisp single-pixel droplets in front of the nozzle.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 30, 30));
        const QPointF mist[] = {{2.0, 0.0}, {0.0, 2.0}, {3.0, 3.0}, {1.0, 5.0}, {-1.0, 0.0}};
        for (const QPointF& dot : mist) p.drawRect(QRectF(dot, QSizeF(1.0, 1.0)));
    }
    // Besides the position and scale, this brings back the antialiasing that the mist turned off.
    p.restore();
}

QPixmap SelectPicture(qreal dpr) {
    QPixmap pixmap = BlankPicture(dpr);
    QPainter p(&pixmap);
    // No antialiasing is set, so each dot fills its pixel squarely. The bounds cover columns 2 to
    // 16 and rows 3 to 15.
    DrawDottedRect(p, 2, 3, 16, 15);
    return pixmap;
}

QPixmap TextPicture(qreal dpr) {
    QPixmap pixmap = BlankPicture(dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    // A bold letter A with a cut-out counter and serifs.
    QPainterPath letter;
    letter.moveTo(8.0, 2.0);
    letter.lineTo(11.0, 2.0);
    letter.lineTo(16.0, 16.0);
    letter.lineTo(12.8, 16.0);
    letter.lineTo(11.6, 12.5);
    letter.lineTo(7.4, 12.5);
    letter.lineTo(6.2, 16.0);
    letter.lineTo(3.0, 16.0);
    letter.closeSubpath();
    QPainterPath counter;
    counter.moveTo(9.5, 5.8);
    counter.lineTo(11.0, 10.3);
    counter.lineTo(8.0, 10.3);
    counter.closeSubpath();
    // Subtracting the counter leaves a real hole, through which the button's own background shows;
    // painting the counter in a fixed colour would only match one background.
    p.drawPath(letter.subtracted(counter));
    // The serifs start at y 15, one unit above the feet of the letter at 16, so they overlap the
    // legs and leave no seam.
    p.fillRect(QRectF(2.0, 15.0, 6.0, 1.5), kOutline);
    p.fillRect(QRectF(11.0, 15.0, 6.0, 1.5), kOutline);
    return pixmap;
}

QPixmap ShapePicture(int tool, qreal dpr) {
    QPixmap pixmap = BlankPicture(dpr);
    QPainter p(&pixmap);
    // The rectangle of tool 9 lies on whole pixels, where smoothing would blur its straight edges
    // into grey; the slanted and curved shapes need the smoothing.
    p.setRenderHint(QPainter::Antialiasing, tool != 9);
    p.setPen(QPen(kOutline, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (tool) {
        case 8:
            p.drawLine(QPointF(2.5, 16.0), QPointF(16.5, 3.0));
            break;
        case 9:
            p.setPen(QPen(kOutline, 1));
            // Two nested one-pixel frames make one crisp frame two pixels thick: the outer covers
            // columns 2 to 16 and rows 4 to 15, the inner columns 3 to 15 and rows 5 to 14.
            p.drawRect(2, 4, 14, 11);
            p.drawRect(3, 5, 12, 9);
            break;
        case 10:
            p.drawEllipse(QRectF(1.5, 4.0, 16.0, 11.0));
            break;
        // Tool 11 lands here, and so does any number that neither this switch nor
        // ToolButtonPicture names.
        default:
            p.drawRoundedRect(QRectF(2.0, 4.0, 15.0, 11.0), 4.0, 4.0);
            break;
    }
    return pixmap;
}

// Gives an object helper a blank, smoothed picture to paint on. The helper is passed as a plain
// function pointer, so it must take exactly a painter, a position and a scale.
QPixmap DrawnPicture(void (*draw)(QPainter&, qreal, qreal, qreal), qreal x, qreal y, qreal scale,
                     qreal dpr) {
    QPixmap pixmap = BlankPicture(dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, x, y, scale);
    return pixmap;
}

// Two-colour panel pictures are drawn on a core Surface: ink is 0, the
// background 0xFFFFFF, so the brush panel shows the very stamps the brush paints.
constexpr raster::Colour kInk = 0x000000;
// The exact value matters little as long as it differs from kInk: OptionPanelPicture treats
// everything that is not ink as background.
constexpr raster::Colour kPaper = 0xFFFFFF;

// right and bottom are exclusive, so a box is right - left pixels wide, and an empty or reversed
// range draws nothing.
void FillBox(raster::Surface& s, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) s.SetPixel(x, y, kInk);
}

void EraserPanel(raster::Surface& s) {
    // Rows of 16: squares of side 3, 5, 7 and 9 grow like the eraser.
    for (int k = 0; k < 4; ++k) {
        int side = 2 * k + 3;
        int left = (kOptionPanelWidth - side) / 2;
        // Halves are rounded down. The first square, of side 3, starts at row 13 / 2 = 6 and fills
        // rows 6 to 8; the last, of side 9, starts at 48 + 3 = 51 and fills rows 51 to 59.
        int top = 16 * k + (16 - side) / 2;
        FillBox(s, left, top, left + side, top + side);
    }
}

void BrushPanel(raster::Surface& s) {
    for (int shape = 0; shape < 12; ++shape) {
        // Stamps run left to right, then down, three to a row: shape 7 falls in column 1 of row 2.
        int col = shape % 3;
        int row = shape / 3;
        // Multiplying before dividing spreads the remainder over the columns when the width is not
        // a multiple of 3, instead of losing a fraction in each column.
        int cx = col * kOptionPanelWidth / 3 + 6;
        int cy = row * kOptionPanelHeight / 4 + 8;
        DrawBrushStamp(s, shape, cx, cy, kInk);
    }
}

// The fixed seed makes the cloud come out the same on every call, so a panel does not flicker
// between repaints. points is an upper limit on the dots seen, since two may round to the same
// pixel.
void SprayCloud(raster::Surface& s, int cx, int cy, double radius, int points, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < points; ++i) {
        double angle = unit(random) * 6.283185307179586;
        // The square root spreads the dots evenly over the disc, because area grows with the
        // square of the radius. A draw of 0.25 gives half the radius, and the disc inside it is a
        // quarter of the whole; without the root the dots would crowd at the centre.
        double d = std::sqrt(unit(random)) * radius;
        s.SetPixel(static_cast<int>(std::lround(cx + d * std::cos(angle))),
                   static_cast<int>(std::lround(cy + d * std::sin(angle))), kInk);
    }
}

// The centres and radii keep the clouds apart: the first ends at x 13.5 and the second begins at
// 22, while the third begins at y 35.5, below both. Changing a seed or a count changes the
// pattern.
void SprayPanel(raster::Surface& s) {
    SprayCloud(s, 9, 16, 4.5, 18, 7);
    SprayCloud(s, 29, 15, 7.0, 34, 11);
    SprayCloud(s, 19, 48, 12.5, 90, 5);
}

void LinePanel(raster::Surface& s) {
    // Bars of height 1 to 5, each centred in its fifth of the panel.
    for (int k = 0; k < 5; ++k) {
        int centre = static_cast<int>((k + 0.5) * kOptionPanelHeight / 5.0);
        // Odd heights sit evenly about the centre row; even heights, where k is odd, get their
        // spare row above it. For k = 3 the top is centre - 1 - 1, so the four rows run from
        // centre - 2 to centre + 1.
        int top = centre - k / 2 - (k % 2 == 1 ? 1 : 0);
        FillBox(s, 5, top, kOptionPanelWidth - 5, top + k + 1);
    }
}

// Draws three samples from top to bottom: an outline alone, an outline round a filled inside, and
// a filled area without an outline.
void FillStylePanel(raster::Surface& s) {
    const int rowHeight = kOptionPanelHeight / 3;
    for (int k = 0; k < 3; ++k) {
        int left = 6;
        int right = kOptionPanelWidth - 6;
        int top = k * kOptionPanelHeight / 3 + 4;
        // Taking 8 off the row height leaves a margin of 4 above and 4 below each sample.
        int bottom = top + rowHeight - 8;
        if (k > 0) {
            // The fill is a checkerboard of ink and paper, which stands for a second tone in a
            // picture that has only two colours.
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    if ((x + y) % 2 == 0) s.SetPixel(x, y, kInk);
        }
        // The frame follows the fill so that its edges come out solid instead of chequered.
        if (k < 2) {
            FillBox(s, left, top, right, top + 1);
            FillBox(s, left, bottom - 1, right, bottom);
            FillBox(s, left, top, left + 1, bottom);
            FillBox(s, right - 1, top, right, bottom);
        }
    }
}

QImage BlankCursor() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void CrosshairCursor(QImage& image) {
    // Hotspot 15,16: a thin cross with a white rim and an open centre.
    QPainter p(&image);
    // These are fixed numbers, while most other cursors are placed from GridCursorHotspot. If the
    // hotspot there changes, these must change with it.
    const int hx = 15;
    const int hy = 16;
    auto bar = [&](int x, int y, int w, int h) {
        // Lays a white box one pixel larger on every side under an arm, so the cross stays visible
        // on dark pixels as well.
        p.fillRect(x - 1, y - 1, w + 2, h + 2, Qt::white);
    };
    bar(hx, hy - 10, 1, 8);
    bar(hx, hy + 3, 1, 8);
    bar(hx - 10, hy, 8, 1);
    bar(hx + 3, hy, 8, 1);
    // The upper arm covers rows 6 to 13 and its rim ends at row 14; the lower rim starts at row
    // 18. Rows 15 to 17 stay clear between them, apart from the single black pixel on the hotspot.
    p.fillRect(hx, hy - 10, 1, 8, Qt::black);
    p.fillRect(hx, hy + 3, 1, 8, Qt::black);
    p.fillRect(hx - 10, hy, 8, 1, Qt::black);
    p.fillRect(hx + 3, hy, 8, 1, Qt::black);
    p.fillRect(hx, hy, 1, 1, Qt::black);
}

void MoveCursor(QImage& image) {
    // Four arrowheads round the hotspot 16,16.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // The middle of pixel 16, so the arrows are symmetrical about the hotspot pixel. The tips lie
    // 14 units out, at 2.5 and 30.5, which leaves room for the outline within 32 pixels.
    const qreal c = 16.5;
    auto head = [&](qreal angleDeg) {
        QTransform t;
        t.translate(c, c);
        t.rotate(angleDeg);
        QPolygonF poly({{-1.5, -3.0},
                        {-1.5, -8.0},
                        {-4.5, -8.0},
                        {0.0, -14.0},
                        {4.5, -8.0},
                        {1.5, -8.0},
                        {1.5, -3.0}});
        arrow.addPolygon(t.map(poly));
        arrow.closeSubpath();
    };
    for (int i = 0; i < 4; ++i) head(90.0 * i);
    // The two bars join the inner ends of the four shafts, which stop 3 units from the centre.
    arrow.addRect(QRectF(c - 3.0, c - 1.5, 6.0, 3.0));
    arrow.addRect(QRectF(c - 1.5, c - 3.0, 3.0, 6.0));
    // Merges the heads and bars into one outline; otherwise the pen would also trace the edges
    // where they overlap, in the middle of the cursor.
    arrow = arrow.simplified();
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

}  // namespace

QPixmap ToolButtonPicture(int tool, qreal dpr) {
    switch (tool) {
        case 0:
            return SelectPicture(dpr);
        case 1:
            return DrawnPicture(DrawEraserBlock, 1.5, 3.0, 1.0, dpr);
        case 2:
            return DrawnPicture(DrawPaintPot, 0.5, 2.0, 1.0, dpr);
        case 3:
            return DrawnPicture(DrawPipette, 1.0, 4.0, 1.0, dpr);
        case 4:
            return DrawnPicture(DrawPencil, 1.0, 2.0, 1.0, dpr);
        case 5:
            return DrawnPicture(DrawBrush, 1.0, 2.0, 1.0, dpr);
        // Done by hand because DrawSprayCan does not fit DrawnPicture.
        case 6: {
            QPixmap pixmap = BlankPicture(dpr);
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            DrawSprayCan(p, 2.5, 1.0, 1.0, true);
            return pixmap;
        }
        case 7:
            return TextPicture(dpr);
        default:
            return ShapePicture(tool, dpr);
    }
}

namespace {

// Draws a tool button's picture afresh for each scale it is asked for, so
// that it is sharp on any screen.
class ToolIconEngine : public QIconEngine {
  public:
    explicit ToolIconEngine(int tool) : tool_(tool) {}
    // QIcon calls this when a shared icon has to be given its own engine. The tool number is all
    // the state there is to copy.
    QIconEngine* clone() const override { return new ToolIconEngine(tool_); }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // size is in device pixels, as QIcon asks for it.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) override {
        // Only the width counts, as the pictures are square; a width of 38 gives scale 2. The
        // floor of 1 keeps an empty size from giving a zero scale. The ratio passed as the last
        // argument is ignored, because size already includes it.
        const qreal scale = static_cast<qreal>(std::max(size.width(), 1)) / kToolPictureSide;
        QPixmap picture = ToolButtonPicture(tool_, scale);
        if (mode == QIcon::Disabled) {
            QImage faded = picture.toImage();
            for (int y = 0; y < faded.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(faded.scanLine(y));
                for (int x = 0; x < faded.width(); ++x) {
                    const int grey = qGray(row[x]);
                    row[x] = qRgba(grey, grey, grey, qAlpha(row[x]) / 2);
                }
            }
            picture = QPixmap::fromImage(faded);
            picture.setDevicePixelRatio(scale);
        }
        return picture;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // The size is converted to device pixels first: a 19-pixel rect on a screen of ratio 2
        // asks for 38, and the picture comes back with ratio 2, so it again covers 19 logical
        // pixels.
        const QPixmap picture = scaledPixmap(rect.size() * dpr, mode, state, dpr);
        painter->drawPixmap(rect.topLeft(), picture);
    }

  private:
    int tool_;
};

}  // namespace

// The QIcon takes ownership of the engine and deletes it.
QIcon ToolButtonIcon(int tool) { return QIcon(new ToolIconEngine(tool)); }

QImage OptionPanelPicture(OptionPanel panel, QColor background, QColor ink) {
    raster::Surface s(kOptionPanelWidth, kOptionPanelHeight);
    s.Fill(kPaper);
    switch (panel) {
        case OptionPanel::picTool1:
            EraserPanel(s);
            break;
        case OptionPanel::picTool5:
            BrushPanel(s);
            break;
        case OptionPanel::picTool6:
            SprayPanel(s);
            break;
        case OptionPanel::picTool8:
            LinePanel(s);
            break;
        case OptionPanel::picTool9:
            FillStylePanel(s);
            break;
        // A panel of None stays blank and comes out entirely in the background colour.
        case OptionPanel::None:
            break;
    }
    // This format has no transparency, so an alpha value in either colour is dropped.
    QImage image(kOptionPanelWidth, kOptionPanelHeight, QImage::Format_RGB32);
    for (int y = 0; y < kOptionPanelHeight; ++y)
        for (int x = 0; x < kOptionPanelWidth; ++x)
            image.setPixelColor(x, y, s.GetPixel(x, y) == kInk ? ink : background);
    return image;
}

// Each object branch opens its own painter, because MoveCursor and CrosshairCursor open one too
// and an image can have only one active painter at a time.
QImage GridCursorPicture(int cursorIndex) {
    QImage image = BlankCursor();
    const CursorHotspot hot = GridCursorHotspot(cursorIndex);
    switch (cursorIndex) {
        case kCursorEraser: {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // The block's origin is the hotspot itself, so the eraser hangs down and to the right
            // of it.
            DrawEraserBlock(p, hot.x, hot.y, 1.0);
            break;
        }
        case kCursorPaintPot: {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // Subtracts the middle of the drip's lower end, (1.5, 13.5), so that the paint appears
            // to fall on the hotspot.
            DrawPaintPot(p, hot.x - 1.5, hot.y - 13.5, 1.0);
            break;
        }
        case kCursorPipette: {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // The tip is at (0.5, 13.5) in the design, and the offsets are scaled by the same 0.8
            // as the drawing. The added 0.5 leaves the tip half a pixel below the hotspot's y.
            DrawPipette(p, hot.x - 0.5 * 0.8, hot.y - 13.5 * 0.8 + 0.5, 0.8);
            break;
        }
        case kCursorPencil: {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // Cancels the point's design position, (0.5, 14.5). The eraser end then lies 15.5
            // above the hotspot, so a much smaller hot.y would cut it off at the image's top edge.
            DrawPencil(p, hot.x - 0.5, hot.y - 14.5, 1.0);
            break;
        }
        case kCursorBrush: {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            DrawBrush(p, hot.x - 0.5, hot.y - 14.5, 1.0);
            break;
        }
        case kCursorSpray: {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // The hotspot falls at the left of the mist, with the nozzle starting 5 units to its
            // right.
            DrawSprayCan(p, hot.x, hot.y - 1.25, 1.0, true);
            break;
        }
        case kCursorMove:
            MoveCursor(image);
            break;
        // Any index without a case of its own gets the cross.
        default:
            CrosshairCursor(image);
            break;
    }
    return image;
}

QCursor GridCursorShape(int cursorIndex) {
    const CursorHotspot hot = GridCursorHotspot(cursorIndex);
    // Uses the same GridCursorHotspot value that placed the drawing, so the pixel that acts is the
    // one the picture points at.
    return QCursor(QPixmap::fromImage(GridCursorPicture(cursorIndex)), hot.x, hot.y);
}

}  // namespace gc::ui
