#include "ui/effects/effects_commands.h"

#include <QAction>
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

EffectsCommands::EffectsCommands(QWidget* window, EditPath& edits, Prompter& prompter)
    : QObject(window), window_(window), edits_(edits), prompter_(prompter) {}

QString EffectsCommands::Ask(const QString& prompt, const QString& initial) {
    QString answer;
    if (!prompter_.AskText(window_, prompt, kTitle, initial, answer)) return {};
    return answer;
}

QAction* EffectsCommands::Action(const QString& name) const {
    return window_->findChild<QAction*>(name);
}

void EffectsCommands::ConnectMenu() {
    const auto wire = [this](const QString& name, auto command) {
        if (QAction* item = Action(name)) {
            item->setEnabled(true);
            connect(item, &QAction::triggered, this, command);
        }
    };
    wire("mnuEffects_0", [this] { Resample(); });
    wire("mnuEffects_3", [this] { Invert(); });
    wire("mnuEffects_4", [this] { Earthquake(); });
    wire("mnuEffects_5", [this] { Duotone(); });
    wire("mnuEffects_6", [this] { ReplaceColor(); });
    wire("mnuEffects_8", [this] { Pixelate(); });
    wire("mnuEffects_9", [this] { Shaderect(); });
    for (int i = 0; i < 2; ++i) wire(QStringLiteral("mnuFlip_%1").arg(i), [this, i] { Flip(i); });
    for (int i = 0; i < 4; ++i)
        wire(QStringLiteral("mnuRotate_%1").arg(i), [this, i] { Rotate(i); });
    for (int i = 0; i < 3; ++i)
        wire(QStringLiteral("mnuConvert_%1").arg(i), [this, i] { ConvertTo(i); });
}

void EffectsCommands::Flip(int index) {
    edits_.Apply(kWholeCanvas, UndoStep::Take, [index](Canvas& canvas, const raster::Rect&) {
        index == 0 ? FlipHorizontal(canvas) : FlipVertical(canvas);
    });
}

void EffectsCommands::Rotate(int index) {
    static constexpr int kAngles[] = {90, 270, 180};
    if (index >= 0 && index < 3) {
        const int angle = kAngles[index];
        edits_.Apply(kWholeCanvas, UndoStep::Take,
                     [angle](Canvas& canvas, const raster::Rect&) { RotateFixed(canvas, angle); });
        return;
    }
    if (index != 3) return;
    const Colour background = edits_.editor().RightColour;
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
    const Colour from = edits_.editor().LeftColour;
    const Colour to = edits_.editor().RightColour;
    edits_.ApplyToSelection(UndoStep::Take, [from, to](Canvas& canvas, const raster::Rect& area) {
        gc::ReplaceColor(canvas, area, from, to);
    });
}

void EffectsCommands::ConvertTo(int index) {
    static constexpr int kDepths[] = {1, 4, 8};
    if (index < 0 || index > 2) return;
    const int depth = kDepths[index];
    edits_.Apply(kWholeCanvas, UndoStep::Take,
                 [depth](Canvas& canvas, const raster::Rect&) { gc::ConvertTo(canvas, depth); });
}

void EffectsCommands::Pixelate() {
    const auto size = PixelateBlockSize(Ask("Please enter the intensity :", "2").toStdString());
    if (!size) return;
    const std::int32_t n = *size;
    edits_.Apply(kWholeCanvas, UndoStep::Take, [n](Canvas& canvas, const raster::Rect&) {
        PixelateRect(canvas, kCanvasSide, kCanvasSide, n, canvas);
    });
}

void EffectsCommands::Shaderect() {
    const Colour highlight = QColorToColour(QApplication::palette().color(QPalette::Highlight));
    edits_.ApplyToSelection(UndoStep::Take, [highlight](Canvas& canvas, const raster::Rect& area) {
        ShadeRect(canvas, area.left, area.top, area.Width(), area.Height(), TransparentKey,
                  highlight);
    });
}

void EffectsCommands::Resample() {
    const Selection& selection = edits_.editor().selection;
    std::optional<raster::Rect> source;
    if (selection.HasSelection) source = EffectArea();
    ResampleDialog dialog(edits_.editor().document.canvas, source, window_);
    if (dialog.exec() == QDialog::Accepted) ApplyDialogResult(dialog);
}

raster::Rect EffectsCommands::EffectArea() const {
    return SelectionOrCanvas(edits_.editor().selection).Intersected(kWholeCanvas);
}

void EffectsCommands::Earthquake() {
    EarthquakeDialog dialog(edits_.editor().document.canvas, EffectArea(), window_);
    if (dialog.exec() == QDialog::Accepted) ApplyDialogResult(dialog);
}

void EffectsCommands::Duotone() {
    DuotoneDialog dialog(edits_.editor().document.canvas, EffectArea(), prompter_, window_);
    if (dialog.exec() == QDialog::Accepted) ApplyDialogResult(dialog);
}

void EffectsCommands::ApplyDialogResult(const EffectDialog& dialog) {
    // The selection goes first, so the one repaint below also clears its outline.
    edits_.editor().selection.DestroyMask();
    const Surface result = dialog.Result();
    edits_.Apply(kWholeCanvas, UndoStep::Take,
                 [&result](Canvas& canvas, const raster::Rect&) { canvas = result; });
}

}  // namespace gc::ui
