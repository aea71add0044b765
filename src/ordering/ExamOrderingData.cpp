/*
 * Turns the exam catalogues into pick list entries, prices exams, saves a stay's ticked orders as
 * requests, revokes a request and fills the laboratory request form. SaveOrders does its work in
 * one transaction and reports the orders it left out instead of failing on them. For each
 * laboratory request it also writes a row under the caller's session, and WriteLabRequestForm
 * later reads the rows of a session, so both need the same session text. A price travels as text,
 * where an empty one means that the exam has no price.
 */
#include "ordering/ExamOrderingData.h"

#include "hospital/PostingRoutines.h"
#include "hospital/RowLocks.h"
#include "hospital/Schema.h"
#include "hospital/StayTables.h"
#include "hospital/procedures/laboratory/LabRequestFormProcedures.h"
#include "hospital/procedures/station/ExamOrderingProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/Format.h"
#include "shared/orders/RequestChecks.h"

#include <QUuid>
#include <cmath>
#include <optional>
#include <utility>

namespace ExamOrderingData {

// The text is made on the first call and stays the same until the program ends, so rows written
// under it can be found again by later calls. Another running copy of the program gets another
// one.
QString WorkstationSession()
{
    static const QString session = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return session;
}

namespace {

// What sets one catalogue apart: its table, the section text its entries carry, and whether a row
// must also be marked common to be listed. The section texts may end in a blank, so code comparing
// them with a department trims first.
struct CatalogueSource { const char* table; const char* sectionText; bool commonOnly; };
CatalogueSource sourceOf(Catalogue c)
{
    switch (c) {
    case Catalogue::Laboratory: return {"STATION..LaboratoryExams", "LB", true};
    case Catalogue::Xray: return {"STATION..XrayExams", "XR ", true};
    case Catalogue::Ultra: return {"STATION..UltraExams", "US ", true};
    case Catalogue::PT: return {"STATION..PTExams", "PT ", false};
    case Catalogue::CT: return {"STATION..CTExams", "CT ", false};
    case Catalogue::RTS: return {"STATION..RTSExams", "PA ", false};
    case Catalogue::Audio: return {"STATION..AudioExams", "AU ", false};
    case Catalogue::HS: return {"STATION..HSExams", "HS ", false};
    case Catalogue::Nuclear: return {"STATION..NuclearExams", "NU ", false};
    case Catalogue::Neuro: return {"STATION..NeuroExams", "NE ", false};
    }
    // Reached only by a value that none of the cases above names.
    return {"", "", false};
}

// The price text as the grid keeps it: the sign's place (a blank) before a number that is not
// negative, a point before decimals, no separators.
QString plainNumber(double v)
{
    // Two decimals are written first and the idle ones are then cut: 150 goes "150.00", "150.0",
    // "150.", "150" and comes back as " 150", while 12.5 comes back as " 12.5". The test for a
    // point ends the loop once the point is gone; without it 150 would shrink further to "15".
    QString s = QString::number(v, 'f', 2);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) s.chop(1);
    return v >= 0 ? QLatin1Char(' ') + s : s;
}

} // namespace

Recordset CatalogueRows(Connection& c, Catalogue catalogue)
{
    // A table name cannot be bound as a parameter, so it is put into the statement; it comes from
    // the fixed list in sourceOf, not from user input.
    return c.query(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(sourceOf(catalogue).table)));
}

// Works on rows already read and needs no connection. A row is listed when its Status is exactly
// "A" and, for the laboratory, x-ray and ultrasound catalogues, its Common is exactly "Y". The
// entries keep the order of the rows.
QList<PickList::Entry> CatalogueEntries(const Recordset& rs, Catalogue catalogue)
{
    const CatalogueSource src = sourceOf(catalogue);
    const bool lab = catalogue == Catalogue::Laboratory;
    // the fields found once, not by name on every row of thousands
    const int status = rs.fieldIndex(QStringLiteral("Status"));
    // The -1 is never used to read a field: the loop looks at this column only under commonOnly,
    // and at the section column only for the laboratory.
    const int common = src.commonOnly ? rs.fieldIndex(QStringLiteral("Common")) : -1;
    const int description = rs.fieldIndex(QStringLiteral("Description"));
    const int code = rs.fieldIndex(QStringLiteral("Code"));
    const int section = lab ? rs.fieldIndex(QStringLiteral("sectioncode")) : -1;
    const QString sectionText = QString::fromLatin1(src.sectionText);
    // One view shared by the three helpers below, each of which overwrites it. A helper therefore
    // has to hand back a copy or a comparison, never the view itself, and the description in the
    // loop needs a view of its own.
    QAnyStringView view;
    // Compares in place where the result can show its text, without building a string for each
    // row; otherwise the value is converted first. The comparison is case sensitive.
    const auto textIs = [&](int row, int column, QLatin1StringView wanted) {
        if (rs.viewText(row, column, view)) return view == wanted;
        return DbValue::text(rs.valueAt(row, column)) == wanted;
    };
    const auto textOf = [&](int row, int column) {
        if (rs.viewText(row, column, view)) return view.toString();
        return DbValue::text(rs.valueAt(row, column));
    };
    // The few laboratory sections come back as the same strings, not one apiece.
    QList<QString> sections;
    // A section met before is returned as the string already kept, and copies of a QString share
    // one buffer. The search is linear, so the list stops growing at 32 sections; any further one
    // still comes back correctly, only as a string of its own.
    const auto sectionOf = [&](int row) {
        if (rs.viewText(row, section, view)) {
            for (const QString& known : std::as_const(sections))
                if (view == known) return known;
            if (sections.size() < 32) return sections.emplaceBack(view.toString());
            return view.toString();
        }
        return DbValue::text(rs.valueAt(row, section));
    };
    QList<PickList::Entry> out;
    // The row count is an upper limit, since rows may be skipped below.
    out.reserve(rs.recordCount());
    // Stands outside the loop body's inner block because the view of the description may point
    // into it until the entry has been built.
    QString other;
    for (int r = 0; r < rs.recordCount(); ++r) {
        if (!textIs(r, status, QLatin1StringView("A"))) continue;
        if (src.commonOnly && !textIs(r, common, QLatin1StringView("Y"))) continue;
        // the description read where the result keeps it; a null stays null
        QAnyStringView stored;
        if (!rs.viewText(r, description, stored)) {
            const QVariant value = rs.valueAt(r, description);
            other = value.isNull() ? QString() : value.toString();
            stored = other;
        }
        const QString exam = textOf(r, code);
        out.append(lab ? PickList::LabEntry(stored, sectionOf(r), exam) : PickList::SectionEntry(stored, sectionText, exam));
    }
    return out;
}

// Lists the sections for "Other Departments", leaving out the one whose RevenueID equals
// mainRevenueId and rows where either field is null. The null test goes by position, so it depends
// on the column order of the SELECT.
QList<PickList::Entry> OtherSectionEntries(Connection& c, const QString& mainRevenueId)
{
    const Recordset rs = c.query(QStringLiteral("SELECT RevenueID, ItemName FROM STATION..OtherExams"));
    QList<PickList::Entry> out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        if (rs.valueAt(r, 0).isNull() || rs.valueAt(r, 1).isNull()) continue;
        if (rs.textAt(r, QStringLiteral("RevenueID")) == mainRevenueId) continue;
        out << PickList::OtherSectionEntry(rs.textAt(r, QStringLiteral("ItemName")), rs.textAt(r, QStringLiteral("RevenueID")));
    }
    return out;
}

// An empty text means no price, either because no row came back or because its Amount is null; a
// price of zero comes back as " 0" and so stays distinct. The trimming lets the padded section
// texts such as "XR " be passed as they are.
QString ExamAmount(Connection& c, const QString& section, const QString& roomClass, const QString& code)
{
    const Recordset rs = StationDb::Nurse_GetExamAmount(c, section.trimmed(), roomClass, code.trimmed());
    if (rs.isEmpty() || rs.isNull(QStringLiteral("Amount"))) return QString();
    return plainNumber(rs.toDouble(QStringLiteral("Amount")));
}

// Adds a tenth to a price and rounds to the cent. No price stays no price, and unlike ExamAmount
// the result has no leading blank.
QString InternationalAmount(const QString& amount)
{
    if (amount.trimmed().isEmpty()) return QString();
    // In cents, so that 1.1 times a price never leaves a binary tail.
    const qint64 cents = std::llround(Fmt::val(amount) * 100.0);
    // Whole-number division drops the remainder, so half the divisor is added first, with the sign
    // of the amount, to round halves away from zero. For 150.55: 15055 * 11 = 165605, plus 5 is
    // 165610, divided by 10 is 16561, giving "165.61".
    const qint64 rated = (cents * 11 + (cents >= 0 ? 5 : -5)) / 10;
    return plainNumber(double(rated) / 100.0).trimmed();
}

// Each order ends in one of three lists of the result: requestNums when requested, alreadyPending
// or processedMeanwhile when left out. The caller has to look at the last two, as a save that left
// orders out still commits the others. An error that gets out of here leaves the outer transaction
// uncommitted, so nothing of the save is kept.
SaveResult SaveOrders(Connection& c, const SaveInput& in, const QList<OrderLine>& orders)
{
    SaveResult res;
    TransactionGuard tx(c);
    // The stay's row is taken first: two workstations saving orders for one stay go one after the
    // other, so that the second finds the first one's requests pending below.
    HoldStay(c, in.idNum);
    // Read once, after the stay's row is held, so that all requests of this save carry the same
    // time.
    res.serverDate = c.serverDateTime();
    // The patient's flags as the remarks dialog left them go with the order, not before it.
    UpdatePatientOtherInfo(tx, in.idNum, in.transplantId, in.dialysisId);
    // Rows of an earlier save under this session have to go before the loop adds new ones, or the
    // laboratory form would list the old exams again.
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurse_StatRequest WHERE SessionID = ?"), {in.session});
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurse_DepartmentCharging WHERE SessionID = ?"), {in.session});
    // Set only for orders that were really requested, since the skipped ones leave the loop body
    // early. They decide which sections are charged after the loop.
    bool lab = false, xr = false, us = false, ct = false, hs = false;
    for (const OrderLine& o : orders) {
        // Trimmed here because the department is compared with bare codes below: "XR " from a list
        // would not equal "XR".
        const QString dept = o.dept.trimmed(), code = o.code.trimmed();
        // Nothing was pending when the exam was ticked; one requested since (from another
        // workstation) is not asked for twice.
        if (!PendingRequests(c, in.idNum, code, dept).isEmpty()) {
            res.alreadyPending << o;
            continue;
        }
        // Nor one processed today since it was ticked (the tick asks by the exam's department): its
        // repeat was never asked.
        if (RepeatedSinceAsked(c, in.idNum, in.processedTodaySeen, dept, code).isValid()) {
            res.processedMeanwhile << o;
            continue;
        }
        const QString portable = o.portableMachine.trimmed().isEmpty() ? QStringLiteral("0") : o.portableMachine.trimmed();
        // an exam without a price (audiometry) is requested without an amount
        const std::optional<Money> amount =
            o.amount.trimmed().isEmpty() ? std::nullopt : std::optional<Money>(Money::fromText(o.amount));
        NurseLogBookRequest request;
        request.hospNum = in.hospNum;
        request.idNum = in.idNum;
        request.patientType = in.patientType;
        request.itemID = code;
        request.amount = amount;
        request.quantity = o.qty.trimmed();
        request.sectionID = o.section.trimmed();
        request.when = res.serverDate;
        request.revenueID = dept;
        request.requestingDoctorID = in.doctorId;
        request.userID = in.userId;
        request.remarks = o.remarks.trimmed();
        request.description = o.description.trimmed();
        request.stationID = in.stationId;
        request.stat = o.stat.trimmed();
        request.specimenID = o.specimen.trimmed();
        request.transplantID = in.transplantId.trimmed();
        request.dialysisID = in.dialysisId.trimmed();
        // Text that is empty or not a number becomes 0, which is what toInt returns when it fails.
        request.amPickUp = o.amPickUp.trimmed().toInt();
        request.requestingDoctorName = in.doctorName;
        request.examOrder = true;
        request.portableMachine = portable.toInt();
        request.reasonOfProcedure = o.reasonOfProcedure.trimmed();
        // The database keeps one pending request of an exam per admission: a request another program
        // is adding at the same moment is waited for, and then this one is told as found pending.
        QString requestNum;
        try {
            TransactionGuard one(c); // a savepoint: the refusal leaves the other orders of the save
            requestNum = AppendNurseLogBook(one, request);
            one.commit();
        } catch (const DbError& e) {
            // Only a refusal by this one rule is an expected outcome. Any other database error is
            // passed on and ends the whole save, including the orders already added in this loop.
            if (!HospitalSchema::refusedByRule(e, QStringLiteral("ux_tbNurseCommunicationFile_Pending"))) throw;
            res.alreadyPending << o;
            continue;
        }
        res.requestNums << requestNum;
        // Ties the request number to the session for the laboratory form, so it can only be
        // written once the number has been given.
        if (dept == QLatin1String("LB")) {
            SaveLabStatRequest(tx, {.examID = code, .specimenID = o.specimen.trimmed(), .sectionID = o.section.trimmed(),
                                    .userID = in.userId, .stat = o.stat.trimmed(), .stationID = in.stationId, .when = res.serverDate,
                                    .session = in.session, .idNum = in.idNum, .requestNum = requestNum});
            lab = true;
        }
        xr = xr || dept == QLatin1String("XR");
        us = us || dept == QLatin1String("US");
        ct = ct || dept == QLatin1String("CT");
        hs = hs || dept == QLatin1String("HS");
        // With a supervisor named, every request made also gets a bill adjustment in the same
        // transaction; an order without a price is entered with a default Money.
        if (!in.supervisorUserId.trimmed().isEmpty())
            AppendBillAdjustment(tx, {.idNum = in.idNum.trimmed(), .revenueID = dept, .itemID = code, .amount = amount.value_or(Money()),
                                      .supervisorID = in.supervisorUserId.trimmed(), .quantity = 1, .requestNum = requestNum,
                                      .remarks = in.cancelReason.trimmed()
                                                 + QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.")});
    }
    // Done once after the loop, however many laboratory exams were requested. Without a laboratory
    // request, or with lbDirect off, the two last-number fields of the result stay as they were
    // constructed.
    if (in.lbDirect && lab) {
        const Recordset last = StationDb::sp_Nurse_Get_RequestNum_ReferenceNum(c, in.idNum, in.userId, QString());
        if (!last.isEmpty()) res.lastRequestNum = last.text(QStringLiteral("RequestNum"));
        MarkRequestsPrintedToWard(tx, res.serverDate, in.stationId);
        ChargeLabRequests(tx, in.idNum);
        res.lastRequestRefNum = GiveLabReferenceNumber(tx, in.idNum, in.userId);
    }
    // Pairs each section's direct-charging setting with whether this save requested anything there
    // and with the routine that marks it. With xrDirect on but no x-ray order requested, the x-ray
    // routine is not run. The laboratory has its own steps above.
    const struct { bool on, flag; const Routine<const QString&>& mark; } charging[] = {
        {in.xrDirect, xr, StationDb::sp_Nurse_Save_XRCharging}, {in.usDirect, us, StationDb::sp_Nurse_Save_USCharging},
        {in.ctDirect, ct, StationDb::sp_Nurse_Save_CTCharging}, {in.hsDirect, hs, StationDb::sp_Nurse_Save_HSCharging}};
    for (const auto& s : charging)
        if (s.on && s.flag) MarkSectionRequestsForCharging(tx, s.mark, in.idNum);
    NameRequestSave(tx, res.requestNums);
    tx.commit();
    // Tells that a laboratory exam was requested, whether or not lbDirect charged it.
    res.hasLab = lab;
    return res;
}

QString TransferredRoom(Connection& c, const QString& idNum, const QString& room)
{
    // No row gives an empty text; otherwise room and station are joined, so room 305 at station 2
    // reads "305  -2".
    const Recordset rs = StationDb::Nurse_CheckPatientRoom(c, idNum, room);
    if (rs.isEmpty()) return QString();
    return rs.text(QStringLiteral("RoomID")) + QStringLiteral("  -") + rs.text(QStringLiteral("StationID"));
}

QString RoomAccommodation(Connection& c, const QString& idNum)
{
    // the class's words as one value: a class two rows of the catalogue hold prints marked
    const QString description = OneRowRead::valueSql(QStringLiteral("BUILD_FILE..tbCoRoomClass"), QStringLiteral("K"),
                                                     QStringLiteral("K.Description"), QStringLiteral("K.RoomClass = R.RoomClass"));
    // The join drops a stay whose room is not in tbCoRoom, and the answer is then empty, as for an
    // unknown stay. RoomID is selected only for the check on doubled rows below.
    const Recordset rs = c.query(QStringLiteral("SELECT %1 AS Description, P.RoomID FROM PATIENT_DATA..tbPatient P "
                                                "JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID WHERE P.IDNum = ?")
                                     .arg(description),
                                 {idNum.trimmed()});
    // the one stay's room: a stay or room two rows hold is told, never the first row's printed
    OneRowRead::refuseJoinedTwins(c, rs,
                                  {{StayTables::InPatient().stay, {idNum.trimmed()}},
                                   {QStringLiteral("BUILD_FILE..tbCoRoom"), {rs.isEmpty() ? QString() : rs.text(QStringLiteral("RoomID"))}}});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Description"));
}

namespace {
// Why a request looked up is not revoked; NotFound for one still open.
RevokeOutcome refusalOf(RequestClosure::Kind kind)
{
    // Without a default branch, a compiler that warns about unhandled enum values can point here
    // when a new kind is added.
    switch (kind) {
    case RequestClosure::OtherStation: return RevokeOutcome::OtherStation;
    case RequestClosure::Revoked: return RevokeOutcome::AlreadyRevoked;
    case RequestClosure::Processed: return RevokeOutcome::AlreadyProcessed;
    case RequestClosure::NotFound:
    case RequestClosure::Open: break;
    }
    return RevokeOutcome::NotFound;
}
} // namespace

// Looks the request up, then revokes it, and trusts the count the revoke returns over the look-up,
// because another workstation can act in between. The look-up's details stay in found, from which
// RevokeRefusal words its notice.
RevokeResult RevokeRequest(Connection& c, const QString& requestNum, const QString& userId, const QString& reason,
                           const QString& stationId)
{
    RevokeResult r;
    TransactionGuard tx(c);
    r.found = CheckRequest(c, requestNum, stationId);
    if (r.found.kind != RequestClosure::Open) {
        r.outcome = refusalOf(r.found.kind);
        return r; // nothing written: the guard rolls back
    }
    const Recordset done = RevokeNurseRequest(tx, requestNum.trimmed(), userId, reason);
    if (done.isEmpty() || done.toInt(QStringLiteral("Revoked")) == 0) {
        // Revoked or processed at another workstation since the look-up: say by whom and when, as
        // the look-up would have.
        r.found = CheckRequest(c, requestNum, stationId);
        // A request that the second look-up still finds open comes out as NotFound, whose text
        // also says that nothing was revoked.
        r.outcome = refusalOf(r.found.kind);
        return r;
    }
    c.nameSave(QStringLiteral("request %1 revoked").arg(requestNum.trimmed())); // told so if its answer is lost and it was kept
    tx.commit();
    // Set only after the commit, so a failed commit never leaves a result that says Revoked.
    r.outcome = RevokeOutcome::Revoked;
    return r;
}

// An empty text means the request was revoked. For the three closed outcomes the wording comes
// from found, so the result has to be passed on as RevokeRequest filled it.
QString RevokeRefusal(const RevokeResult& r)
{
    switch (r.outcome) {
    case RevokeOutcome::Revoked: return QString();
    case RevokeOutcome::NotFound: return QStringLiteral("The request was not found; nothing was revoked.");
    case RevokeOutcome::OtherStation:
    case RevokeOutcome::AlreadyRevoked:
    case RevokeOutcome::AlreadyProcessed: return RequestClosedNotice(r.found);
    }
    return QString();
}

// Run after SaveOrders has committed, with the same session. Without rows for that stay and
// session it returns before touching the form, and any stays as constructed. The last stat and
// section are those of the final row read: rows of sections A and then B leave B.
FormLines WriteLabRequestForm(Connection& c, const QString& idNum, const QString& employee, const QString& accountNum,
                              const QString& doctorId, const QDateTime& serverDate,
                              const QString& session)
{
    FormLines out;
    const Recordset lines =
        StationDb::sp_Nurse__GetLabStatRequest_RequestNumber(c, idNum.trimmed(), session);
    if (lines.isEmpty()) return out;
    // The clean-up and the new lines are kept together, so a failure halfway leaves the session's
    // earlier form in place and not a partial one.
    TransactionGuard tx(c);
    LaboratoryDb::Lab_CleanUp_tbLabRequestForm(c, session);
    for (int r = 0; r < lines.recordCount(); ++r) {
        out.lastStat = lines.textAt(r, QStringLiteral("Stat"));
        out.lastSection = lines.textAt(r, QStringLiteral("SectionID"));
        LaboratoryDb::Lab_SaveRequestForm(c, {.formType = QStringLiteral("NS"), .examID = lines.textAt(r, QStringLiteral("ExamID")),
                                              .specimenID = lines.textAt(r, QStringLiteral("SpecimenID")), .employeeID = employee,
                                              .sectionID = out.lastSection, .encodedBy = employee, .stat = out.lastStat,
                                              .accountNum = accountNum.trimmed(), .requestNum = lines.textAt(r, QStringLiteral("RequestNum")),
                                              .doctorID = doctorId, .requestDate = serverDate, .userID = employee, .session = session});
    }
    tx.commit();
    out.any = true;
    return out;
}

// Fills the same form from rows the caller already has. Here the encoder and the request date come
// from each row, not from the employee and one server time. Empty input still clears the session's
// form, unlike WriteLabRequestForm, which leaves it alone.
void WritePostedLabRequestForm(Connection& c, const Recordset& posted, const QString& employee, const QString& accountNum,
                               const QString& doctorCode, const QString& session)
{
    TransactionGuard tx(c);
    LaboratoryDb::Lab_CleanUp_tbLabRequestForm(c, session);
    for (int r = 0; r < posted.recordCount(); ++r) {
        LaboratoryDb::Lab_SaveRequestForm(
            c, {.formType = QStringLiteral("NS"), .examID = posted.textAt(r, QStringLiteral("Code")),
                .specimenID = posted.textAt(r, QStringLiteral("Specimen")), .employeeID = employee,
                .sectionID = posted.textAt(r, QStringLiteral("Section")), .encodedBy = posted.textAt(r, QStringLiteral("NURSE")),
                .stat = posted.textAt(r, QStringLiteral("Type")).trimmed(), .accountNum = accountNum.trimmed(),
                .requestNum = posted.textAt(r, QStringLiteral("RequestNum")), .doctorID = doctorCode,
                .requestDate = DbValue::toDateTime(posted.valueAt(r, QStringLiteral("CHARGE DATE"))), .userID = employee, .session = session});
    }
    tx.commit();
}

} // namespace ExamOrderingData
