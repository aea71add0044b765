#pragma once
class QTableView;

// The focus of a list that chooses whole rows, drawn over what the view painted: a dotted frame in
// the list's text colour round the drawn columns of the row (a model row), or round the list when
// that row is not shown. The style's own focus frame on a highlighted row is too faint to see.
void DrawRowFocusMark(QTableView* list, int row);
