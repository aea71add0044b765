// Stand-ins of the STATION procedures of the cash and clinical assessments: a line of an assessment,
// the stock items of an assessed package, the slip's print lines, the two status lists, the
// revocation, and the oxygen consumption record with the tank's use.
#include "hospital/procedures/station/AssessmentProcedures.h"
#include "hospital/PostingRoutines.h"
#include "hospital/procedures/ListsAhead.h"
#include "hospital/procedures/RowsAffected.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/KeySql.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/text/Key.h"

namespace {

// What an assessment line is: the service of the department, the laboratory, x-ray or ultrasound
// examination of its catalogue, the stock item or the doctor. Each catalogue is read by its key as
// the save's other reads are: a code another program stored twice there is refused in words.
QString assessLineDescription(Connection& c, const QString& department, const QString& item)
{
    const QString code = item.trimmed();
    // The department's own services are asked first, and each later lookup runs only while v is
    // still null, so the first catalogue that gives a name wins. A code that is both a service of
    // the department and a stock item is therefore described as the service.
    QVariant v = OneRowRead::valueOf(c, QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"), QStringLiteral("OtherRevenue"), {department, code});
    static const struct {
        const char* department;
        const char* table;
        const char* name;
    } exams[] = {{"LB", "BUILD_FILE..tbCoLabExam", "LabExam"}, {"XR", "BUILD_FILE..tbCoXrayExam", "XrayExam"}, {"US", "BUILD_FILE..tbCoUltraExam", "UltraExam"}};
    // The department picks at most one examination catalogue, compared as Key values. For
    // department "LB" and a code that is no service, only tbCoLabExam is read; "XR" and "US" are
    // passed over, and if the laboratory has no such code the stock and then the doctors are
    // tried.
    for (const auto& exam : exams)
        if (v.isNull() && Key(department) == Key(QString::fromLatin1(exam.department)))
            v = OneRowRead::valueOf(c, QString::fromLatin1(exam.table), QString::fromLatin1(exam.name), {code});
    if (v.isNull())
        v = OneRowRead::valueOf(c, QStringLiteral("INVENTORY..TBINVMASTER"),
                                QStringLiteral("TRIM(COALESCE(ItemName, '') || ' ' || COALESCE(UnitOfMeasure, ''))"), {code});
    if (v.isNull())
        v = OneRowRead::valueOf(c, QStringLiteral("BUILD_FILE..tbCoDoctor"),
                                QStringLiteral("TRIM(COALESCE(LastName, '')) || ' ,' || TRIM(COALESCE(FirstName, ''))"), {code});
    // A code found in no catalogue leaves v null here; the line is still saved, since the
    // description is not a condition of the entry.
    return DbValue::text(v);
}

// Stores one line as PENDING, the only status revokeAssessment will change. The type written here,
// CASH or CLINICAL, decides which status list shows the line: the cash list reads CASH alone, the
// clinical window CLINICAL alone, and the clinical list outside the window asks for no type.
Recordset assessmentEntry(Connection& c, const AssessmentLine& l)
{
    const QString assessNum = l.assessmentNumber.trimmed();
    if (assessNum.isEmpty()) throw DbError(QStringLiteral("An assessment line needs its assessment number."));
    const QString department = l.revenueID.trimmed(), item = l.itemID.trimmed();
    // The description is looked up now and stored with the line, so later lists and prints show
    // the wording of the day of entry even if the catalogue changes. Remarks and specimen are kept
    // for clinical lines only; a cash line drops them even when the caller filled them in.
    c.execute(QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, HospNum, IDNum, PatientName, TransDate, RevenueID, "
                             "ItemID, Description, Quantity, Amount, UserID, RequestDocID, RequestDocName, Remarks, SpecimenID, Status) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'PENDING')"),
              {assessNum, l.clinical ? QStringLiteral("CLINICAL") : QStringLiteral("CASH"), l.hospNum.trimmed(), l.idNum.trimmed(),
               l.patientName.trimmed(), l.when, department, item, assessLineDescription(c, department, item), Fmt::val(l.quantity),
               l.amount.toStored(), l.userID.trimmed(), l.requestingDoctorID.trimmed(), l.requestingDoctorName.trimmed(),
               l.clinical ? l.remarks : QString(), l.clinical ? l.specimen.trimmed() : QString()});
    return RowsAffected(1);
}

// Stores one stock item of an assessed package. The pair of AssessNum and PackageID is what
// revokeAssessment later searches by, taking the package code from the ItemID of the package's own
// line, so both are stored trimmed as they are there.
Recordset assessmentPackageItem(Connection& c, const AssessmentPackageItem& i)
{
    const QString assessNum = i.assessmentNumber.trimmed();
    if (assessNum.isEmpty()) throw DbError(QStringLiteral("A package item needs its assessment number."));
    c.execute(QStringLiteral("INSERT INTO STATION..tbCLAssessPackageItems (AssessNum, HospNum, IDNum, PatientName, TransDate, ItemID, Quantity, "
                             "Amount, UserID, RevenueID, PackageID, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'PENDING')"),
              {assessNum, i.hospNum.trimmed(), i.idNum.trimmed(), i.patientName.trimmed(), i.when, i.itemID.trimmed(),
               StoredQuantity(i.quantity), i.amount.toStored(), i.userID.trimmed(), i.revenueID.trimmed(), i.packageID.trimmed()});
    return RowsAffected(1);
}

// Copies the lines of an assessment into the print table and returns no rows; the print finds them
// in tbCLAssessPrint under the trimmed assessment number.
Recordset printAssessment(Connection& c, const QString& assessmentNumber)
{
    const QString assessNum = assessmentNumber.trimmed();
    // The delete and the inserts share one transaction, so that a repeated print replaces the
    // earlier copy as a whole. Without the delete, a second print of a three-line assessment would
    // leave six rows.
    TransactionGuard tx(c);
    c.execute(QStringLiteral("DELETE FROM STATION..tbCLAssessPrint WHERE AssessNum = ?"), {assessNum});
    // Only revoked lines are left out; paid ones still print. LineID order is the order in which
    // the rows are copied.
    const Recordset lines = c.query(QStringLiteral("SELECT RevenueID, ItemID, Description, Quantity, Amount, Remarks FROM STATION..tbCLAssessment "
                                                   "WHERE AssessNum = ? AND Status <> 'REVOKED' ORDER BY LineID"),
                                    {assessNum});
    for (int r = 0; r < lines.recordCount(); ++r)
        c.execute(QStringLiteral("INSERT INTO STATION..tbCLAssessPrint (AssessNum, RevenueID, ItemID, Description, Quantity, Amount, Remarks) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {assessNum, lines.valueAt(r, QStringLiteral("RevenueID")), lines.valueAt(r, QStringLiteral("ItemID")),
                   lines.valueAt(r, QStringLiteral("Description")), lines.valueAt(r, QStringLiteral("Quantity")),
                   lines.moneyAt(r, QStringLiteral("Amount")).toStored(), lines.valueAt(r, QStringLiteral("Remarks"))});
    tx.commit();
    return Recordset();
}

// The columns of both status lists, in list order from column 1: the line's key for the
// revocation, the requesting doctor, department, item, amount, assessment number, quantity,
// description, date and time, user, status and remarks.
const QStringList kAssessStatusColumns = {QStringLiteral("LineKey"),  QStringLiteral("RequestedBy"), QStringLiteral("Dept"),
                                    QStringLiteral("ItemCode"), QStringLiteral("Amount"),      QStringLiteral("AssessNum"),
                                    QStringLiteral("Qty"),      QStringLiteral("Description"), QStringLiteral("TransDate"),
                                    QStringLiteral("UserID"),   QStringLiteral("Status"),      QStringLiteral("Remarks")};

// The status a list shows: PENDING and REVOKED as stored; a paid line by the list's word for it.
using PaidText = QString (*)(const Recordset&, int);

// Appends the rows of one query to a status list, and can be called again on the same list to add
// another source. Every query passed in must supply the field names looked up below, which is why
// the older assessments select an empty RequestDocName and Remarks. The paid callback is asked for
// any status other than PENDING and REVOKED, whatever that status is.
void addAssessLines(Recordset& out, const Recordset& rs, PaidText paid)
{
    if (rs.isEmpty()) return;
    // each field found once, not by name in every row
    const auto at = [&rs](const char* name) { return rs.fieldIndex(QLatin1String(name)); };
    const int key = at("LineKey"), doctor = at("RequestDocName"), dept = at("RevenueID"), item = at("ItemID"), amount = at("Amount"),
              assessNum = at("AssessNum"), quantity = at("Quantity"), description = at("Description"), date = at("TransDate"),
              user = at("UserID"), statusField = at("Status"), remarks = at("Remarks");
    const auto text = [&rs](int r, int field) { return DbValue::text(rs.valueAt(r, field)); };
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString status = text(r, statusField).trimmed();
        // An invalid date becomes an empty cell further down instead of being formatted.
        const QDateTime when = DbValue::toDateTime(rs.valueAt(r, date));
        // The cells go in by position and must keep the order of kAssessStatusColumns, twelve in
        // all. Amount and quantity become display text here: a quantity of 1250 reads "1,250",
        // with no decimals.
        out.addRow({text(r, key), text(r, doctor), text(r, dept), text(r, item), Money::fromStored(rs.valueAt(r, amount)).text(),
                    text(r, assessNum), Fmt::number(DbValue::toDouble(rs.valueAt(r, quantity)), QStringLiteral("#,##0")),
                    text(r, description), when.isValid() ? Fmt::serverDateText(when) : QString(), text(r, user),
                    status == QLatin1String("PENDING") || status == QLatin1String("REVOKED") ? status : paid(rs, r),
                    text(r, remarks)});
    }
}

// The type is bound twice, first to test whether the caller named one and then to match it.
// ORNumber is selected for the cash list, whose paid text is the receipt number.
const QString kAssessLines = QStringLiteral(
    "SELECT CAST(LineID AS VARCHAR(20)) AS LineKey, RequestDocName, RevenueID, ItemID, Amount, AssessNum, "
    "Quantity, Description, TransDate, UserID, Status, ORNumber, Remarks FROM STATION..tbCLAssessment "
    "WHERE IDNum = ? AND (? = '' OR AssessType = ?) ORDER BY TransDate, LineID");
// the assessments kept from before lines were recorded
const QString kOldAssessments = QStringLiteral(
    "SELECT AssessNum AS LineKey, '' AS RequestDocName, RevenueID, ItemID, Amount, AssessNum, "
    "Quantity, Description, TransDate, UserID, Status, '' AS Remarks "
    "FROM STATION..tbNurseClinicalAssessment WHERE IDNum = ? ORDER BY TransDate, AssessNum");

Recordset readAssessLines(Connection& c, const QString& idNum, const QString& type)
{
    // SendAssessmentStatusAhead binds the same three parameters in the same order; a parameter
    // added here has to be added there.
    return c.query(kAssessLines, {idNum, type, type});
}

Recordset cashAssessmentStatus(Connection& c, const QString& admission)
{
    Recordset out(kAssessStatusColumns, {});
    // A paid cash line shows its receipt number as its status: with ORNumber "5012" the cell reads
    // "5012", and with a blank one it falls back to the stored status.
    addAssessLines(out, readAssessLines(c, admission.trimmed(), QStringLiteral("CASH")), [](const Recordset& rs, int r) {
        const QString receipt = rs.textAt(r, QStringLiteral("ORNumber")).trimmed();
        return receipt.isEmpty() ? rs.textAt(r, QStringLiteral("Status")).trimmed() : receipt;
    });
    return out;
}

// Builds the clinical list from one or two sources. From the window it holds the CLINICAL lines
// only; otherwise it takes lines without naming a type and then adds the older assessments.
Recordset clinicalAssessmentStatus(Connection& c, const QString& admission, bool fromWindow)
{
    const QString idNum = admission.trimmed();
    Recordset out(kAssessStatusColumns, {});
    addAssessLines(out, readAssessLines(c, idNum, fromWindow ? QStringLiteral("CLINICAL") : QString()),
             [](const Recordset&, int) { return QStringLiteral("Given"); });
    if (fromWindow) return out;
    const Recordset old = c.query(kOldAssessments, {idNum});
    // Older rows follow the recorded ones as a second block, each block sorted by its own date, so
    // the list as a whole is not in date order. Their LineKey is the assessment number, not a
    // LineID.
    addAssessLines(out, old, [](const Recordset& rs, int r) { return rs.textAt(r, QStringLiteral("Status")).trimmed(); });
    return out;
}

// The status is read again here, inside the revocation.
Recordset revokeAssessment(Connection& c, const QString& admission, const QString& lineKey, const QString& userID, const QString& reason)
{
    // Revokes one pending line together with the pending items of its package. The answer is one
    // row: Revoked 1 with REVOKED, or 0 with the status that stood in the way, left empty when no
    // line was found.
    const QString idNum = admission.trimmed(), key = lineKey.trimmed();
    Recordset out({QStringLiteral("Revoked"), QStringLiteral("Status")}, {});
    // LineID is a number, so an empty key or one with any other character, such as "A17", is
    // answered with 0 before a transaction is opened or a row is held.
    bool isLine = !key.isEmpty();
    for (const QChar ch : key) isLine = isLine && ch.isDigit();
    if (!isLine) {
        out.addRow({0, QString()});
        return out;
    }
    const qlonglong lineID = key.toLongLong();
    TransactionGuard tx(c);
    // The line first: a payment or another revocation of it at the same moment goes before or
    // after this one.
    holdRows(c, QStringLiteral("STATION..tbCLAssessment"), {QStringLiteral("LineID")}, {lineID});
    // This read must come after the hold, so that the status it sees cannot be changed by another
    // holder before the update. The admission is part of the condition: a key belonging to another
    // admission is treated as not found. AssessNum and ItemID are fetched to find the package
    // items below.
    const Recordset line = c.query(QStringLiteral("SELECT AssessNum, ItemID, Status FROM STATION..tbCLAssessment WHERE LineID = ? AND IDNum = ?"),
                                   {lineID, idNum});
    if (line.isEmpty()) {
        out.addRow({0, QString()});
        return out;
    }
    const QString status = line.text(QStringLiteral("Status")).trimmed();
    // Returns the status found, so the caller can say why nothing was revoked. Like the return
    // above, it leaves without a commit, and no row has been changed by then.
    if (status != QLatin1String("PENDING")) {
        out.addRow({0, status});
        return out;
    }
    const QDateTime now = c.serverDateTime();
    // The condition on PENDING is repeated in the update, and LineID names the line, so n tells
    // whether this call made the change.
    const int n = c.execute(QStringLiteral("UPDATE STATION..tbCLAssessment SET Status = 'REVOKED', RevokeBy = ?, RevokeDate = ?, RevokeReason = ? "
                                           "WHERE LineID = ? AND Status = 'PENDING'"),
                            {userID.trimmed(), now, reason, lineID});
    // a set: the package's pending items on the assessment, each by its own number
    UpdateRecordRows(tx,
                     HoldRecordRows(tx, {.table = QStringLiteral("STATION..tbCLAssessPackageItems"),
                                         .columns = {QStringLiteral("AssessNum"), QStringLiteral("PackageID")},
                                         .values = {line.text(QStringLiteral("AssessNum")), line.text(QStringLiteral("ItemID")).trimmed()}},
                                    {QStringLiteral("LineID")}, QStringLiteral("Status = 'PENDING'")),
                     QStringLiteral("Status = 'REVOKED'"), {});
    // The line and its package items become revoked in one commit. For a line that is not a
    // package, its ItemID normally matches no PackageID on the assessment and only the line
    // changes.
    tx.commit();
    out.addRow({n > 0 ? 1 : 0, n > 0 ? QStringLiteral("REVOKED") : QString()});
    return out;
}

// Writes one reading twice: the patient's record in tbNurseOxygenMonitoring, with quantity and
// amount, and the tank's use in INVENTORY..tbCSROxygen, which has neither. Both rows take the same
// server time and the same converted readings, so they can be matched with each other.
Recordset saveOxygenMonitoring(Connection& c, const OxygenReading& o)
{
    const QString tank = o.tankNumber.trimmed();
    const QDateTime now = c.serverDateTime();
    // The first table keeps the tank in two forms, a number in TankNum and the text in TankNumber.
    // Tank "12" is stored as 12 and "12"; tank "T-12" is stored as null and "T-12", so the text is
    // the form that is kept for every tank.
    const QVariant tankNumber = Fmt::isNumeric(tank) ? QVariant(Fmt::val(tank)) : QVariant();
    const double initial = StoredQuantity(o.initialReading), last = StoredQuantity(o.lastReading);
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseOxygenMonitoring (IDNum, RefNum, ItemID, TankNum, TankNumber, InitialReading, "
                             "Quantity, Amount, LastReading, UserID, StationID, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {o.idNum.trimmed(), o.refNum.trimmed(), o.itemID.trimmed(), tankNumber, tank, initial, Fmt::val(o.quantity),
               o.amount.toStored(), last, o.userID, o.stationID, now});
    // In this table TankNum takes the tank's text, unlike the column of the same name in the
    // insert above.
    c.execute(QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR, IDNum, RefNum, UserID, StationID) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {o.itemID.trimmed(), tank, now, initial, last, o.idNum.trimmed(), o.refNum.trimmed(), o.userID,
               o.stationID});
    return Recordset();
}

} // namespace

// Sends ahead the two statements that clinicalAssessmentStatus runs when it is not called from the
// window, with the same trimmed admission and no type. Statement text and parameters have to stay
// the same in both places for the early send to match. The cash list and the window's list name a
// type, so their parameters differ from these.
void SendAssessmentStatusAhead(Connection& c, const QString& idNum)
{
    const QString id = idNum.trimmed();
    c.sendAhead(kAssessLines, {id, QString(), QString()});
    c.sendAhead(kOldAssessments, {id});
}

// Callers inside the program run these objects with typed structs; the registrations below only
// unpack positional arguments and run the same objects, so the rules in the functions above hold
// for both ways in.
const Routine<const AssessmentLine&> StationDb::sp_CL_AssessmentEntry{&assessmentEntry};
const Routine<const AssessmentPackageItem&> StationDb::sp_CL_AssessmentEntry_PackageItems{&assessmentPackageItem};
const Routine<const OxygenReading&> StationDb::sp_Save_Oxygen_Monitoring{&saveOxygenMonitoring};

// Arguments (twelve): hospital number, admission, patient name, date, item, quantity, assessment
// number, amount, user, department, requesting doctor's code and name; a clinical line adds remarks
// and specimen.
CATHLAB_PROCEDURE("STATION..sp_CL_AssessmentEntry", [](Connection& c, const ProcedureArgs& a) {
    // The number of arguments decides the type: twelve make a CASH line, thirteen or more a
    // CLINICAL one, even if the added remarks are blank.
    const bool clinical = a.count() > 12;
    return StationDb::sp_CL_AssessmentEntry.run(
        c, {.hospNum = a.text(0), .idNum = a.text(1), .patientName = a.text(2), .when = a.dateTime(3), .itemID = a.text(4),
            .quantity = a.text(5), .assessmentNumber = a.text(6), .amount = a.money(7), .userID = a.text(8), .revenueID = a.text(9),
            .requestingDoctorID = a.text(10), .requestingDoctorName = a.text(11), .clinical = clinical,
            .remarks = clinical ? a.text(12) : QString(), .specimen = clinical ? a.text(13) : QString()});
});
// Arguments: hospital number, admission, patient name, date, item, quantity, assessment number,
// amount, user, revenue, package.
CATHLAB_PROCEDURE("STATION..sp_CL_AssessmentEntry_PackageItems", [](Connection& c, const ProcedureArgs& a) {
    // The quantity is read as a number here, while the assessment line above takes its quantity as
    // text and converts it in assessmentEntry.
    return StationDb::sp_CL_AssessmentEntry_PackageItems.run(
        c, {.hospNum = a.text(0), .idNum = a.text(1), .patientName = a.text(2), .when = a.dateTime(3), .itemID = a.text(4),
            .quantity = a.number(5), .assessmentNumber = a.text(6), .amount = a.money(7), .userID = a.text(8),
            .revenueID = a.text(9), .packageID = a.text(10)});
});
const Routine<const QString&> StationDb::sp_CL_PrintAssessment{&printAssessment};
CATHLAB_PROCEDURE("STATION..sp_CL_PrintAssessment",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_CL_PrintAssessment.run(c, a.text(0)); });
const Routine<const QString&> StationDb::sp_CL_AssessmentStatus{&cashAssessmentStatus};
CATHLAB_PROCEDURE("STATION..sp_CL_AssessmentStatus",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_CL_AssessmentStatus.run(c, a.text(0)); });
const Routine<const QString&, bool> StationDb::sp_Nurse_Clinical_AssessmentStatus{&clinicalAssessmentStatus};
// By name the clinical window sends its station after the admission; whichever station it names, the
// lines are the clinical ones.
CATHLAB_PROCEDURE("STATION..sp_Nurse_Clinical_AssessmentStatus", [](Connection& c, const ProcedureArgs& a) {
    // The count is tested, not the station's value: one argument gives the wider list with the
    // older assessments, two give the window's list.
    return StationDb::sp_Nurse_Clinical_AssessmentStatus.run(c, a.text(0), a.count() > 1);
});
const Routine<const QString&, const QString&, const QString&, const QString&> StationDb::sp_Nurse_Revoke_Assessment{&revokeAssessment};
CATHLAB_PROCEDURE("STATION..sp_Nurse_Revoke_Assessment", [](Connection& c, const ProcedureArgs& a) {
    // The order is admission, line key, user, reason. Three of them are trimmed by
    // revokeAssessment; the reason is stored as it was written.
    return StationDb::sp_Nurse_Revoke_Assessment.run(c, a.text(0), a.text(1), a.text(2), a.text(3));
});
// Arguments, as the saves send them: admission, slip or assessment number, item, initial reading,
// last reading, quantity, amount, tank number, user, station.
CATHLAB_PROCEDURE("STATION..sp_Save_Oxygen_Monitoring", [](Connection& c, const ProcedureArgs& a) {
    // Both readings come before the quantity in the argument order. The tank number is passed on
    // as text, because saveOxygenMonitoring decides itself whether it is numeric.
    return StationDb::sp_Save_Oxygen_Monitoring.run(c, {.idNum = a.text(0), .refNum = a.text(1), .itemID = a.text(2),
                                                        .initialReading = a.number(3), .lastReading = a.number(4),
                                                        .quantity = a.text(5), .amount = a.money(6), .tankNumber = a.text(7),
                                                        .userID = a.text(8), .stationID = a.text(9)});
});
