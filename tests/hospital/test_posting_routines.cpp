// The typed posting calls: each field of a call reaches the column its routine keeps it in. Every
// field gets a value of its own, so two fields of one type sent in each other's place show. Each
// call takes an open transaction and refuses one that has ended, and no posting struct can be
// filled by position.
#include "support/TestDatabase.h"

#include "hospital/ChargePostings.h"
#include "hospital/PostingRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/text/StoredKey.h"

#include <functional>
#include <type_traits>
#include <gtest/gtest.h>

namespace {

// A struct filled by position from its first field's type.
template <class S>
concept FilledByPosition = requires(QString first) { S{first}; };
// Folds the probe over the whole pack with &&, so one struct that accepts S{first} makes the
// result false; an empty pack gives true. The probe offers a single QString, so its answer means
// something for a struct whose first field is text. For a struct that opens with a field of
// another type, the probe would have to offer that type.
template <class... S>
constexpr bool NoneFilledByPosition = (!FilledByPosition<S> && ...);
// The list is kept by hand: a new posting struct comes under the rule only once it is named here.
// Designated initializers must go on working for all of them, as the cases below use them; there a
// field left out takes its default and the fields after it keep their places.
static_assert(NoneFilledByPosition<ServiceCharge, ServiceReversal, ChargePrintLine, BillAdjustment, CashCMAdviceLine, OxygenReading,
                                   CathLabLogLine, CathLabCase, AssessmentLine, AssessmentPackageItem, UnusedPackageItem, ReturnRecord,
                                   NurseLogBookRequest, LabStatRequest, TranscriptionNote, ReturnedItemLine, StockCardLine,
                                   PanelUsedItem, BillingLine>,
              "a posting struct is filled by field name only");

// What the posting calls take only an open transaction hands out: a call with a bare connection,
// made outside any transaction, does not compile.
static_assert(!std::is_constructible_v<OpenTransaction, Connection&>);
// std::is_invocable considers implicit conversions, so this holds only while nothing turns a
// Connection into the first parameter. Taking the address of the function also needs it to have
// one signature: an overload would stop these assertions from compiling.
static_assert(!std::is_invocable_v<decltype(&AppendServiceCharge), Connection&, const ServiceCharge&>);
static_assert(!std::is_invocable_v<decltype(&InsertBillingLine), Connection&, const BillingLine&>);
// The three texts match the call's own arguments (request, user, reason), as the refusal test
// below passes them, so the connection is what makes the call invalid.
static_assert(!std::is_invocable_v<decltype(&RevokeNurseRequest), Connection&, QString, QString, QString>);
// The counterpart of the refusals above. They would also hold if a signature changed in some other
// way, for instance in its second parameter; this one shows that the same call is accepted once a
// guard stands in the connection's place, and that a const guard converts without a cast.
static_assert(std::is_invocable_v<decltype(&AppendServiceCharge), const TransactionGuard&, const ServiceCharge&>);

// A date and time of its own for each routine's row.
QDateTime at(int day) { return QDateTime(QDate(2026, 3, day), QTime(9, day, 30)); }

// Adds nothing to DbTest, whose conn() and count() the tests use; it gives them a suite name of
// their own.
class PostingRoutines : public DbTest {};

// Runs one table of cases through one loop. Each case is posted twice, first with an ended
// transaction and then with an open one, and the same SELECT is read after both: no row the first
// time, exactly one the second. The refused attempt has to come first, since after a successful
// post the empty result could no longer be shown.
TEST_F(PostingRoutines, EachFieldReachesItsColumn)
{
    // The first case's advice refers to this paid line: both carry OR01, IT01 and RV01, with
    // quantity 3 and amount 100. It goes in before the loop, outside any case's transaction.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, RevenueID, ItemID, Quantity, Amount, "
                                  "Status, ORNumber) VALUES ('AS1', 'CASH', 'ID01', 'RV01', 'IT01', 3, 100, 'PAID', 'OR01')"));
    // The entries are filled by position, so their order follows the fields. All the cases write
    // to one database within one test, and some share a table (the return record and the nurse log
    // book request both do), so each case takes a number of its own, 01 to 18, and its SELECT
    // finds its row by that number. A new case needs an unused number.
    const struct {
        const char* routine;
        const char* call; // the name its refusal outside a transaction gives
        // Takes the OpenTransaction and not the guard: the guard is converted where the loop calls
        // post, so one closure serves both the ended and the open transaction.
        std::function<void(const OpenTransaction&)> post;
        // Where a routine writes to several tables, the SELECT lists them all, each narrowed to
        // the case's own row. One row in each gives one joined row; a table left unwritten gives
        // none, and a line written twice gives two, so either one fails the count of one.
        const char* select;
        // Stands in the order of the SELECT's columns, which need not be the order of the struct's
        // fields: the loop pairs the two by index.
        QVariantList expected; // a number compares as a number, a date-time as one, a text trimmed
    } cases[] = {
        {"cash credit memo advice", "SaveCashCMAdviceLine",
         [](const OpenTransaction& c) {
             // adviceNumber and orNumber are both texts that begin with OR, so OR77 and OR01 tell
             // them apart. The unit price is a plain number and not Money, and keeps its long
             // fraction: 100 / 3 = 33.3333333333333, which rounding to centavos would cut to
             // 33.33.
             SaveCashCMAdviceLine(c, {.itemID = "IT01", .adviceNumber = "OR77", .orNumber = "OR01", .patientName = "SANTOS, MARIA",
                                      .revenueID = "RV01", .unitPrice = 33.3333333333333, .quantity = 3,
                                      .amount = Money::fromCentavos(10000), .userID = "US01"});
         },
         "SELECT ItemID, CMAdviseNum, ORNumber, PatientName, RevenueID, UnitPrice, Quantity, Amount, UserID FROM BILLING..tbCashCMAdvise WHERE ItemID = 'IT01'",
         {"IT01", "OR77", "OR01", "SANTOS, MARIA", "RV01", 33.3333333333333, 3, 100, "US01"}},
        {"bill adjustment", "AppendBillAdjustment",
         [](const OpenTransaction& c) {
             // The signs are stored as they are sent: -82150 centavos reads back as -821.5 and the
             // quantity as -2. The caller gives the negative values here, unlike in
             // ReverseServiceCharge below, which turns the signs itself.
             AppendBillAdjustment(c, {.idNum = "ID02", .revenueID = "RV02", .itemID = "IT02", .amount = Money::fromCentavos(-82150),
                                      .supervisorID = "SV02", .quantity = -2, .requestNum = "RQ02", .remarks = "NOT DONE"});
         },
         "SELECT IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, RequestNum, Remarks FROM STATION..tbBillAdjustInfo WHERE IDNum = 'ID02'",
         {"ID02", "RV02", "IT02", -821.5, "SV02", -2, "RQ02", "NOT DONE"}},
        {"oxygen reading", "SaveOxygenReading",
         [](const OpenTransaction& c) {
             // The quantity and the tank number are sent as texts and expected as the numbers 5
             // and 7, so a text that does not reach its column as a number fails. The amount,
             // 125050 centavos, reads back as 1250.5.
             SaveOxygenReading(c, {.idNum = "ID03", .refNum = "RF03", .itemID = "IT03", .initialReading = 2000, .lastReading = 1500,
                                   .quantity = "5", .amount = Money::fromCentavos(125050), .tankNumber = "7", .userID = "US03",
                                   .stationID = "CL"});
         },
         "SELECT IDNum, RefNum, ItemID, InitialReading, LastReading, Quantity, Amount, TankNum, UserID, StationID "
         "FROM STATION..tbNurseOxygenMonitoring WHERE IDNum = 'ID03'",
         {"ID03", "RF03", "IT03", 2000, 1500, 5, 1250.5, 7, "US03", "CL"}},
        {"unused package item", "SaveUnusedPackageItem",
         [](const OpenTransaction& c) {
             // The slip is read from ChargeSlip. The amount has odd centavos, 40025 for 400.25, so
             // rounding to a whole or a half peso would show.
             SaveUnusedPackageItem(c, {.idNum = "ID04", .packageID = "PK04", .revenueID = "RV04", .summaryCode = "SC04", .quantity = 4,
                                       .amount = Money::fromCentavos(40025), .locationID = "LC04", .userID = "US04", .slip = "SL04",
                                       .itemID = "IT04"});
         },
         "SELECT IDNum, PackageID, RevenueID, SummaryCode, Quantity, Amount, LocationID, UserID, ChargeSlip, ItemID "
         "FROM STATION..tbCLPackageItemsUnused WHERE IDNum = 'ID04'",
         {"ID04", "PK04", "RV04", "SC04", 4, 400.25, "LC04", "US04", "SL04", "IT04"}},
        // An out-patient's charge, whose bill line keeps the hospital number. The routine keeps no
        // patient type.
        {"service charge", "AppendServiceCharge",
         [](const OpenTransaction& c) {
             // One call writes three tables, and the SELECT takes each field from a table that
             // keeps it: the amount and slip from the bill line, the description from the print
             // line, the status, station, package and request number from the log book. The
             // patient type is sent but has no column in the SELECT.
             AppendServiceCharge(c, {.hospNum = "HN05", .idNum = "ID05B", .itemID = "IT05", .amount = Money::fromCentavos(150075),
                                     .quantity = 2, .when = at(5), .revenueID = "RV05", .status = "X", .userID = "US05",
                                     .description = "ECG TRACING", .patientType = "O", .drCr = "D", .roomID = "RM05",
                                     .stationID = "ST05", .requestingDoctorID = "DR05", .slip = "SL05", .arCode = "AR05",
                                     .doctorName = "REYES, JOSE", .packageID = "PK05", .requestNum = "RQ05"});
         },
         "SELECT B.HospNum, B.IDNum, B.ItemID, B.Amount, B.Quantity, B.TransDate, B.RevenueID, L.RecordStatus, B.UserID, P.Description, "
         "B.DrCr, B.RoomID, L.StationID, B.requestdocid, B.ChargeSlip, B.Arcode, B.DoctorName, L.PackageID, L.RequestNum "
         "FROM BILLING..tbBillOPDailyOut B, STATION..tbCLChargePrint P, STATION..tbNurseLogbook L "
         "WHERE B.IDNum = 'ID05B' AND P.ChargeSlip = 'SL05' AND L.IDNum = 'ID05B'",
         {"HN05", "ID05B", "IT05", 1500.75, 2, at(5), "RV05", "X", "US05", "ECG TRACING", "D", "RM05", "ST05", "DR05", "SL05", "AR05",
          "REYES, JOSE", "PK05", "RQ05"}},
        // The reversing line goes on the bill with its signs turned; no patient type is kept.
        {"service reversal", "ReverseServiceCharge",
         [](const OpenTransaction& c) {
             // the charge it reverses, as the database keeps a reversal to what its slip charged
             c.connection().execute(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, RevenueID, DrCr, ItemID, Quantity, "
                                                   "Refnum, ChargeSlip, Amount) VALUES ('HN06', 'ID06B', 'RV06', 'D', 'IT06', 3, 'SL06', 'SL06', 450)"));
             // The amount and quantity are sent positive, 45000 centavos and 3, and read back from
             // the bill as -450 and -3. The SELECT asks for B.Amount < 0 because the charge
             // inserted above has the same patient and slip; without that condition it would be
             // read as well. The supervisor and the reason come from the adjustment row, where the
             // reason is kept as Remarks.
             ReverseServiceCharge(c, {.hospNum = "HN06", .idNum = "ID06B", .itemID = "IT06", .amount = Money::fromCentavos(45000),
                                      .quantity = 3, .when = at(6), .revenueID = "RV06", .userID = "US06", .patientType = "O",
                                      .roomID = "RM06", .slip = "SL06", .arCode = "AR06", .supervisorID = "SV06",
                                      .reason = "WRONG PATIENT"});
         },
         "SELECT B.HospNum, B.IDNum, B.ItemID, B.Amount, B.Quantity, B.TransDate, B.RevenueID, B.UserID, B.RoomID, B.ChargeSlip, "
         "B.Arcode, A.SupervisorID, A.Remarks FROM BILLING..tbBillOPDailyOut B, STATION..tbBillAdjustInfo A "
         "WHERE B.IDNum = 'ID06B' AND B.Amount < 0 AND A.IDNum = 'ID06B'",
         {"HN06", "ID06B", "IT06", -450, -3, at(6), "RV06", "US06", "RM06", "SL06", "AR06", "SV06", "WRONG PATIENT"}},
        {"charge slip line", "SaveChargePrintLine",
         [](const OpenTransaction& c) {
             // The struct has no patient number, so the row is found by its slip, SL07. The amount
             // of 9950 centavos reads back as 99.5.
             SaveChargePrintLine(c, {.itemID = "IT07", .amount = Money::fromCentavos(9950), .quantity = 4, .revenueID = "RV07",
                                     .description = "HOLTER MONITORING", .slip = "SL07"});
         },
         "SELECT ItemID, Amount, Quantity, RevenueID, Description, ChargeSlip FROM STATION..tbCLChargePrint WHERE ChargeSlip = 'SL07'",
         {"IT07", 99.5, 4, "RV07", "HOLTER MONITORING", "SL07"}},
        {"cath lab log book line", "AppendCathLabLogLine",
         [](const OpenTransaction& c) {
             // The three money fields differ so that a swap shows: the line's amount is 250, the
             // unit price 50 and the package amount 10000. The two quantities, 5 and 6, differ for
             // the same reason.
             AppendCathLabLogLine(c, {.idNum = "ID08", .slip = "SL08", .itemID = "IT08", .quantity = 5,
                                      .amount = Money::fromCentavos(25000), .when = at(8), .revenueID = "RV08", .userID = "US08",
                                      .locationID = "LC08", .packageAmount = Money::fromCentavos(1000000), .rateOption = "R",
                                      .status = "X", .packageID = "PK08", .unitPrice = Money::fromCentavos(5000), .packageQuantity = 6});
         },
         "SELECT IDNum, RefNum, ItemID, Quantity, Amount, TransDate, RevenueID, UserID, LocationID, PackageAmount, RateOption, "
         "RecordStatus, PackageID, UnitPrice, PackageQty FROM CLINICAL_AREA..tbCathLabLogBook WHERE IDNum = 'ID08'",
         {"ID08", "SL08", "IT08", 5, 250, at(8), "RV08", "US08", "LC08", 10000, "R", "X", "PK08", 50, 6}},
        {"cath lab case", "OpenCathLabCase",
         [](const OpenTransaction& c) {
             // Several fields go to columns of another name: the package ID to ItemID, the package
             // name to Description and the slip to RefNum. The quantity is sent as the text "2"
             // and read as a number.
             OpenCathLabCase(c, {.hospNum = "HN09", .idNum = "ID09", .requestNum = "RQ09", .packageID = "PK09",
                                 .amount = Money::fromCentavos(8500000), .when = at(9), .requestingDoctorID = "DR09", .status = "X",
                                 .patientType = "I", .userID = "US09", .slip = "SL09", .quantity = "2", .packageName = "PTCA PACKAGE",
                                 .revenueID = "RV09"});
         },
         "SELECT HospNum, IDNum, RequestNum, ItemID, Amount, RequestDate, RequestDocID, RequestStatus, PatientType, UserID, RefNum, "
         "Quantity, Description, RevenueID FROM CLINICAL_AREA..tbCathLabMaster WHERE IDNum = 'ID09'",
         {"HN09", "ID09", "RQ09", "PK09", 85000, at(9), "DR09", "X", "I", "US09", "SL09", 2, "PTCA PACKAGE", "RV09"}},
        // A clinical line, which also sends its remarks and specimen.
        {"assessment line", "AppendAssessmentLine",
         [](const OpenTransaction& c) {
             // The clinical flag has no column of its own: it is read back as the text CLINICAL in
             // AssessType.
             AppendAssessmentLine(c, {.hospNum = "HN10", .idNum = "ID10", .patientName = "CRUZ, ANA", .when = at(10), .itemID = "IT10",
                                      .quantity = "3", .assessmentNumber = "AS10", .amount = Money::fromCentavos(30000),
                                      .userID = "US10", .revenueID = "RV10", .requestingDoctorID = "DR10",
                                      .requestingDoctorName = "LIM, PAUL", .clinical = true, .remarks = "FASTING", .specimen = "SP10"});
         },
         "SELECT HospNum, IDNum, PatientName, TransDate, ItemID, Quantity, AssessNum, Amount, UserID, RevenueID, RequestDocID, "
         "RequestDocName, AssessType, Remarks, SpecimenID FROM STATION..tbCLAssessment WHERE IDNum = 'ID10'",
         {"HN10", "ID10", "CRUZ, ANA", at(10), "IT10", 3, "AS10", 300, "US10", "RV10", "DR10", "LIM, PAUL", "CLINICAL", "FASTING", "SP10"}},
        {"assessment package item", "AppendAssessmentPackageItem",
         [](const OpenTransaction& c) {
             // The quantity is a number here, where the assessment line above takes a text. The
             // item and the package are both text IDs, so IT11 and PK11 show which one reached
             // ItemID and which PackageID.
             AppendAssessmentPackageItem(c, {.hospNum = "HN11", .idNum = "ID11", .patientName = "DIAZ, LEO", .when = at(11),
                                             .itemID = "IT11", .quantity = 2, .assessmentNumber = "AS11",
                                             .amount = Money::fromCentavos(1200), .userID = "US11", .revenueID = "RV11",
                                             .packageID = "PK11"});
         },
         "SELECT HospNum, IDNum, PatientName, TransDate, ItemID, Quantity, AssessNum, Amount, UserID, RevenueID, PackageID "
         "FROM STATION..tbCLAssessPackageItems WHERE IDNum = 'ID11'",
         {"HN11", "ID11", "DIAZ, LEO", at(11), "IT11", 2, "AS11", 12, "US11", "RV11", "PK11"}},
        // The record keeps the quantity returned and the credit memo, not the quantity issued nor
        // the charge slip.
        {"return record", "SaveReturnRecord",
         [](const OpenTransaction& c) {
             // The two quantities differ, 5 issued and 2 returned, so that the stored 2 can only
             // be the returned one; in the same way CM12 in ReferenceNum can only be the credit
             // memo and not SL12.
             SaveReturnRecord(c, {.hospNum = "HN12", .idNum = "ID12", .revenueID = "RV12", .itemID = "IT12", .quantityIssued = 5,
                                  .quantityReturned = 2, .amount = Money::fromCentavos(24000), .chargeSlip = "SL12",
                                  .creditMemo = "CM12", .remarks = "UNUSED", .userID = "US12", .stationID = "ST12"});
         },
         "SELECT HospNum, IDNum, RevenueID, ItemID, Quantity, Amount, ReferenceNum, Remarks, UserID, StationID "
         "FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = 'ID12'",
         {"HN12", "ID12", "RV12", "IT12", 2, 240, "CM12", "UNUSED", "US12", "ST12"}},
        // An exam order, which also sends the portable machine and the reason of the procedure.
        {"nurse log book request", "AppendNurseLogBook",
         [](const OpenTransaction& c) {
             // examOrder is not read back itself; it shows through PortableMachine and
             // ReasonOfProcedure. The two small numbers, the morning pick-up's 1 and the machine's
             // 2, are kept apart so that a swap is seen.
             AppendNurseLogBook(c, {.hospNum = "HN13", .idNum = "ID13", .patientType = "I", .itemID = "IT13",
                                    .amount = Money::fromCentavos(75000), .quantity = "4", .dosage = "BID", .sectionID = "SC13",
                                    .when = at(13), .revenueID = "RV13", .requestingDoctorID = "DR13", .userID = "US13",
                                    .remarks = "HANDLE WITH CARE", .description = "CHEST PA", .stationID = "ST13", .stat = "S",
                                    .genericFlag = "G", .specimenID = "SP13", .transplantID = "T1", .dialysisID = "D1", .amPickUp = 1,
                                    .requestingDoctorName = "TAN, ROSE", .examOrder = true, .portableMachine = 2,
                                    .reasonOfProcedure = "RULE OUT MI"});
         },
         "SELECT HospNum, IDNum, PatientType, ItemID, Amount, Quantity, Dosage, SectionID, RequestDate, RevenueID, RequestingDoctor, "
         "UserID, Remarks, Description, StationID, Stat, GenericFlag, SpecimenID, TransplantID, DialysisID, AMPickUp, "
         "RequestingDoctorName, PortableMachine, ReasonOfProcedure FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = 'ID13'",
         {"HN13", "ID13", "I", "IT13", 750, 4, "BID", "SC13", at(13), "RV13", "DR13", "US13", "HANDLE WITH CARE", "CHEST PA", "ST13",
          "S", "G", "SP13", "T1", "D1", 1, "TAN, ROSE", 2, "RULE OUT MI"}},
        {"laboratory STAT request", "SaveLabStatRequest",
         [](const OpenTransaction& c) {
             // The struct is nearly all texts, which the compiler cannot tell apart, so each value
             // carries the mark of its field: EX, SP, SC, US, ST and RQ, each with 14. The session
             // is read from SessionID.
             SaveLabStatRequest(c, {.examID = "EX14", .specimenID = "SP14", .sectionID = "SC14", .userID = "US14", .stat = "Y",
                                    .stationID = "ST14", .when = at(14), .session = "SESSION14", .idNum = "ID14", .requestNum = "RQ14"});
         },
         "SELECT ExamID, SpecimenID, SectionID, UserID, Stat, StationID, RequestDate, SessionID, IDNum, RequestNum "
         "FROM STATION..tbNurse_StatRequest WHERE IDNum = 'ID14'",
         {"EX14", "SP14", "SC14", "US14", "Y", "ST14", at(14), "SESSION14", "ID14", "RQ14"}},
        {"transcription note", "SaveTranscriptionNote",
         [](const OpenTransaction& c) {
             // The transcription number is kept in AssessNum, the column the demo's transcription
             // counter is also checked against. The quantity goes as the text "10" and the amount
             // as 1575 centavos, read back as 10 and 15.75.
             SaveTranscriptionNote(c, {.hospNum = "HN15", .idNum = "ID15", .patientType = "I", .itemID = "IT15",
                                       .amount = Money::fromCentavos(1575), .quantity = "10", .dosage = "TID", .when = at(15),
                                       .revenueID = "PH", .doctorID = "DR15", .userID = "US15", .remarks = "AFTER MEALS",
                                       .description = "ASPIRIN 80MG", .stationID = "ST15", .stat = "Y", .genericFlag = "G",
                                       .transcriptionNumber = "TN15", .roomID = "RM15"});
         },
         "SELECT HospNum, IDNum, PatientType, ItemID, Amount, Quantity, Dosage, TransDate, RevenueID, DoctorID, UserID, Remarks, "
         "Description, StationID, Stat, GenericFlag, AssessNum, RoomID FROM STATION..tbNurseTranscriptionNote WHERE IDNum = 'ID15'",
         {"HN15", "ID15", "I", "IT15", 15.75, 10, "TID", at(15), "PH", "DR15", "US15", "AFTER MEALS", "ASPIRIN 80MG", "ST15", "Y", "G",
          "TN15", "RM15"}},
        {"package item set for return", "AppendReturnedItem",
         [](const OpenTransaction& c) {
             // The unit price and the line's amount are both Money; with a quantity of 2 they
             // differ, 125.5 and 251, where a quantity of 1 would hide a swap.
             AppendReturnedItem(c, {.idNum = "ID16", .slip = "SL16", .revenueID = "RV16", .itemID = "IT16", .quantity = 2,
                                    .unitPrice = Money::fromCentavos(12550), .amount = Money::fromCentavos(25100), .userID = "US16"});
         },
         "SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, UnitPrice, Amount, UserID FROM CLINICAL_AREA..tbCLReturnedItems "
         "WHERE IDNum = 'ID16'",
         {"ID16", "SL16", "RV16", "IT16", 2, 125.5, 251, "US16"}},
        // An issue: its stock-card line (the movement negative) and its log-book line under the slip.
        {"stock card line", "AppendStockCardLine",
         [](const OpenTransaction& c) {
             // One quantity of 3 is read back twice: -3 on the stock card and 3 in the log book,
             // while the amount stays positive at 360.75. StockSection is kept in the card's
             // RevenueID, and the slip appears as RefNum on the card and as ReferenceNum in the
             // log book.
             AppendStockCardLine(c, {.HospNum = "HN17", .IDNum = "ID17", .ItemID = "IT17", .TransDate = at(17), .RefNum = "SL17",
                                     .Quantity = 3, .Amount = Money::fromCentavos(36075), .UserID = "US17", .DosageID = "DS17",
                                     .RequestDocID = "DR17", .LocationID = "LC17", .RoomID = "RM17", .StockSection = "PH",
                                     .PatientType = "I", .CreditMemoNum = "CM17"});
         },
         "SELECT S.HospNum, S.IDNum, S.ItemID, S.LocationID, S.RevenueID, S.TransDate, S.RefNum, S.Quantity, S.Amount, S.UserID, "
         "S.DosageID, S.RequestDocID, S.RoomID, S.PatientType, S.CreditMemoNum, L.ReferenceNum, L.Quantity "
         "FROM INVENTORY..tbInvStockCard S, STATION..tbNurseLogbook L WHERE S.IDNum = 'ID17' AND L.IDNum = 'ID17'",
         {"HN17", "ID17", "IT17", "LC17", "PH", at(17), "SL17", -3, 360.75, "US17", "DS17", "DR17", "RM17", "I", "CM17", "SL17", 3}},
        {"panel used item", "AppendPanelUsedItem",
         [](const OpenTransaction& c) {
             // The row is found by its slip. The X expected in RecordStatus is not among the
             // fields sent: the routine puts it there itself.
             AppendPanelUsedItem(c, {.slip = "SL18", .panelKind = "C", .revenueID = "RV18", .itemID = "IT18",
                                     .description = "GUIDE WIRE", .quantity = 2, .amount = Money::fromCentavos(120050),
                                     .locationID = "LC18", .stockSection = "CS", .when = at(18), .userID = "US18", .idNum = "ID18"});
         },
         "SELECT RefNum, PanelKind, RevenueID, ItemID, Description, Quantity, Amount, LocationID, StockSection, TransDate, UserID, "
         "RecordStatus FROM CLINICAL_AREA..tbCLPanelUsedItems WHERE RefNum = 'SL18'",
         {"SL18", "C", "RV18", "IT18", "GUIDE WIRE", 2, 1200.5, "LC18", "CS", at(18), "US18", "X"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.routine);
        // with a transaction that has ended: refused, naming itself, and nothing written
        {
            // The block ends this guard before the next one opens on the same connection. The
            // guard object is still alive when post uses it; only its transaction is over, and
            // that state is what the call has to notice at run time, as the types cannot.
            TransactionGuard ended(conn());
            ended.commit();
            try {
                k.post(ended);
                // Reached only when the call did not throw. It records a failure without leaving
                // the test, so the checks after it still run.
                ADD_FAILURE() << k.call << " ran outside a transaction";
            } catch (const DbError& e) {
                // Asking for the call's own name keeps another DbError, such as a failed statement
                // or a broken constraint, from passing as the refusal.
                EXPECT_TRUE(e.description().contains(QLatin1String(k.call))) << e.description().toStdString();
            }
        }
        // Besides showing that the refused call left nothing to find, this proves that the SELECT
        // matches no row of the demo or of an earlier case, so the single row found later is this
        // call's.
        EXPECT_EQ(conn().query(QString::fromLatin1(k.select)).recordCount(), 0);
        {
            TransactionGuard tx(conn());
            k.post(tx);
            tx.commit();
        }
        // Read after the commit and through the connection, so the values are those the database
        // kept and not those the call was given.
        const Recordset rs = conn().query(QString::fromLatin1(k.select));
        // A fatal check: the comparisons below read row 0, which has to exist. It ends the whole
        // test, so the cases after a failing one are not run.
        ASSERT_EQ(rs.recordCount(), 1);
        // Keeps the SELECT and the expected values the same length: a column added to one and not
        // to the other fails here, before the loop would pair values wrongly or leave a column
        // unchecked.
        ASSERT_EQ(rs.fieldCount(), k.expected.size());
        for (int f = 0; f < k.expected.size(); ++f) {
            SCOPED_TRACE(rs.fieldName(f).toStdString());
            // The type of the expected value picks the comparison, whatever type the engine
            // returns. Trimming takes off the blanks of padded columns. The ISO form goes down to
            // seconds, so at(5) is compared as 2026-03-05T09:05:30. Numbers are compared as
            // doubles, so an expected 5 matches a stored 5.00.
            const QVariant& want = k.expected[f];
            // compared as standard strings, so that a failure prints the texts
            if (want.typeId() == QMetaType::QString)
                EXPECT_EQ(DbValue::text(rs.valueAt(0, f)).trimmed().toStdString(), want.toString().toStdString());
            else if (want.typeId() == QMetaType::QDateTime)
                EXPECT_EQ(DbValue::toDateTime(rs.valueAt(0, f)).toString(Qt::ISODate).toStdString(),
                          want.toDateTime().toString(Qt::ISODate).toStdString());
            else
                EXPECT_DOUBLE_EQ(DbValue::toDouble(rs.valueAt(0, f)), want.toDouble());
        }
    }
}

// The calls that take their few values as arguments, and the bill line, refuse as well, before they
// send a single statement.
TEST_F(PostingRoutines, EveryCallRefusesToRunOutsideATransaction)
{
    // Captured by reference in the closures below, which run only within this test.
    const QDateTime when = at(20);
    // These cases have no SELECT: the loop counts the statements sent instead. Their arguments
    // need not name stored rows, as a call has to refuse before it looks for any.
    const struct {
        const char* call;
        std::function<void(const OpenTransaction&)> post;
    } cases[] = {
        {"RevokeNurseRequest", [](const OpenTransaction& c) { RevokeNurseRequest(c, "RQ01", "US01", "WRONG"); }},
        {"RevokeAssessmentLine", [](const OpenTransaction& c) { RevokeAssessmentLine(c, "ID01", "1", "US01", "WRONG"); }},
        {"ProcessNurseRequest", [&](const OpenTransaction& c) { ProcessNurseRequest(c, "RQ01", "US01", when, false); }},
        {"MarkRequestPrinted", [](const OpenTransaction& c) { MarkRequestPrinted(c, "RQ01"); }},
        {"ClearReturnedItems", [](const OpenTransaction& c) { ClearReturnedItems(c, "ID01", "SL01"); }},
        {"TagStockCardLine", [](const OpenTransaction& c) { TagStockCardLine(c, "ID01", 1, "PK01"); }},
        {"TagLogBookLine", [](const OpenTransaction& c) { TagLogBookLine(c, "ID01", 1, "PK01"); }},
        {"TagPackageItemLines", [](const OpenTransaction& c) { TagPackageItemLines(c, "ID01", "SL01", "IT01", "PK01"); }},
        {"RevokeLogBookLine", [&](const OpenTransaction& c) { RevokeLogBookLine(c, "ID01", 1, "US01", when); }},
        {"RevokeCathLabLogLine", [](const OpenTransaction& c) { RevokeCathLabLogLine(c, "ID01", 1); }},
        {"RevokeCathLabCase", [](const OpenTransaction& c) { RevokeCathLabCase(c, "ID01", "SL01", "PK01"); }},
        {"ReturnPanelUsedItem", [](const OpenTransaction& c) { ReturnPanelUsedItem(c, "ID01", 1); }},
        {"SetLogBookStation", [](const OpenTransaction& c) { SetLogBookStation(c, "ID01", "PH", "IT01", "SL01", "CL"); }},
        {"SetCreditMemoRemarks", [](const OpenTransaction& c) { SetCreditMemoRemarks(c, "ID01", "CM01", "UNUSED"); }},
        {"InsertBillingLine",
         [&](const OpenTransaction& c) {
             InsertBillingLine(c, {.IDNum = "ID01", .TransDate = when, .RevenueID = "PH", .DrCr = "D", .ItemID = "IT01", .Quantity = 1,
                                   .RefNum = "SL01", .Amount = Money::fromCentavos(100), .UserID = "US01"});
         }},
    };
    // what the calls take outlives the transaction it came from: the refusal at run time stands
    TransactionGuard ended(conn());
    // One ended guard serves every case. It is committed before the observer is set, so its own
    // statements are not counted.
    ended.commit();
    int sent = 0;
    // Counts every statement the connection reports, reads included, so a call that looked
    // something up before refusing fails as well.
    conn().setStatementObserver([&](const QString&, const QVariantList&) { ++sent; });
    for (const auto& k : cases) {
        SCOPED_TRACE(k.call);
        // Starts each case from zero, so that a statement sent by one call is not blamed on the
        // next.
        sent = 0;
        try {
            k.post(ended);
            ADD_FAILURE() << k.call << " ran outside a transaction";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(k.call))) << e.description().toStdString();
        }
        EXPECT_EQ(sent, 0) << "statements sent before the refusal";
    }
    // The observer holds a reference to the local variable sent, so it has to go before the test
    // returns: a statement sent afterwards would write to a variable that no longer exists.
    conn().setStatementObserver({});
}

// A stand-in of a posting routine posts inside its caller's transaction: called on its own it is
// refused in words, before it writes.
TEST_F(PostingRoutines, AStandInOfAPostingRoutineRefusesToRunOnItsOwn)
{
    // The bill may already hold demo rows, so the test compares the count before and after and
    // does not expect zero.
    const int before = conn().query(QStringLiteral("SELECT 1 AS Line FROM BILLING..tbBillDailyBill")).recordCount();
    try {
        // The routine is called by its name with values in order, so the compile-time checks on
        // the typed calls do not reach it; only a check at run time can refuse. No guard is open
        // in this test at this point.
        conn().call(QStringLiteral("STATION..Nurse_AppendCharging"),
                    {"HN01", "ID01", "IT01", 100, 1, at(21), "RV01", "X", "US01", "ITEM", "I", "D", "R01", "CL", "DR01", "SL01", "AR01",
                     "DR", "", "", "", "", "RQ01"});
        ADD_FAILURE() << "the stand-in ran outside a transaction";
    } catch (const DbError& e) {
        // The message has to give the routine's full name as called, database included.
        EXPECT_TRUE(e.description().contains(QLatin1String("STATION..Nurse_AppendCharging"))) << e.description().toStdString();
    }
    EXPECT_EQ(conn().query(QStringLiteral("SELECT 1 AS Line FROM BILLING..tbBillDailyBill")).recordCount(), before);
}


// The posted lines and their stock-card lines are matched by the key rule written by hand from
// where a result keeps its texts: the same key as the rule's own text, whatever the letters
// (accented, those whose upper case leaves Latin-1), the blanks around them or where the result
// comes from (an engine's row, or values made here).
TEST_F(PostingRoutines, ASlipAndItemAreKeyedAsTheKeyRuleReadsThem)
{
    const QString texts[] = {QStringLiteral("C5001\u00C3"), QStringLiteral(" c5001\u00E3 "), QStringLiteral("\tmed0201\u00A0"),
                             QStringLiteral("stra\u00DFe"), QStringLiteral("\u00FFves"), QStringLiteral("5\u00B5g"),
                             QStringLiteral("\u00E0\u00F7\u00FE\u00D7"), QStringLiteral("r\u0101ma"), QStringLiteral("   "), QString(),
                             // keys longer than the room a key is written in at once, the slip's alone or with the item
                             QString(62, QLatin1Char('k')), QStringLiteral(" ") + QString(70, QLatin1Char('x')) + QStringLiteral("\u00E9 ")};
    // Pairs every slip with a plain item and with one that has an accent and a trailing blank. The
    // 62-letter slip makes a key of 62 characters alone, and of 68 with the line break and hs001.
    for (const QString& slip : texts)
        for (const QString& item : {QStringLiteral("hs001"), QStringLiteral("\u00F1o ")}) {
            // The expected key is built from KeyText for each part, so SlipItemKey is held to the
            // rule itself and not to texts copied here. The line break keeps the parts apart:
            // without it, AB with C and A with BC would give the same key.
            const QString expected = KeyText(slip) + QLatin1Char('\n') + KeyText(item);
            const Recordset read = conn().query(QStringLiteral("SELECT ? AS Slip, ? AS Item"), {slip, item});
            // The same pair without a trip through the engine, since the two results may hold
            // their texts differently in memory.
            const Recordset made({QStringLiteral("Slip"), QStringLiteral("Item")}, {{slip, item}});
            EXPECT_EQ(SlipItemKey(read, 0, 0, 1), expected) << slip.toStdString() << " | " << item.toStdString();
            EXPECT_EQ(SlipItemKey(made, 0, 0, 1), expected) << slip.toStdString() << " | " << item.toStdString();
        }
}

// Room 20's MED0201 held twice, as "20" / "MED0201" at 240 and "20 " / "med0201" at 5, stored
// before the database kept one on-hand row per room and item: an issue of one vial is refused in
// words naming the room and item, and leaves both rows as they were (never 239 and 4).
TEST_F(PostingRoutines, AnIssueRefusesAnItemHeldTwiceInItsRoomNamingIt)
{
    // Has to come before the insert: with the unique index in place the second row would be
    // refused, and the test could not set up its state. PostgreSQL needs the schema in front of
    // the index name, SQLite is given the bare name.
    conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP INDEX IF EXISTS ux_tbInvLocationStock_OneRow")
                                                      : QStringLiteral("DROP INDEX IF EXISTS inventory.ux_tbInvLocationStock_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvLocationStock (LocationID, ItemID, OnHand) VALUES ('20 ', 'med0201', 5)"));
    try {
        // The guard lives inside the try block, so it is gone before the stock is read again
        // below.
        TransactionGuard tx(conn());
        // The issue names the room and item in the exact spelling of the first row, and is still
        // refused: an exact match does not decide between the two rows.
        AppendStockCardLine(tx, {.HospNum = "HN18", .IDNum = "ID18", .ItemID = "MED0201", .TransDate = at(18), .RefNum = "SL18",
                                 .Quantity = 1, .Amount = Money::fromCentavos(41075), .UserID = "US18", .LocationID = "20",
                                 .StockSection = "PH", .PatientType = "I"});
        tx.commit();
        ADD_FAILURE() << "issued from two on-hand rows";
    } catch (const DbError& e) {
        // The whole message is compared, so its wording, the order of the two rows and the quotes
        // that make the trailing blank of '20 ' visible are all fixed here.
        EXPECT_EQ(e.description(),
                  "This record is stored in 2 rows of INVENTORY..tbInvLocationStock, as LocationID '20' / ItemID 'MED0201' and "
                  "LocationID '20 ' / ItemID 'med0201': another program wrote one beside the other, and the program cannot tell which "
                  "of them to change. Nothing was saved. Please ask the IT department to put the rows right (one row for the record), "
                  "then try again.");
    }
    // The key columns are compared without regard to case or outer blanks, so this condition finds
    // both rows: 240 + 5 = 245. Taking the vial from both would give 239 + 4 = 243, and from one
    // of them 244.
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(OnHand) FROM INVENTORY..tbInvLocationStock WHERE LocationID = '20' AND ItemID = 'MED0201'")), 245);
    // The refusal also leaves no stock-card line, so the card and the on-hand count still agree.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = 'ID18'")), 0);
}

} // namespace
