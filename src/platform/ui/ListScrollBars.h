#pragma once
#include <functional>

class QAbstractScrollArea;
class QScrollBar;

// The scroll bars of a list that is filled anew on every reload (a change of patient changes every
// scroll range, and each scroll bar is drawn again). Two costs are taken out of that drawing:
// - the raster engine hands a fill of more than 95 lines to its thread pool in pieces, and waking
//   the threads costs more than the fill. The groove, a gradient as long as the list, is drawn by
//   the style once per size and look and kept; the handle and the arrows are drawn over a copy of
//   it once per range and value, and the whole kept; the scroll bar is drawn from what was kept in
//   bands of fewer lines across its length, to the same pixels.
// - a scroll bar whose style covers it whole is marked opaque, so that the widgets behind it (the
//   list's frame, a group box, the page) are not drawn again under it.
// Only for the Fusion style, which draws its groove from the scroll bar's size, state and palette
// alone; under any other style, or for a scroll bar given a style of its own, the scroll bars are
// left as they are. A second call changes nothing.
// Under any style, the area's own layouts (a posted layout request, the queued one after a scroll
// range changed) go through LayOutKeepingScrollBars.
void KeepScrollBarGrooves(QAbstractScrollArea* area);
void KeepScrollBarGroove(QScrollBar* bar);

// Runs a layout of the area's children (Qt's own: a posted layout request, a change of the scroll
// ranges, a table view's geometries, which set its margins) without drawing again the scroll bars
// it neither moved nor resized.
// Qt raises both scroll bars' containers at every layout of a scroll area, and raising a widget not
// already on top draws it again: with both scroll bars shown, every layout drew both, unchanged.
// A scroll bar whose range or value changes still draws itself again.
void LayOutKeepingScrollBars(QAbstractScrollArea* area, const std::function<void()>& layout);
