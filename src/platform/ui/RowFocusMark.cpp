/*
 * Starts from the viewport's rectangle, replaces it with the row's when the model has that row
 * unhidden, and strokes it.
 */
#include "platform/ui/RowFocusMark.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QTableView>

#include <algorithm>

void DrawRowFocusMark(QTableView* list, int row)
{
    QRect mark = list->viewport()->rect();
    const QAbstractItemModel* model = list->model();
    if (model && row >= 0 && row < model->rowCount() && !list->isRowHidden(row)) {
        int left = -1, right = -1;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (list->isColumnHidden(c) || list->columnWidth(c) <= 0) continue;
            const int x = list->columnViewportPosition(c);
            if (left < 0 || x < left) left = x;
            right = std::max(right, x + list->columnWidth(c));
        }
        if (left >= 0) mark = QRect(left, list->rowViewportPosition(row), right - left, list->rowHeight(row));
    }
    // Qt paints a widget only during its paint event, so call this from the viewport's.
    QPainter painter(list->viewport());
    QPen pen(list->palette().color(QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    // A one-pixel outline reaches one past the rectangle's size: 160 by 20 is passed as 159 by 19.
    painter.drawRect(mark.adjusted(0, 0, -1, -1));
}
