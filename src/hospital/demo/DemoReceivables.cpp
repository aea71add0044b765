// Discharged patients for the receivable update: one billed with late charges posted after its
// billing, one discharged under cash basis but not billed, one already invoiced by the receivable
// section, and a billed out-patient visit.
#include "hospital/ChargePostings.h"
#include "hospital/DemoData.h"
#include "platform/db/Connection.h"

namespace {

// Adds the patients first, then their stays, and last the late charges of the first stay. The ids
// tie the parts together: the billing lines repeat the hospital number and stay number as
// literals, so a change to either must be made in both places.
void receivables(Connection& c, const DemoScale&)
{
    const OpenTransaction tx = OpenTransaction::of(c, "the demo section of receivables"); // the sections run in one transaction
    const QDateTime now = c.serverDateTime();
    // Stay dates are counted from 08:00 on the server's date, so the gaps between discharge,
    // billing and invoice stay the same whenever the data is loaded.
    const QDateTime day(now.date(), QTime(8, 0));
    // A birth date built with an empty QTime falls at midnight.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, NationalityID) "
                             "VALUES ('DM7001', 'VILLANUEVA', 'CARLOS', 'DIZON', 'M', ?, 'FIL'), "
                             "('DM7002', 'AQUINO', 'ROSARIO', 'LIM', 'F', ?, 'FIL'), "
                             "('DM7003', 'MERCADO', 'TEODORO', 'SY', 'M', ?, 'FIL')"),
              {QDateTime(QDate(1958, 3, 14), QTime()), QDateTime(QDate(1966, 9, 2), QTime()), QDateTime(QDate(1971, 1, 25), QTime())});
    // Takes eight values: stay number, hospital number, admission, discharge, billing date,
    // invoice date, late-charge flag and diagnosis. An empty QVariant stands for a date not yet
    // set.
    const QString stay = QStringLiteral(
        "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, BillingDate, InvoiceDate, "
        "LateCharges, Diagnosis) VALUES (?, ?, ?, ?, '205', '', ?, ?, ?, ?)");
    // Billed a day after discharge and not invoiced. The flag of 1 goes with the charges posted
    // further down.
    c.execute(stay, {"2026000901", "DM7001", day.addDays(-12), day.addDays(-5), day.addDays(-4), QVariant(), 1,
                     "CORONARY ARTERY DISEASE"});
    // Has neither a billing nor an invoice date, which is what makes it the unbilled case.
    c.execute(stay, {"2026000902", "DM7002", day.addDays(-9), day.addDays(-3), QVariant(), QVariant(), 0, "STABLE ANGINA"});
    // Has both dates, with the invoice 12 days after the billing (32 and 20 days ago).
    c.execute(stay, {"2026000903", "DM7003", day.addDays(-40), day.addDays(-33), day.addDays(-32), day.addDays(-20), 0,
                     "MITRAL STENOSIS"});
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyCL) VALUES ('2026000902', 0)"));
    // The visit belongs to DM7002, who also has the unbilled stay, so one patient appears under
    // two numbers. It lasts four hours, from 08:00 to 12:00, and is billed the next day.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBOUTPATIENT (IDNum, HospNum, AdmDate, DcrDate, AccountNum, BillingDate, LateCharges) "
                             "VALUES ('600901B', 'DM7002', ?, ?, '', ?, 0)"),
              {day.addDays(-2), day.addDays(-2).addSecs(4 * 3600), day.addDays(-1)});
    // Late charges already posted to the billed stay: a service and a medicine with its stock-card
    // line, each on its printed slip as the late-charge save leaves it.
    const struct {
        // The description is used only for the charge slip; a null location means no stock-card
        // row.
        const char *dept, *item, *description;
        double qty, amount;
        const char* location;
    } lines[] = {{"HS", "HS001", "ECG 12 LEADS", 1, 450, nullptr}, {"PH", "MED0201", "HEPARIN 5000IU/ML VIAL", 2, 821.5, "20"}};
    for (const auto& l : lines) {
        BillingLine b;
        b.HospNum = QStringLiteral("DM7001");
        b.IDNum = QStringLiteral("2026000901");
        b.RevenueID = QString::fromLatin1(l.dept);
        b.ItemID = QString::fromLatin1(l.item);
        // Both lines go on one slip. The literal is already a QString, so the accented character
        // needs no decoding.
        b.RefNum = QStringLiteral("C905\u00C3");
        b.UserID = QStringLiteral("CL002");
        b.RoomID = QStringLiteral("205");
        // Two days ago, while the stay was billed four days ago: the charge has to fall after the
        // billing date to count as late.
        b.TransDate = day.addDays(-2);
        b.Quantity = l.qty;
        b.Amount = Money::fromDouble(l.amount);
        b.DrCr = QStringLiteral("D");
        InsertBillingLine(tx, b);
        // Reuses the fields of the billing line, so the slip and the bill show the same reference,
        // item and amount.
        AddChargeSlipLine(c, b.RefNum, b.RevenueID, b.ItemID, QString::fromLatin1(l.description), l.qty, b.Amount);
        // Only the medicine has a location. Its 2 vials are written as -2 because they leave
        // stock, with the amount kept positive at 821.5.
        if (l.location)
            c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, LocationID, RevenueID, TransDate, "
                                     "RefNum, Quantity, Amount, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'CL002')"),
                      {b.HospNum, b.IDNum, b.ItemID, QString::fromLatin1(l.location), b.RevenueID, b.TransDate, b.RefNum, -l.qty,
                       l.amount});
    }
}

} // namespace

CATHLAB_DEMO_SECTION(439, "discharged patients for the receivable update", receivables, "PATIENT_DATA..tbMaster");
