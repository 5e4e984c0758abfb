// The menu commands, one constant each: its menu item's object name, caption
// and shortcut. menus.cpp lays the menus out from these and connects each to
// its handler; tests and code find an item through its constant.
//
// The items of the original menus keep their numbered names (the menu's array
// name and the item's index, separators counted: "mnuFile_17" is Exit).
// An item added later gets a fixed name of its own ("mnuEditRedo") and is put
// into its menu's row list in menus.cpp; it never renumbers the others.
#pragma once

namespace gc::ui {

struct Command {
    const char* name;                // the QAction's object name
    const char16_t* caption;         // nullptr for a separator
    const char* shortcut = nullptr;  // a QKeySequence text
    const char* menu = nullptr;      // the object name of the menu the item opens
};

namespace commands {

// The menu bar's menus: the title's action and its menu share one name.
inline constexpr Command kFileMenu{"mnuFilePop", u"&File", nullptr, "mnuFilePop"};
inline constexpr Command kEditMenu{"mnuEditPop", u"&Edit", nullptr, "mnuEditPop"};
inline constexpr Command kEffectsMenu{"mnuEffectsPop", u"E&ffects", nullptr, "mnuEffectsPop"};
inline constexpr Command kHelpMenu{"mnuHelpPop", u"&Help", nullptr, "mnuHelpPop"};

// File
inline constexpr Command kNew{"mnuFile_0", u"&New", "Ctrl+N"};
inline constexpr Command kOpen{"mnuFile_1", u"&Open", "Ctrl+O"};
inline constexpr Command kSave{"mnuFile_2", u"&Save", "Ctrl+S"};
inline constexpr Command kSaveAs{"mnuFile_3", u"Save as..."};
inline constexpr Command kFileSeparator4{"mnuFile_4", nullptr};
inline constexpr Command kExtractFromFile{"mnuFile_5", u"Extract from file"};
inline constexpr Command kImportPicture{"mnuFile_6", u"Import picture"};
inline constexpr Command kExportImage{"mnuFile_7", u"Export image", nullptr, "mnuExport"};
inline constexpr Command kCreateAnimatedCursor{"mnuFile_8", u"Create animated cursor"};
inline constexpr Command kFileSeparator9{"mnuFile_9", nullptr};
inline constexpr Command kPrint{"mnuFile_10", u"&Print", "Ctrl+P"};
inline constexpr Command kFileSeparator11{"mnuFile_11", nullptr};
inline constexpr Command kRecent1{"mnuFile_12", u"1. "};
inline constexpr Command kRecent2{"mnuFile_13", u"2. "};
inline constexpr Command kRecent3{"mnuFile_14", u"3. "};
inline constexpr Command kRecent4{"mnuFile_15", u"4. "};
inline constexpr Command kFileSeparator16{"mnuFile_16", nullptr};
inline constexpr Command kExit{"mnuFile_17", u"E&xit"};

// File > Export image
inline constexpr Command kExportCursor{"mnuExport_0", u"Cursor"};
inline constexpr Command kExportBitmap{"mnuExport_1", u"Windows Bitmap"};
inline constexpr Command kExportPcx{"mnuExport_2", u"ZSoft PCX"};
inline constexpr Command kExportSizes{"mnuExportSizes", u"Icon with several sizes..."};
inline constexpr Command kExportXCursor{"mnuExportXCursor", u"X cursor..."};

// Edit
inline constexpr Command kUndo{"mnuEdit_0", u"&Undo", "Ctrl+Z"};
// Right after Undo, shown while the undo history is kept; Ctrl+Shift+Z as well.
inline constexpr Command kRedo{"mnuEditRedo", u"&Redo", "Ctrl+Y"};
inline constexpr Command kEditSeparator1{"mnuEdit_1", nullptr};
inline constexpr Command kCut{"mnuEdit_2", u"Cut", "Ctrl+X"};
inline constexpr Command kCopy{"mnuEdit_3", u"Copy", "Ctrl+C"};
inline constexpr Command kPaste{"mnuEdit_4", u"Paste", "Ctrl+V"};
// At the end of the Edit menu: the undo history on or off, a checkable item.
inline constexpr Command kEditSeparatorHistory{"mnuEditHistorySeparator", nullptr};
inline constexpr Command kKeepHistory{"mnuEditKeepHistory", u"Keep undo history"};

// Effects
inline constexpr Command kResample{"mnuEffects_0", u"Resample"};
inline constexpr Command kFlip{"mnuEffects_1", u"Flip", nullptr, "mnuFlip"};
inline constexpr Command kRotate{"mnuEffects_2", u"Rotate", nullptr, "mnuRotate"};
inline constexpr Command kInvert{"mnuEffects_3", u"Invert"};
inline constexpr Command kEarthquake{"mnuEffects_4", u"Earthquake"};
inline constexpr Command kDuotone{"mnuEffects_5", u"Duotone"};
inline constexpr Command kReplaceColor{"mnuEffects_6", u"Replace color"};
inline constexpr Command kConvertTo{"mnuEffects_7", u"Convert to", nullptr, "mnuConvert"};
inline constexpr Command kPixelate{"mnuEffects_8", u"Pixelate"};
inline constexpr Command kShaderect{"mnuEffects_9", u"Shaderect"};

// Effects > Flip, Rotate, Convert to
inline constexpr Command kFlipHorizontal{"mnuFlip_0", u"Horizontal"};
inline constexpr Command kFlipVertical{"mnuFlip_1", u"Vertical"};
inline constexpr Command kRotateClockwise{"mnuRotate_0", u"90° Clockwise"};
inline constexpr Command kRotateCounterclockwise{"mnuRotate_1", u"90° Counterclockwise"};
inline constexpr Command kRotate180{"mnuRotate_2", u"180°"};
inline constexpr Command kRotateCustom{"mnuRotate_3", u"Custom..."};
inline constexpr Command kConvertTo1Bit{"mnuConvert_0", u"Black/White (1bit)"};
inline constexpr Command kConvertTo4Bit{"mnuConvert_1", u"16 Colors (4bit)"};
inline constexpr Command kConvertTo8Bit{"mnuConvert_2", u"256 Colors (8bit)"};

// Help
inline constexpr Command kWebPage{"mnuHelp_0", u"Glyphcrafter on the &Web"};
inline constexpr Command kAbout{"mnuHelp_1", u"About"};

}  // namespace commands

}  // namespace gc::ui
