/*
 * Keeps exam orders as text cells, one grid row per order below the header row, and turns the rows
 * back into orders. One column-to-member table serves both writing and reading, so an order comes
 * back as it was placed. An empty DEPT in row 1 stands for "no order", and placing, finding and
 * removing all rely on that sign.
 */
#include "ordering/OrdersGrid.h"

#include "platform/text/Key.h"
#include "platform/ui/FlexGrid.h"

namespace OrdersGrid {
namespace {
using namespace OrderRow;

// The position in the table is the column number, so its order must follow the OrderRow columns: 1
// gives dept, 17 gives reasonOfProcedure. Column 0 has no member and gives null, which is why
// callers loop from 1.
QString* field(OrderLine& o, int col)
{
    QString* const fields[] = {nullptr,     &o.dept,     &o.code,       &o.description, &o.qty,      &o.amount,
                               &o.section,  &o.stat,     &o.remarks,    &o.list,        &o.string,   &o.index,
                               &o.specimen, &o.transplant, &o.dialysis, &o.amPickUp,    &o.portableMachine,
                               &o.reasonOfProcedure};
    return fields[col];
}
} // namespace

void SetUp(FlexGrid& grid, int w, bool showAmount)
{
    // A grid set up alike and still empty (the workspace set up again after reading its lists) is
    // left as it is: it is not emptied and drawn again.
    static constexpr char kSetUpFor[] = "ordersGridSetUpFor";
    // Both inputs of the layout form the key. A changed width or amount setting, or any order in
    // the grid, leads to a full rebuild that drops the rows.
    const QVariant setUpFor = QVariantList{w, showAmount};
    if (grid.property(kSetUpFor) == setUpFor && grid.Rows() == 2 && grid.Cols() == ColumnCount) {
        bool empty = true;
        for (int c = 1; c < ColumnCount && empty; ++c) empty = grid.TextMatrix(1, c).isEmpty();
        if (empty) return;
    }
    grid.setProperty(kSetUpFor, setUpFor);
    grid.clearContents();
    grid.setRows(2);
    grid.setCols(ColumnCount);
    grid.setFormatString(QStringLiteral(" |<DEPT|<CODE|<DESCRIPTION%1|QTY|<AMOUNT|<SECTION|STAT|<REMARKS|LIST|STRING|INDEX|"
                                        "SPECIMEN|TRANSPLANT|DIALYSIS")
                             .arg(QString(38, QLatin1Char(' '))));
    // The header text names columns 0 to 14 only; the count is set again so that 15 to 17 exist
    // whatever the header left.
    grid.setCols(ColumnCount);
    // For w = 13000 this gives 1500, and REMARKS gets 4000.
    const int narrow = qRound(w / 13.0) + 500;
    grid.setColWidth(0, 1);
    grid.setColWidth(Description, 4001);
    for (int c : {int(Dept), int(Code), int(Qty), int(Section), int(Stat)}) grid.setColWidth(c, narrow);
    grid.setColWidth(Amount, showAmount ? narrow : 0);
    grid.setColWidth(Remarks, qRound(w / 13.0) + 3000);
    // Hidden by zero width, these columns still hold values that Read needs.
    for (int c = List; c < ColumnCount; ++c) grid.setColWidth(c, 0);
    for (int c = 1; c < ColumnCount; ++c) grid.setTextMatrix(1, c, QString());
}

bool IsEmpty(const FlexGrid& grid)
{
    return grid.Rows() <= 2 && grid.TextMatrix(1, Dept).isEmpty();
}

int Place(FlexGrid& grid, const OrderLine& order)
{
    int row = 1;
    if (!grid.TextMatrix(1, Dept).isEmpty()) {
        grid.AddItem(QString());
        row = grid.Rows() - 1;
    }
    // A copy, because field hands out writable pointers.
    OrderLine o = order;
    for (int c = 1; c < ColumnCount; ++c) grid.setTextMatrix(row, c, *field(o, c));
    return row;
}

OrderLine Read(const FlexGrid& grid, int row)
{
    OrderLine o;
    for (int c = 1; c < ColumnCount; ++c) *field(o, c) = grid.TextMatrix(row, c);
    return o;
}

QList<OrderLine> Orders(const FlexGrid& grid)
{
    QList<OrderLine> out;
    if (IsEmpty(grid)) return out;
    for (int r = 1; r < grid.Rows(); ++r) out << Read(grid, r);
    return out;
}

int Find(const FlexGrid& grid, const QString& dept, const QString& code)
{
    // Without this, a blank section and code would match the empty data row.
    if (IsEmpty(grid)) return -1;
    for (int r = 1; r < grid.Rows(); ++r)
        if (Key(grid.TextMatrix(r, Dept)) == Key(dept) && Key(grid.TextMatrix(r, Code)) == Key(code))
            return r;
    return -1;
}

void Remove(FlexGrid& grid, int row)
{
    if (row < 1 || row >= grid.Rows()) return;
    if (grid.Rows() > 2) {
        // Later rows move up by one, so row numbers held from before no longer fit.
        grid.RemoveItem(row);
        return;
    }
    // The only row is emptied whole, so nothing of the removed order passes to the next one.
    for (int c = 1; c < ColumnCount; ++c) grid.setTextMatrix(row, c, QString());
}

} // namespace OrdersGrid
