/*
 * Prepares the database, session and input for tests that post late charges by calling the save
 * directly, without a receivable window. SetUp seeds one patient with an in-patient and an
 * out-patient admission, a slip counter and two packages. A test builds grid rows with lateRows,
 * wraps them with input and hands the result to SaveReceivableRows; under and counter read back
 * stored results. The charging components are built on the DbTest connection, so they are released
 * before the base tears down.
 */
#pragma once
// A discharged, billed in-patient stay and out-patient visit awaiting late charges, the run's
// drug catalogue, and late-charge rows as the receivable update's grid hands them over.
#include "support/TestDatabase.h"

#include "charging/ChargingComponents.h"
#include "receivables/ReceivableEntryRow.h"
#include "receivables/ReceivableSave.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"

#include <memory>

// slipNo(700) gives C700 followed by the character U+00C3, so the suffix is part of any
// comparison.
inline QString slipNo(int n) { return QStringLiteral("C%1").arg(n) + QChar(0x00C3); }

// A late-charge row: cells by name, the rest empty.
struct LateRow {
    // Tests fill these by position, as in {"HS", "HS001", "ECG 12 LEADS", "1", "450"}, so
    // reordering members of the same type would silently move values into other cells.
    const char *dept = "", *item = "", *description = "", *qty = "1", *amount = "0", *location = "", *package = "", *dosage = "";
    ReceivableEntryRow make(int gridRow) const
    {
        ReceivableEntryRow r;
        r.gridRow = gridRow;
        r.dept = QString::fromUtf8(dept);
        r.itemCode = QString::fromUtf8(item);
        r.description = QString::fromUtf8(description);
        r.qty = QString::fromUtf8(qty);
        // One figure feeds both cells whatever the quantity: qty 2 with amount 450 gives 450 for
        // each, not an amount of 900.
        r.unitPrice = r.amount = QString::fromUtf8(amount);
        r.location = QString::fromUtf8(location);
        r.packageCode = QString::fromUtf8(package);
        r.dosageId = QString::fromUtf8(dosage);
        r.arCode = QStringLiteral("1101-CL");
        return r;
    }
};

inline ReceivableEntryRows lateRows(std::initializer_list<LateRow> rows)
{
    ReceivableEntryRows out;
    int n = 0;
    // The increment comes first, so grid rows count from 1 in list order.
    for (const LateRow& r : rows) out << r.make(++n);
    return out;
}

class LateChargeTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        StationParameters().LoadParameters();
        Session.HospitalInfo.IsPrintChargeSlip = true;
        m_components = std::make_unique<ChargingComponents>(conn());
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('T9002', 'SANTOS', 'MARIA')"));
        // billed and not yet invoiced: what the receivable update takes
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID, AccountNum, LateCharges, BillingDate) "
                                      "VALUES ('TX0001', 'T9002', '205', 'T9002', 1, ?)"),
                       {QDateTime(QDate(2026, 11, 30), QTime(9, 0))});
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBOUTPATIENT (IDNum, HospNum, LateCharges, BillingDate) VALUES ('TX0002B', 'T9002', 1, ?)"),
                       {QDateTime(QDate(2026, 11, 30), QTime(9, 0))});
        conn().execute(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET Chargeslip = 700 WHERE StationID = 'CL'"));
        // packages of the demo's package revenue "PK": PKT1 issues two located stock items and has
        // one without a location
        const QString item = QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, "
                                            "Quantity, Amount, LocationID) VALUES (?, ?, ?, ?, ?, ?, ?)");
        conn().execute(item, {"PKT1", "PH", "PH", "MED0201", 2, 480, "20"});
        // The null QVariant leaves this item's Amount as SQL NULL.
        conn().execute(item, {"PKT1", "CS", "CS", "SUP0002", 1, QVariant(), "21"});
        conn().execute(item, {"PKT1", "CS", "CS", "SUP0001", 1, 90, ""});
        conn().execute(item, {"PKT2", "CS", "CS", "SUP0001", 3, 270, "21"});
    }
    void TearDown() override
    {
        m_components.reset();
        DbTest::TearDown();
    }
    // Only the admission and rows vary; TX0002B is sent with the same patient and room 205.
    ReceivableSaveInput input(const ReceivableEntryRows& rows, const QString& idNum = QStringLiteral("TX0001"))
    {
        ReceivableSaveInput in;
        in.hospNum = QStringLiteral("T9002");
        in.idNum = idNum;
        in.room = QStringLiteral("205");
        in.userId = QStringLiteral("CL002");
        in.counterStation = QStringLiteral("CL");
        in.rows = rows;
        return in;
    }
    int under(const char* table, const char* slipColumn, const QString& slip)
    {
        // SQL cannot bind table or column names, so those are spliced into the text while the slip
        // is bound as a value.
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(table), QString::fromLatin1(slipColumn)),
                     {slip});
    }
    int counter() { return count(QStringLiteral("SELECT Chargeslip FROM STATION..tbCLChargeSlip WHERE StationID = 'CL'")); }

    std::unique_ptr<ChargingComponents> m_components;
};
