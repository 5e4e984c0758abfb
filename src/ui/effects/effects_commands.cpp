/*
 * Turns menu commands into change functions for the edit path. Rotation by a typed angle and
 * pixelation ask for a number first and stop if it is unusable. The dialog commands wait for a
 * modal dialog and, on OK, put its finished picture in place of the canvas. Inversion, colour
 * replacement and shading work on the selection when there is one, while flips, rotations, depth
 * conversion and pixelation take the whole image.
 */
#include "ui/effects/effects_commands.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "core/effects/rotation.h"
#include "core/effects/simple_effects.h"
#include "ui/edit/edit_path.h"
#include "ui/effects/duotone_dialog.h"
#include "ui/effects/earthquake_dialog.h"
#include "ui/effects/resample_dialog.h"
#include "ui/platform/prompter.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

namespace {

const QString kTitle = QStringLiteral("Glyphcrafter");

}  // namespace

EffectsCommands::EffectsCommands(QWidget* window, EditPath& edits, const Document& document,
                                 Selection& selection, const DrawingColours& colours,
                                 Prompter& prompter)
    : QObject(window),
      window_(window),
      edits_(edits),
      document_(document),
      selection_(selection),
      colours_(colours),
      prompter_(prompter) {}

QString EffectsCommands::Ask(const QString& prompt, const QString& initial) {
    QString answer;
    if (!prompter_.AskText(window_, prompt, kTitle, initial, answer)) return {};
    return answer;
}

void EffectsCommands::Flip(int index) {
    edits_.Apply(kWholeCanvas, UndoStep::Take, [index](Canvas& canvas, const raster::Rect&) {
        index == 0 ? FlipHorizontal(canvas) : FlipVertical(canvas);
    });
}

void EffectsCommands::Rotate(int index) {
    // Indexed by menu position: index 1 gives 270 degrees clockwise, which is the menu's 90
    // degrees counter-clockwise.
    static constexpr int kAngles[] = {90, 270, 180};
    if (index >= 0 && index < 3) {
        const int angle = kAngles[index];
        edits_.Apply(kWholeCanvas, UndoStep::Take,
                     [angle](Canvas& canvas, const raster::Rect&) { RotateFixed(canvas, angle); });
        return;
    }
    // Index 3 goes on to the typed angle; any other index left at this point does nothing.
    if (index != 3) return;
    const Colour background = colours_.RightColour;
    // Only a usable angle takes the undo snapshot, so a cancelled prompt keeps
    // the previous undo step.
    const auto angle =
        CustomAngle(Ask("Enter an angle to rotate with (degrees) :", "0").toStdString());
    if (!angle) return;
    edits_.Apply(kWholeCanvas, UndoStep::Take,
                 [angle, background](Canvas& canvas, const raster::Rect&) {
                     RotateByAngle(canvas, *angle, background);
                 });
}

void EffectsCommands::Invert() {
    edits_.ApplyToSelection(UndoStep::Take, [](Canvas& canvas, const raster::Rect& area) {
        InvertColours(canvas, area);
    });
}

void EffectsCommands::ReplaceColor() {
    // The left colour is the one looked for, the right one takes its place. Both are copied, so
    // the change function does not refer back to the drawing colours.
    const Colour from = colours_.LeftColour;
    const Colour to = colours_.RightColour;
    edits_.ApplyToSelection(UndoStep::Take, [from, to](Canvas& canvas, const raster::Rect& area) {
        // Without the gc:: prefix the name would find this member function instead of the core's.
        gc::ReplaceColor(canvas, area, from, to);
    });
}

void EffectsCommands::ConvertTo(int index) {
    static constexpr int kDepths[] = {1, 4, 8};
    // An index outside 0 to 2 would read past the table.
    if (index < 0 || index > 2) return;
    const int depth = kDepths[index];
    edits_.Apply(kWholeCanvas, UndoStep::Take,
                 [depth](Canvas& canvas, const raster::Rect&) { gc::ConvertTo(canvas, depth); });
}

void EffectsCommands::Pixelate() {
    const auto size = PixelateBlockSize(Ask("Please enter the intensity :", "2").toStdString());
    // An unusable size ends before Apply, so no undo step is taken.
    if (!size) return;
    const std::int32_t n = *size;
    edits_.Apply(kWholeCanvas, UndoStep::Take, [n](Canvas& canvas, const raster::Rect&) {
        PixelateRect(canvas, kCanvasSide, kCanvasSide, n, canvas);
    });
}

void EffectsCommands::Shaderect() {
    // The colour comes from the application's current palette, so the result can differ from one
    // desktop theme to another.
    const Colour highlight = QColorToColour(QApplication::palette().color(QPalette::Highlight));
    edits_.ApplyToSelection(UndoStep::Take, [highlight](Canvas& canvas, const raster::Rect& area) {
        ShadeRect(canvas, area.left, area.top, area.Width(), area.Height(), TransparentKey,
                  highlight);
    });
}

void EffectsCommands::Resample() {
    const Selection& selection = selection_;
    std::optional<raster::Rect> source;
    // The source stays empty without a selection, because the dialog then keeps its default texts
    // instead of filling the boxes from an area.
    if (selection.HasSelection) source = EffectArea();
    ResampleDialog dialog(document_.canvas, source, window_);
    if (dialog.exec() == QDialog::Accepted) ApplyDialogResult(dialog);
}

raster::Rect EffectsCommands::EffectArea() const {
    // The intersection trims off whatever part of a selection lies outside the image.
    return SelectionOrCanvas(selection_).Intersected(kWholeCanvas);
}

void EffectsCommands::Earthquake() {
    EarthquakeDialog dialog(document_.canvas, EffectArea(), window_);
    if (dialog.exec() == QDialog::Accepted) ApplyDialogResult(dialog);
}

void EffectsCommands::Duotone() {
    DuotoneDialog dialog(document_.canvas, EffectArea(), prompter_, window_);
    if (dialog.exec() == QDialog::Accepted) ApplyDialogResult(dialog);
}

void EffectsCommands::ApplyDialogResult(const EffectDialog& dialog) {
    // The selection goes first, so the one repaint below also clears its outline.
    selection_.DestroyMask();
    const raster::Surface result = dialog.Result();
    // The dialog computed its picture from the whole canvas, so it replaces the canvas as a whole
    // and not only the selected area.
    edits_.Apply(kWholeCanvas, UndoStep::Take,
                 [&result](Canvas& canvas, const raster::Rect&) { canvas = result; });
}

}  // namespace gc::ui
