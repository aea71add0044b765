/*
 * Reads and saves the additional mark-ups and turns their values into text. For editing,
 * ReadMarkup fetches a row with the stored values it rests on, and SaveMarkup checks an update
 * against them before it writes. LoadActiveMarkups serves the choice of a mark-up and leaves out
 * rows whose status is not "A".
 */
#include "shell/settings/MarkupData.h"

#include "hospital/procedures/station/MarkupProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/LikePattern.h"
#include "shared/modGlobals.h"
#include "shared/text/TypedNumbers.h"

Recordset LoadMarkups(Connection& c)
{
    return c.query(QStringLiteral(
        "SELECT MarkupID, MarkUp, Description, Status, Operation FROM STATION..tbCLMarkUp ORDER BY MarkupID"));
}

Recordset SearchMarkups(Connection& c, const QString& text)
{
    return c.query(QStringLiteral("SELECT MarkupID, MarkUp, Description, Status, Operation "
                                                   "FROM STATION..tbCLMarkUp WHERE UPPER(Description) LIKE UPPER(?) ESCAPE '!' ORDER BY MarkupID"),
                                    {Like::startsWith(text)});
}

Recordset FindMarkup(Connection& c, const QString& code)
{
    return StationDb::SearchCLMarkup(c, code);
}

SaveBasis MarkupBasis(const QString& code)
{
    // The code is trimmed here and in SaveMarkup, so spaces around it do not change which row is
    // checked.
    return {{.select = QStringLiteral("SELECT MarkUp, Description, Status, Operation FROM STATION..tbCLMarkUp WHERE MarkupID = ?"),
             .params = {code.trimmed()}}};
}

MarkupRead ReadMarkup(Connection& c, const QString& code)
{
    MarkupRead m;
    m.read = ReadWithBasis(c, [&] {
        m.row = FindMarkup(c, code);
        return MarkupBasis(code);
    });
    return m;
}

BasisValues SaveMarkup(Connection& c, const MarkupEntry& e, const BasisValues& read)
{
    // Spaces and case are ignored, so " new " also adds a row.
    const bool added = e.code.trimmed().compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0;
    // Shared by both branches below, so adding and updating store the same fields and differ only
    // in the check and in the name given to the save.
    const auto write = [&](const CheckedWrite& w) {
        StationDb::SaveCLMarkupValues(w.connection(), e.code, e.value, e.description, e.status, e.operation);
        // told so if its answer is lost and it was kept
        w.connection().nameSave(added ? QStringLiteral("new mark up %1 saved").arg(e.description.trimmed())
                                      : QStringLiteral("mark up %1 saved").arg(e.code.trimmed()));
    };
    if (added) {
        // a new row: it rests on nothing stored, and replaces nothing
        return SaveChecked(c, {}, {}, {}, [&](const CheckedWrite& w) {
            w.appendsTo(QStringLiteral("STATION..tbCLMarkUp"));
            write(w);
        });
    }
    const QString code = e.code.trimmed();
    return SaveChecked(
        c, MarkupBasis(code), read,
        [&] { holdRows(c, QStringLiteral("STATION..tbCLMarkUp"), {QStringLiteral("MarkupID")}, {code}); }, write);
}

Recordset LoadActiveMarkups(Connection& c)
{
    return c.query(QStringLiteral(
        "SELECT Description AS MarkUpType, MarkUp, Operation FROM STATION..tbCLMarkUp WHERE Status = 'A' ORDER BY Description"));
}

QString MarkupValueText(const QVariant& value)
{
    // Keeps a missing value apart from a stored zero, which shows as "0".
    if (value.isNull() || !value.isValid()) return QString();
    // Twelve significant digits drop the noise of binary fractions: 0.30000000000000004 shows as
    // "0.3", and 50 as "50" without trailing zeros. From 1000000000000 upward the text turns to
    // exponent form, "1e+12".
    return QString::number(DbValue::toDouble(value), 'g', 12);
}

bool IsMarkupValue(const QString& text)
{
    // a plain number the mark-up column holds
    return ColumnRange(QStringLiteral("Mark-up"), QStringLiteral("STATION..tbCLMarkUp"), QStringLiteral("MarkUp")).accepts(text);
}
