// The undo history and the one-step undo beside it, as sequences of editing
// steps with the picture, Modified and the Undo and Redo states after each.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/canvas/edit.h"
#include "core/effects/simple_effects.h"
#include "core/tools/selection_edits.h"
#include "tools_fixture.h"

namespace gc {
namespace {

using raster::Rect;
using test::kBlack;
using test::kRed;
using test::kWhite;

// One step: what the user does, then what the document shows. picture names
// the picture: a name seen before must give the same picture, a new name a
// picture unlike every one named so far. flags holds M when Modified is set, U
// when Undo is available and R when Redo is. file, when given, is
// CurrentFileName.
struct Step {
    std::string action;
    std::string picture;
    std::string flags;
    const char* file = nullptr;
};

// The steps share one document, so each expectation depends on the steps before it. The name shows
// up only in failure messages.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// Do carries out a step through the tools or the document functions, and Run checks what the step
// left behind. Run compares pictures only with each other, so a test that needs a particular
// picture must build it and compare it itself.
class HistoryTest : public test::ToolsFixture<4> {
  protected:
    HistoryTest() { editor.document.CurrentFileName = "first.ico"; }

    // Press and release fall on the same cell with no move between them, which makes one complete
    // stroke. The tool stays chosen afterwards.
    void Click(ToolKind tool, int cx, int cy, unsigned button = kButtonLeft) {
        editor.options.CurrentTool = tool;
        tools.Press(button, At(cx), At(cy), kGrid);
        tools.Release(button, At(cx), At(cy), kGrid);
    }

    // Open, import and new all come through here and differ only in picture, name and the Modified
    // rule. A null file leaves CurrentFileName alone, which is why "second.ico" is still expected
    // after an import that follows an open.
    void Replace(const Canvas& picture, const char* file, ModifiedAfter after) {
        ReplaceDocument(
            editor.document,
            [&](Document& document) {
                document.canvas = picture;
                if (file) document.CurrentFileName = file;
                return true;
            },
            after);
    }

    // An action is a verb with an optional number: "pencil 33" gives n = 33, column 1 of row 1.
    // For "undo" the text ends after the verb, the second extraction fails and n keeps its initial
    // 0.
    void Do(const std::string& action) {
        std::istringstream words(action);
        std::string verb;
        int n = 0;
        words >> verb >> n;
        Document& document = editor.document;
        if (verb == "pencil") {
            // Cell n of the picture, row by row, turns white.
            Click(ToolKind::ToolPencil, n % 32, n / 32);
        } else if (verb == "strokes") {
            // Each cell gets its own press and release, so n strokes make n separate changes. With
            // 101 the last is cell 100, column 4 of row 3.
            for (int i = 0; i < n; ++i) Click(ToolKind::ToolPencil, i % 32, i / 32);
        } else if (verb == "picker") {
            Click(ToolKind::ToolPicker, 5, 5, kButtonRight);
        } else if (verb == "fill-same") {
            Click(ToolKind::ToolFill, 20, 20, kButtonRight);  // RightColour is the pixel's
        } else if (verb == "select") {
            editor.options.CurrentTool = ToolKind::ToolSelect;
            tools.Press(kButtonLeft, At(2), At(2), kGrid);
            tools.Move(kButtonLeft, At(6), At(6), kGrid);
            tools.Release(kButtonLeft, At(6), At(6), kGrid);
        } else if (verb == "rectangle-escape") {
            editor.options.CurrentTool = ToolKind::ToolRectangle;
            tools.Press(kButtonLeft, At(2), At(2), kGrid);
            tools.Move(kButtonLeft, At(9), At(9), kGrid);
            // Escape comes while the button is still down, so the release after it must not draw
            // the rectangle or add a state.
            tools.Escape();
            tools.Release(kButtonLeft, At(9), At(9), kGrid);
        } else if (verb == "invert") {
            // The selection, if there is one, limits the area. The sequence that inverts makes no
            // selection, so the whole canvas changes.
            ApplyEdit(document, SelectionOrCanvas(editor.selection), UndoStep::Take,
                      [](Canvas& canvas, const Rect& area) { InvertColours(canvas, area); });
        } else if (verb == "paste") {
            raster::Surface block(2, 2);
            block.Fill(kRed);
            ApplyEdit(document, PasteArea(block), UndoStep::Take, PastePicture(block));
        } else if (verb == "open") {
            Canvas opened = MakeCanvas();
            // The red pixel is cell 297, which no pencil step paints, so this picture differs from
            // the drawn ones and from the blank one.
            opened.SetPixel(9, 9, kRed);
            Replace(opened, "second.ico", ModifiedAfter::Cleared);
        } else if (verb == "import") {
            Canvas imported(kCanvasSide, kCanvasSide);
            imported.Fill(kWhite);
            Replace(imported, nullptr, ModifiedAfter::Set);
        } else if (verb == "new") {
            Replace(MakeCanvas(), nullptr, ModifiedAfter::Kept);
        } else if (verb == "undo") {
            UndoEdit(document);
        } else if (verb == "redo") {
            RedoEdit(document);
        } else if (verb == "save") {
            // Only the clean mark moves here; no file is written.
            document.MarkClean();
        } else if (verb == "history") {
            document.SetKeepHistory(n != 0);
        } else {
            // FAIL returns from Do alone. Run still makes its checks for the step, so more
            // failures may follow this one.
            FAIL() << "unknown action " << action;
        }
    }

    void Run(const Sequence& sequence) {
        // "start" is whatever the canvas holds when Run is called, so a test must prepare the
        // canvas first.
        std::map<std::string, Canvas> pictures{{"start", editor.document.canvas}};
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            const Step& step = sequence.steps[i];
            SCOPED_TRACE(std::string(sequence.name) + ", step " + std::to_string(i + 1) + ": " +
                         step.action);
            Do(step.action);
            const Document& document = editor.document;
            const auto known = pictures.find(step.picture);
            // The first use of a name records the picture and later uses must match it: "12" is
            // recorded after the second pencil step and compared again after a redo.
            if (known != pictures.end()) {
                EXPECT_EQ(document.canvas, known->second) << "not the picture " << step.picture;
            } else {
                // Comparing with every recorded picture makes a step that silently did nothing
                // fail when its name is new.
                for (const auto& [name, picture] : pictures)
                    EXPECT_NE(document.canvas, picture) << "the picture " << name << " again";
                pictures.emplace(step.picture, document.canvas);
            }
            // The letters are joined in the fixed order M, U, R, so the expected text must keep
            // it: "MUR", never "UMR".
            const std::string flags = std::string(document.Modified ? "M" : "") +
                                      (document.UndoAvailable() ? "U" : "") +
                                      (document.RedoAvailable() ? "R" : "");
            EXPECT_EQ(flags, step.flags);
            if (step.file) {
                EXPECT_EQ(document.CurrentFileName, step.file);
            }
        }
    }
};

TEST_F(HistoryTest, OneStepUndoByDefault) {
    // No history step appears, so the single snapshot is in use. The second pencil step replaces
    // the first one's snapshot, so undo reaches "1" and not "start"; a second undo finds nothing,
    // and R never appears.
    Run({"one step",
         {{"pencil 1", "1", "MU"},
          {"pencil 2", "12", "MU"},
          {"undo", "1", "M"},
          {"undo", "1", "M"},
          {"save", "1", ""},
          {"picker", "1", "MU"},  // every press takes the snapshot
          {"undo", "1", "M"},
          {"pencil 4", "14", "MU"},
          // An open takes no snapshot: Undo brings back the drawing under the new name.
          {"open", "F", "U", "second.ico"},
          {"undo", "1", "M", "second.ico"}}});
}

TEST_F(HistoryTest, SequencesWithTheHistoryOn) {
    // Rows that begin with "history 1" start recording on the untouched canvas. The last one draws
    // first, to see what becomes of an existing one-step undo.
    const std::vector<Sequence> sequences = {
        {"strokes back and forth",
         {{"history 1", "start", ""},
          {"pencil 1", "1", "MU"},
          {"pencil 2", "12", "MU"},
          {"undo", "1", "MUR"},
          {"undo", "start", "R"},  // the state opened: Modified clear
          {"undo", "start", "R"},
          {"redo", "1", "MUR"},
          {"redo", "12", "MU"},
          {"redo", "12", "MU"}}},
        {"a new change after undo drops the states ahead",
         {{"history 1", "start", ""},
          {"pencil 1", "1", "MU"},
          {"pencil 2", "12", "MU"},
          {"undo", "1", "MUR"},
          {"pencil 3", "13", "MU"},
          {"redo", "13", "MU"},
          {"undo", "1", "MUR"},
          {"undo", "start", "R"}}},
        {"presses that change no pixel add no state",
         {{"history 1", "start", ""},
          {"pencil 1", "1", "MU"},
          {"picker", "1", "MU"},
          {"fill-same", "1", "MU"},
          {"select", "1", "MU"},
          {"rectangle-escape", "1", "MU"},
          {"undo", "start", "R"}}},
        {"a press that changes nothing leaves the saved state clean",
         {{"history 1", "start", ""}, {"picker", "start", ""}, {"select", "start", ""}}},
        {"effects and paste",
         {{"history 1", "start", ""},
          {"invert", "i", "MU"},
          {"paste", "ip", "MU"},
          {"undo", "i", "MUR"},
          {"undo", "start", "R"},
          {"redo", "i", "MUR"},
          {"redo", "ip", "MU"}}},
        {"saving moves the clean state",
         {{"history 1", "start", ""},
          {"pencil 1", "1", "MU"},
          {"save", "1", "U"},
          {"pencil 2", "12", "MU"},
          {"undo", "1", "UR"},
          {"undo", "start", "MR"},
          {"redo", "1", "UR"}}},
        {"open, import and new are undone with their file",
         {{"history 1", "start", "", "first.ico"},
          {"pencil 1", "1", "MU"},
          {"open", "F", "U", "second.ico"},
          {"undo", "1", "MUR", "first.ico"},
          {"redo", "F", "U", "second.ico"},
          {"import", "W", "MU", "second.ico"},
          {"new", "blank", "MU", "second.ico"},
          {"undo", "W", "MUR"},
          {"undo", "F", "UR", "second.ico"},
          {"undo", "1", "MUR", "first.ico"},
          {"undo", "start", "MR", "first.ico"}}},
        {"turned off, the state just behind stays as the one step",
         {{"history 1", "start", ""},
          {"pencil 1", "1", "MU"},
          {"pencil 2", "12", "MU"},
          {"pencil 3", "123", "MU"},
          {"undo", "12", "MUR"},
          {"history 0", "12", "MU"},
          {"undo", "1", "M"},
          {"undo", "1", "M"}}},
        {"turned on, the one step becomes the state behind",
         {{"pencil 1", "1", "MU"},
          {"history 1", "1", "MU"},
          {"undo", "start", "MR"},  // Modified was set when the history began
          {"redo", "1", "MU"},
          {"pencil 2", "12", "MU"},
          {"undo", "1", "MUR"}}},
    };
    for (const Sequence& sequence : sequences) {
        // A fresh editor stops history, selection and Modified leaking from one sequence into the
        // next. It also discards the fixture's setup, so the canvas, file name and colours are set
        // again below.
        editor = Editor{};
        editor.document.canvas.Fill(kBlack);
        editor.document.CurrentFileName = "first.ico";
        editor.LeftColour = kWhite;
        // Black matches the untouched cells, so the right-button fill in "fill-same" changes no
        // pixel.
        editor.RightColour = kBlack;
        Run(sequence);
    }
}

TEST_F(HistoryTest, KeepsAHundredStatesAndDropsTheOldest) {
    std::vector<Step> steps = {{"history 1", "start", ""}, {"strokes 101", "101", "MU"}};
    // A hundred steps back reach the picture of the first stroke, not the start;
    // with the state opened gone, Modified stays set.
    for (int i = 0; i < 99; ++i) steps.push_back({"undo", "back" + std::to_string(i), "MUR"});
    // The 99 undos above go from 100 strokes down to 2, each a new picture. This hundredth reaches
    // one stroke and U goes out; the next undo must change nothing.
    steps.push_back({"undo", "1 stroke", "MR"});
    steps.push_back({"undo", "1 stroke", "MR"});
    // Cell 500 is column 20 of row 15, outside the 101 cells already drawn, so the picture is new.
    // Drawing it drops the states ahead, so R clears.
    steps.push_back({"pencil 500", "1 stroke, 500", "MU"});
    editor.LeftColour = kWhite;
    Run({"101 changes", steps});
    // Run only proved that "1 stroke" stayed the same picture. This one is built by hand to prove
    // that it holds exactly the first stroke, after one more undo takes back cell 500.
    Canvas oneStroke(kCanvasSide, kCanvasSide);
    oneStroke.Fill(kBlack);
    oneStroke.SetPixel(0, 0, kWhite);
    EXPECT_FALSE(UndoEdit(editor.document).IsEmpty());
    EXPECT_EQ(editor.document.canvas, oneStroke);
}

TEST_F(HistoryTest, TheKeptImagesAreSharedBetweenStates) {
    // The history must be on before the replacement below, so that the replacement can itself be
    // undone at the end.
    editor.document.SetKeepHistory(true);
    StoredIconImage large;
    // One mebibyte of data, a size at which a copy in every state would matter.
    large.data.assign(std::size_t{1} << 20, 7);
    ReplaceDocument(
        editor.document,
        [&](Document& document) {
            document.OtherImages = std::vector<StoredIconImage>{large};
            return true;
        },
        ModifiedAfter::Cleared);
    // The address is taken after the replacement, since it identifies the list that the later
    // states must share.
    const std::vector<StoredIconImage>* kept = &editor.document.OtherImages.List();
    for (int i = 0; i < 5; ++i) Click(ToolKind::ToolPencil, i, 0);
    for (int i = 0; i < 5; ++i) {
        ASSERT_FALSE(UndoEdit(editor.document).IsEmpty());
        EXPECT_EQ(&editor.document.OtherImages.List(), kept);  // the same list, not a copy
    }
    // Five undos take back the five strokes and return to the state just after the replacement,
    // which was left clean.
    EXPECT_FALSE(editor.document.Modified);
    ASSERT_FALSE(UndoEdit(editor.document).IsEmpty());  // back before the open
    EXPECT_TRUE(editor.document.OtherImages.empty());
}

}  // namespace
}  // namespace gc
