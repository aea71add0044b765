/*
 * Caps what a user can type in a text box at the room its database column leaves; the overloads
 * differ only in box type and share one calculation.
 */
#include "shared/text/ColumnFit.h"

#include "hospital/Schema.h"
#include "platform/ui/TextLimit.h"

#include <QLineEdit>

#include <algorithm>

int ColumnRoom(const QString& houseTable, const QString& column, int reserved)
{
    // Never below 1, even when the reserved part exceeds the width: width 10 with 12 reserved
    // gives 1, not -2.
    return std::max(1, HospitalSchema::textWidth(houseTable, column) - reserved);
}

void FitToColumn(QLineEdit* box, const QString& houseTable, const QString& column, int reserved)
{
    SetMaxLength(box, ColumnRoom(houseTable, column, reserved));
}

void FitToColumn(QPlainTextEdit* box, const QString& houseTable, const QString& column, int reserved)
{
    SetMaxLength(box, ColumnRoom(houseTable, column, reserved));
}

void FitToColumn(QTextEdit* box, const QString& houseTable, const QString& column, int reserved)
{
    SetMaxLength(box, ColumnRoom(houseTable, column, reserved));
}
