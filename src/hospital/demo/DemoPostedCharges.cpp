// Charges the department has posted to two of its cases, so that the charging window's list of
// charges entered has lines to reprint and revoke: services, a supply and a medicine with their
// stock-card lines, a package, and a service already revoked (its negative line).
#include "hospital/ChargePostings.h"
#include "hospital/DemoData.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"

namespace {

// Each table row becomes a billing line, plus a stock-card row when it names a location. The
// patient's hospital number and room are read from the stay, so the stays must be in the database
// before this runs; a row whose stay isn't found is passed over entirely.
void postedCharges(Connection& c, const DemoScale&)
{
    const OpenTransaction tx = OpenTransaction::of(c, "the demo section of posted charges"); // the sections run in one transaction
    const QDateTime now = c.serverDateTime();
    // Times are offsets from 09:00 on the server's date, so the data stays recent whenever it is
    // loaded. For example, yesterday plus 5400 seconds is 10:30, an hour and a half after the
    // charge that it revokes.
    const QDateTime today(now.date(), QTime(9, 0));
    const QDateTime yesterday = today.addDays(-1);
    // A null location means that the item has no stock-card row.
    struct Line { const char* idNum; const char* dept; const char* item; double qty, amount; const char* slip; QDateTime when;
                  const char* location; };
    // The two HS002 rows share a slip and cancel out: 1 and -1 in quantity, 3500 and -3500 in
    // amount.
    const Line lines[] = {
        {"2026000010", "HS", "HS001", 1, 450, "C901\u00C3", today, nullptr},
        {"2026000010", "CS", "SUP0002", 2, 4800, "C901\u00C3", today, "21"},
        {"2026000010", "PH", "MED0201", 1, 410.75, "C901\u00C3", today, "20"},
        {"2026000010", "HS", "HS002", 1, 3500, "C902\u00C3", yesterday, nullptr},
        {"2026000010", "HS", "HS002", -1, -3500, "C902\u00C3", yesterday.addSecs(5400), nullptr},
        {"2026000010", "CL", "PKG-RHC", 1, 58000, "C903\u00C3", yesterday.addSecs(7200), nullptr},
        {"500004B", "HS", "HS001", 1, 450, "C904\u00C3", today.addSecs(1800), nullptr},
    };
    for (const Line& l : lines) {
        const QString idNum = QString::fromLatin1(l.idNum);
        const bool outPatient = IsOutPatientNumber(idNum);
        // Out-patients are kept in another table, and the blank RoomID gives both queries the same
        // columns.
        const Recordset stay = c.query(outPatient ? QStringLiteral("SELECT HospNum, '' AS RoomID FROM PATIENT_DATA..TBOUTPATIENT WHERE IDNum = ?")
                                                  : QStringLiteral("SELECT HospNum, RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                                       {idNum});
        if (stay.isEmpty()) continue; // a smaller demo hospital
        BillingLine b;
        b.HospNum = stay.text(QStringLiteral("HospNum"));
        b.IDNum = idNum;
        b.RevenueID = QString::fromLatin1(l.dept);
        b.ItemID = QString::fromLatin1(l.item);
        // The slip number ends in a non-ASCII character, which takes two bytes in UTF-8. Reading
        // it as Latin-1, like the other fields, would turn it into two characters.
        b.RefNum = QString::fromUtf8(l.slip);
        b.UserID = QStringLiteral("CL002");
        b.RoomID = outPatient ? QStringLiteral("OPD/ER") : stay.text(QStringLiteral("RoomID"));
        b.TransDate = l.when;
        b.Quantity = l.qty;
        b.Amount = Money::fromDouble(l.amount);
        // A revoking line is a debit too; only the negative quantity and amount mark it as a
        // reversal.
        b.DrCr = QStringLiteral("D");
        InsertBillingLine(tx, b);
        // The stock card takes the quantity with its sign turned, since a charge draws stock down:
        // 2 of SUP0002 are written as -2, while the amount stays at 4800.
        if (l.location)
            c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, LocationID, RevenueID, TransDate, "
                                     "RefNum, Quantity, Amount, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'CL002')"),
                      {b.HospNum, idNum, b.ItemID, QString::fromLatin1(l.location), b.RevenueID, l.when, b.RefNum, -l.qty, l.amount});
    }
}

} // namespace

CATHLAB_DEMO_SECTION(432, "posted charges of two department cases", postedCharges, "BILLING..tbBillOPDailyOut");
