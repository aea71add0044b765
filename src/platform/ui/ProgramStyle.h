#pragma once
#include <QString>

class QStyle;

// The program's style: the style the application starts with (Fusion on a desktop without a
// theme), with every group box's frame drawn as an etched line of two 1-pixel colours at the
// place the style frames it, its title as the style draws it. Fusion stretches a 9-patch picture
// over the whole box, which the raster engine blends pixel by pixel over every box's area (half of
// a window's painting with a few group boxes); the lines keep the grouping visible for a small
// fraction of that. Tab widgets', scroll areas' and line edits' frames are drawn as the base style
// draws them, their lines as filled rectangles (the raster engine hands each pixel row of a stroked
// line down a tall frame to its pool of threads, and anti-aliases a rounded outline all along).
// Where the keys are is drawn as a dotted frame in the text's colour (a button, a tab, a list's
// current cell, a tool button): the base style's pale tint of the highlight could not be seen.
// Under Fusion a caption of one line (a label's, a button's, a menu's, a title's) is drawn from its
// glyphs shaped once and kept (ShapedText), the same pixels as the style's, without shaping the
// text anew at every painting.
namespace ProgramStyle {
// Sets the program's style on the application, once, at start-up (the program's, the tests' and
// the benchmarks' main, after the QApplication is made). A second call changes nothing.
void install();
// A new instance of the program's style, for a widget's own style laid over it (the lists' scroll
// bars, the menu bar): what the widget draws that its own style does not is drawn as elsewhere.
// The caller owns it.
QStyle* create();
// The name of the style under the program's rules, as QStyleFactory knows it ("fusion"); the
// application's style when install() was not called.
QString baseName();
} // namespace ProgramStyle
