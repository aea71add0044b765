// Stand-ins of the STATION procedures behind the mark-up settings.
#include "hospital/procedures/station/MarkupProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

namespace {

// The trimmed code must match MarkupID exactly. An unknown code gives an empty recordset and no
// error.
Recordset searchCLMarkup(Connection& c, const QString& markupID)
{
    return c.query(QStringLiteral("SELECT MarkupID, MarkUp AS Markup, Description, Status, Operation "
                                  "FROM STATION..tbCLMarkUp WHERE MarkupID = ?"),
                   {markupID.trimmed()});
}

// Adds or updates one mark-up row. The value is parsed before the transaction opens, so a refused
// value never touches the table.
Recordset saveCLMarkupValues(Connection& c, const QString& markupID, const QString& value, const QString& description, const QString& status,
                             const QString& operation)
{
    const QString code = markupID.trimmed();
    bool numeric = false;
    // An empty text, "12%" or "1,000" fails the parse and is refused; " 12.5 " is stored as the
    // number 12.5.
    const double number = value.trimmed().toDouble(&numeric);
    if (!numeric) throw DbError(QStringLiteral("The mark up value \"%1\" is not a number.").arg(value));
    // Both branches below use this list, so its order must stay MarkUp, Description, Status,
    // Operation.
    const QVariantList values{number, description, status, operation};
    TransactionGuard tx(c);
    if (code.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0) {
        qint64 last = 0; // codes are numbers of three digits; other codes are left alone
        Recordset ids = c.query(QStringLiteral("SELECT MarkupID FROM STATION..tbCLMarkUp"));
        for (; !ids.eof(); ids.moveNext()) {
            bool ok = false;
            const qint64 n = ids.text(QStringLiteral("MarkupID")).trimmed().toLongLong(&ok);
            // Codes that are not numbers are skipped: with "001", "007" and "ABC" the highest is
            // 7, so the new row gets "008". An empty table starts at "001".
            if (ok) last = qMax(last, n);
        }
        // Three digits is a minimum width, so the code after "999" is "1000".
        c.execute(QStringLiteral("INSERT INTO STATION..tbCLMarkUp (MarkupID, MarkUp, Description, Status, Operation) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  QVariantList{QStringLiteral("%1").arg(last + 1, 3, 10, QLatin1Char('0'))} + values);
    } else if (!UpdateRecordRow(tx, {.table = QStringLiteral("STATION..tbCLMarkUp"), .columns = {QStringLiteral("MarkupID")}, .values = {code}},
                                {.names = {QStringLiteral("MarkUp"), QStringLiteral("Description"), QStringLiteral("Status"),
                                           QStringLiteral("Operation")},
                                 .values = values})) {
        // No row has this code; the throw leaves before the commit, and no row is created for a
        // mistyped code.
        throw DbError(QStringLiteral("There is no mark up with the code \"%1\".").arg(code));
    }
    tx.commit();
    return {};
}

} // namespace

const Routine<const QString&> StationDb::SearchCLMarkup{&searchCLMarkup};
CATHLAB_PROCEDURE("Station..SearchCLMarkup",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::SearchCLMarkup.run(c, a.text(0)); });
const Routine<const QString&, const QString&, const QString&, const QString&, const QString&>
    StationDb::SaveCLMarkupValues{&saveCLMarkupValues};
CATHLAB_PROCEDURE("Station..SaveCLMarkupValues", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::SaveCLMarkupValues.run(c, a.text(0), a.text(1), a.text(2), a.text(3), a.text(4));
});
