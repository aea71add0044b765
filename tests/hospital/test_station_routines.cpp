// The STATION routines the program calls by their C++ names still answer a call by their house
// names, as report definitions, pickers and other programs send it: each positional argument, a
// date or an amount written as those callers write it, reaches the parameter the typed call fills.
// Both calls of a case run on the same rows, each in a transaction undone after it; they give the
// same answer and leave the same rows. Every argument of a case has a value of its own, so two
// arguments unpacked into each other's place show.
#include "support/TestDatabase.h"

#include "hospital/PostingRoutines.h"
#include "hospital/procedures/station/AssessmentProcedures.h"
#include "hospital/procedures/station/CMRemarksProcedures.h"
#include "hospital/procedures/station/CLPostedChargesProcedures.h"
#include "hospital/procedures/station/ChargePostingProcedures.h"
#include "hospital/procedures/station/DischargeOrderProcedures.h"
#include "hospital/procedures/station/ExamOrderingProcedures.h"
#include "hospital/procedures/station/MedicationRequestProcedures.h"
#include "hospital/procedures/station/NurseNotesProcedures.h"
#include "hospital/procedures/station/OrderCheckProcedures.h"
#include "hospital/procedures/station/ProfileProcedures.h"
#include "hospital/procedures/station/ReceivablePackageProcedures.h"
#include "hospital/procedures/station/ReturnProcedures.h"
#include "hospital/procedures/station/ResultViewingProcedures.h"
#include "hospital/procedures/station/SharedLookupProcedures.h"
#include "hospital/procedures/station/WorkspaceProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/RecordsetLines.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Every field and value of the rows, in their order.
QString dump(const Recordset& rs) { return RecordsetLines(rs).join(QLatin1Char('\n')); }

// One routine called two ways. `byName` is the positional list handed to `Connection::call` under
// `name`; `typed` makes the same call through the C++ function with its fields named. A case that
// leaves `written` and `before` out compares only the answers. The initialisers are positional, so
// a new member belongs at the end or every case list shifts.
struct Case {
    const char* name;
    // Ordered as the routine's parameters are. `QVariant()` holds the place of an argument sent as
    // null, so the ones after it keep their positions.
    QVariantList byName;
    std::function<Recordset(Connection&)> typed;
    // the rows the routine writes, with the columns it fills from its arguments (none for a read)
    QStringList written = {};
    // what the routine acts on, written first in each call's transaction
    std::function<void(Connection&)> before = {};
};

// Day 14 cannot be read as a month, and the hour is past noon, so a text parsed with day and month
// swapped, or with its PM dropped, gives another moment or none at all. The time has no
// milliseconds, so the text form below loses nothing.
const QDateTime kWhen(QDate(2026, 3, 14), QTime(15, 9, 26));
// The moment of `kWhen` on a twelve-hour clock: 03:09:26 PM is 15:09:26. Cases that pass this text
// by name pass the date value in the typed call.
const QString kWhenText = QStringLiteral("03/14/2026 03:09:26 PM");

// Shared by the tests that compare the two ways of calling. `check` runs a case through `run` once
// by name and once by type, then compares the two outcomes.
class StationRoutines : public DbTest {
protected:
    // What one call left behind, kept as plain text: it outlives the transaction it was read in,
    // and a failed comparison prints both sides in full.
    struct Outcome {
        QString answer, rows;
    };
    // Runs the preparation, the call and the selects in one transaction, in that order. The guard
    // is not committed, so its end on return takes the rows away again and the next call starts
    // from the same state. The selects must therefore run in here, not in the caller.
    Outcome run(const Case& k, const std::function<Recordset(Connection&)>& call, const QStringList& written)
    {
        TransactionGuard tx(conn()); // undone when the case is read
        // An empty `std::function` throws when called, so a case without a preparation has to be
        // tested for first.
        if (k.before) k.before(conn());
        Outcome o{dump(call(conn())), QString()};
        // Selects are compared in the order the case lists them. One that can find several rows
        // needs an ORDER BY if the order of the rows is to be relied on.
        for (const QString& select : written) {
            const Recordset rows = conn().query(select);
            // Two calls that both wrote nothing would compare equal; this makes such a case fail.
            // It is an EXPECT, so the remaining selects are still read and reported.
            EXPECT_FALSE(rows.isEmpty()) << "nothing was written: " << select.toStdString();
            o.rows += dump(rows) + QLatin1Char('\n');
        }
        return o;
    }
    // The call by name goes first and is undone before the typed one begins, so neither sees the
    // other's rows and a key used by both does not collide.
    void check(const Case& k)
    {
        // The cases of a test share one loop, so a failure would otherwise not tell which routine
        // it belongs to.
        SCOPED_TRACE(k.name);
        const Outcome byName = run(k, [&](Connection& c) { return c.call(QString::fromLatin1(k.name), k.byName); }, k.written);
        const Outcome typed = run(k, k.typed, k.written);
        // Answer and rows are checked apart, and both are reported: a routine may answer alike and
        // still store an argument in the wrong column.
        EXPECT_EQ(byName.answer, typed.answer);
        EXPECT_EQ(byName.rows, typed.rows);
    }
};

// Each case uses one number throughout its values (IT31, RV31, SL31), which also keys its selects,
// so the rows read are those of that case. Where the columns are all text, a swap of two arguments
// raises no error, and only the differing values reveal it.
TEST_F(StationRoutines, ThePostingsWriteAlikeByNameAndByType)
{
    const Case cases[] = {
        {"STATION..Nurse_AppendCharging",
         {"T9002", "TX0001", "IT31", "1,234.50", "2.5", kWhen, "RV31", "X", "US31", "DESC31", "I", "D", "RM31", "ST31", "DR31", "SL31",
          "AR31", "DOCTOR31", "PK31", QVariant(), QVariant(), QVariant(), "RQ31"},
         [](Connection& c) {
             // The amount "1,234.50", with its thousands separator, must arrive as 123450
             // centavos, and the text "2.5" as the number 2.5. The three nulls before RQ31 have no
             // field in the typed call; they are there so that the request number lands in the
             // last place.
             return StationDb::Nurse_AppendCharging(
                 c, {.hospNum = "T9002", .idNum = "TX0001", .itemID = "IT31", .amount = Money::fromCentavos(123450), .quantity = 2.5,
                     .when = kWhen, .revenueID = "RV31", .status = "X", .userID = "US31", .description = "DESC31", .patientType = "I",
                     .drCr = "D", .roomID = "RM31", .stationID = "ST31", .requestingDoctorID = "DR31", .slip = "SL31", .arCode = "AR31",
                     .doctorName = "DOCTOR31", .packageID = "PK31", .requestNum = "RQ31"});
         },
         {"SELECT RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, ProcessBy, ProcessDate, ReferenceNum, PackageID, "
          "StationID FROM STATION..tbNurseLogbook WHERE ReferenceNum = 'SL31'",
          "SELECT ChargeSlip, RevenueID, ItemID, Description, Quantity, Amount FROM STATION..tbCLChargePrint WHERE ChargeSlip = 'SL31'",
          "SELECT IDNum, RevenueID, ItemID, Quantity, Amount, UserID, TransDate, Refnum, DrCr, RoomID, Arcode, DoctorName "
          "FROM BILLING..tbBillDailyBill WHERE RefNum = 'SL31'"}},
        {"STATION..Nurse_UpdateCharging",
         {"T9002", "TX0001", "IT32", "100.125", "3", kWhen, "RV32", "US32", "I", "C", "RM32", "SL32", "AR32", "SV32", "WHY32"},
         [](Connection& c) {
             // The amount 100.125 has half a centavo too many: as `Money` it is 10013 centavos,
             // rounded up from 10012.5, while `exactAmount` carries the unrounded figure beside
             // it. By name the single text "100.125" has to serve for both. The "C" in tenth place
             // has no field in the typed call.
             return StationDb::Nurse_UpdateCharging(c, {.hospNum = "T9002", .idNum = "TX0001", .itemID = "IT32",
                                                        .amount = Money::fromCentavos(10013), .quantity = 3, .when = kWhen,
                                                        .revenueID = "RV32", .userID = "US32", .patientType = "I", .roomID = "RM32",
                                                        .slip = "SL32", .arCode = "AR32", .supervisorID = "SV32", .reason = "WHY32",
                                                        .exactAmount = 100.125});
         },
         {"SELECT IDNum, RevenueID, ItemID, Quantity, Amount, UserID, TransDate, Refnum, RoomID, Arcode FROM BILLING..tbBillDailyBill "
          "WHERE RefNum = 'SL32'",
          "SELECT IDNum, RevenueID, ItemID, SupervisorID, Quantity, Amount, RequestNum, Remarks FROM STATION..tbBillAdjustInfo "
          "WHERE RequestNum = 'SL32'"},
         [](Connection& c) {
             // Posts the charge that the update then acts on, with the same item, department code
             // and slip. The select on the bill goes by slip SL32, so it reads this charge
             // together with what the update adds.
             StationDb::Nurse_AppendCharging(c, {.hospNum = "T9002", .idNum = "TX0001", .itemID = "IT32", .amount = Money::fromCentavos(10013),
                                                 .quantity = 3, .when = kWhen, .revenueID = "RV32", .userID = "US32", .slip = "SL32"});
         }},
        {"STATION..sp_CL_AssessmentEntry",
         {"T9002", "TX0001", "NAME33", kWhenText, "IT33", "4", "AS33", "55.25", "US33", "RV33", "DR33", "DOCTOR33", "REMARKS33", "SP33"},
         [](Connection& c) {
             // The date goes by name as text and here as a value. `clinical` has no place among
             // the fourteen arguments by name, so the call by name has to come to the same result
             // as `true` here; AssessType is among the columns compared.
             return StationDb::sp_CL_AssessmentEntry(
                 c, {.hospNum = "T9002", .idNum = "TX0001", .patientName = "NAME33", .when = kWhen, .itemID = "IT33", .quantity = "4",
                     .assessmentNumber = "AS33", .amount = Money::fromCentavos(5525), .userID = "US33", .revenueID = "RV33",
                     .requestingDoctorID = "DR33", .requestingDoctorName = "DOCTOR33", .clinical = true, .remarks = "REMARKS33",
                     .specimen = "SP33"});
         },
         {"SELECT AssessNum, AssessType, HospNum, IDNum, PatientName, TransDate, RevenueID, ItemID, Quantity, Amount, UserID, "
          "RequestDocID, RequestDocName, Remarks, SpecimenID FROM STATION..tbCLAssessment WHERE AssessNum = 'AS33'"}},
        {"STATION..sp_CL_AssessmentEntry_PackageItems",
         {"T9002", "TX0001", "NAME34", kWhen, "IT34", "6", "AS34", "0", "US34", "RV34", "PK34"},
         [](Connection& c) {
             // The eighth argument by name, the amount "0", has no field here. The Amount column
             // is still selected, so the typed call must store the same figure without being told
             // it.
             return StationDb::sp_CL_AssessmentEntry_PackageItems(
                 c, {.hospNum = "T9002", .idNum = "TX0001", .patientName = "NAME34", .when = kWhen, .itemID = "IT34", .quantity = 6,
                     .assessmentNumber = "AS34", .userID = "US34", .revenueID = "RV34", .packageID = "PK34"});
         },
         {"SELECT AssessNum, HospNum, IDNum, PatientName, TransDate, ItemID, Quantity, Amount, UserID, RevenueID, PackageID "
          "FROM STATION..tbCLAssessPackageItems WHERE AssessNum = 'AS34'"}},
        {"STATION..sp_Save_Oxygen_Monitoring",
         {"TX0001", "RF35", "IT35", 1500.5, 900.25, "600.25", "75.00", "35", "US35", "ST35"},
         [](Connection& c) {
             // The readings go as numbers and the quantity as text, and they agree with each
             // other: 1500.5 - 900.25 = 600.25. The tank number is compared in both columns,
             // TankNum and TankNumber.
             return StationDb::sp_Save_Oxygen_Monitoring(c, {.idNum = "TX0001", .refNum = "RF35", .itemID = "IT35", .initialReading = 1500.5,
                                                             .lastReading = 900.25, .quantity = "600.25",
                                                             .amount = Money::fromCentavos(7500), .tankNumber = "35", .userID = "US35",
                                                             .stationID = "ST35"});
         },
         {"SELECT IDNum, RefNum, ItemID, TankNum, TankNumber, InitialReading, Quantity, Amount, LastReading, UserID, StationID "
          "FROM STATION..tbNurseOxygenMonitoring WHERE RefNum = 'RF35'"}},
        {"STATION..sp_Nurse_Append_tbBillAdjustInfo",
         {"TX0001", "RV36", "IT36", "-12.50", "SV36", -2, "RQ36", "NOTE36"},
         [](Connection& c) {
             // Amount and quantity are negative, so a sign lost on the way from "-12.50" to -1250
             // centavos would show in the stored row.
             return StationDb::sp_Nurse_Append_tbBillAdjustInfo(c, {.idNum = "TX0001", .revenueID = "RV36", .itemID = "IT36",
                                                                    .amount = Money::fromCentavos(-1250), .supervisorID = "SV36",
                                                                    .quantity = -2, .requestNum = "RQ36", .remarks = "NOTE36"});
         },
         {"SELECT IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, RequestNum, Remarks FROM STATION..tbBillAdjustInfo "
          "WHERE RequestNum = 'RQ36'"}},
        {"STATION..Nurse_AppendNurseLogBook",
         {"T9002", "TX0001", "I", "IT37", "150.00", "2", "DOSE37", "SC37", kWhen, "RV37", "DR37", " ", "US37", "REMARKS37", "DESC37",
          "ST37", "Y", "1", "SP37", "T7", "D7", 1, "DOCTOR37", 1, "REASON37"},
         [](Connection& c) {
             // `examOrder` is not an argument by name. This case sends the portable machine and
             // the reason as its 24th and 25th arguments and matches `examOrder = true`; the next
             // case stops at the 23rd and leaves the field unset. The blank in twelfth place has
             // no field here.
             return StationDb::Nurse_AppendNurseLogBook(
                 c, {.hospNum = "T9002", .idNum = "TX0001", .patientType = "I", .itemID = "IT37", .amount = Money::fromCentavos(15000),
                     .quantity = "2", .dosage = "DOSE37", .sectionID = "SC37", .when = kWhen, .revenueID = "RV37",
                     .requestingDoctorID = "DR37", .userID = "US37", .remarks = "REMARKS37", .description = "DESC37", .stationID = "ST37",
                     .stat = "Y", .genericFlag = "1", .specimenID = "SP37", .transplantID = "T7", .dialysisID = "D7", .amPickUp = 1,
                     .requestingDoctorName = "DOCTOR37", .examOrder = true, .portableMachine = 1, .reasonOfProcedure = "REASON37"});
         },
         {"SELECT IDNum, HospNum, RevenueID, ItemID, Quantity, RequestDate, RequestingDoctor, StationID, UserID, Description, Amount, "
          "SectionID, Stat, Remarks, SpecimenID, TransplantID, DialysisID, AMPickUp, RequestingDoctorName, PortableMachine, "
          "ReasonOfProcedure, PatientType, Dosage, GenericFlag FROM STATION..TBNURSECOMMUNICATIONFILE WHERE ItemID = 'IT37'"}},
        {"STATION..Nurse_AppendNurseLogBook",
         {"T9002", "TX0001", "I", "IT38", QVariant(), "", "DOSE38", " ", kWhen, "PH", "DR38", " ", "US38", "REMARKS38", "DESC38", "ST38",
          "N", "0", "0", "0", "0", 0, "DOCTOR38"},
         [](Connection& c) {
             // The shorter call, ending at the doctor's name. A null amount, a blank section and
             // "0" for the specimen, transplant and dialysis must store the same as fields simply
             // left at their defaults. Changing a default in the typed parameters can therefore
             // break this case though no routine changed.
             return StationDb::Nurse_AppendNurseLogBook(
                 c, {.hospNum = "T9002", .idNum = "TX0001", .patientType = "I", .itemID = "IT38", .quantity = "", .dosage = "DOSE38",
                     .when = kWhen, .revenueID = "PH", .requestingDoctorID = "DR38", .userID = "US38", .remarks = "REMARKS38",
                     .description = "DESC38", .stationID = "ST38", .stat = "N", .requestingDoctorName = "DOCTOR38"});
         },
         {"SELECT IDNum, HospNum, RevenueID, ItemID, Quantity, Amount, SectionID, PortableMachine, ReasonOfProcedure, Dosage, "
          "GenericFlag FROM STATION..TBNURSECOMMUNICATIONFILE WHERE ItemID = 'IT38'"}},
        {"STATION..sp_Nurse_SaveStatRequest",
         {"EX39", "SP39", "SC39", "US39", "Y", "ST39", kWhen, "SE39", "TX0001", "RQ39"},
         [](Connection& c) {
             // Ten arguments, nine of them plain text side by side. The row is looked up by its
             // session, SE39, so a session stored in another column would leave the select empty
             // and fail there first.
             return StationDb::sp_Nurse_SaveStatRequest(c, {.examID = "EX39", .specimenID = "SP39", .sectionID = "SC39", .userID = "US39",
                                                            .stat = "Y", .stationID = "ST39", .when = kWhen, .session = "SE39",
                                                            .idNum = "TX0001", .requestNum = "RQ39"});
         },
         {"SELECT ExamID, SpecimenID, SectionID, UserID, Stat, StationID, RequestDate, SessionID, IDNum, RequestNum "
          "FROM STATION..tbNurse_StatRequest WHERE SessionID = 'SE39'"}},
        {"STATION..sp_Nurse_SaveTranscriptionNote",
         {"T9002", "TX0001", "I", "IT40", "88.80", "3", "DOSE40", " ", kWhen, "PH", "DR40", " ", "US40", "REMARKS40", "DESC40", "ST40",
          "Y", "1", "TN40", "RM40"},
         [](Connection& c) {
             // The blanks in the eighth and twelfth places have no field in the typed call. The
             // transcription number is stored in the AssessNum column, which is why the select
             // looks for TN40 there.
             return StationDb::sp_Nurse_SaveTranscriptionNote(
                 c, {.hospNum = "T9002", .idNum = "TX0001", .patientType = "I", .itemID = "IT40", .amount = Money::fromCentavos(8880),
                     .quantity = "3", .dosage = "DOSE40", .when = kWhen, .revenueID = "PH", .doctorID = "DR40", .userID = "US40",
                     .remarks = "REMARKS40", .description = "DESC40", .stationID = "ST40", .stat = "Y", .genericFlag = "1",
                     .transcriptionNumber = "TN40", .roomID = "RM40"});
         },
         {"SELECT HospNum, IDNum, PatientType, ItemID, Amount, Quantity, Dosage, TransDate, RevenueID, DoctorID, UserID, Remarks, "
          "Description, StationID, Stat, GenericFlag, AssessNum, RoomID FROM STATION..tbNurseTranscriptionNote WHERE AssessNum = 'TN40'"}},
        {"STATION..sp_Save_PackageItems_Unused",
         {"TX0001", "PK41", "RV41", "SM41", "2", "10.10", "LC41", "US41", "SL41", "IT41"},
         [](Connection& c) {
             // Here the item comes last, after the slip, unlike in the other postings. The texts
             // "2" and "10.10" must arrive as the number 2 and 1010 centavos.
             return StationDb::sp_Save_PackageItems_Unused(c, {.idNum = "TX0001", .packageID = "PK41", .revenueID = "RV41",
                                                               .summaryCode = "SM41", .quantity = 2, .amount = Money::fromCentavos(1010),
                                                               .locationID = "LC41", .userID = "US41", .slip = "SL41", .itemID = "IT41"});
         },
         {"SELECT IDNum, PackageID, RevenueID, SummaryCode, ItemID, Quantity, Amount, LocationID, UserID, ChargeSlip "
          "FROM STATION..tbCLPackageItemsUnused WHERE ChargeSlip = 'SL41'"}},
        {"STATION..sp_Nurse_Save_CreditMemo_CommunicationFile",
         {"T9002", "TX0001", "RV42", "IT42", 5, 2, "20.00", "SL42", "CM42", "REMARKS42", "US42", "ST42"},
         [](Connection& c) {
             // Issued is 5 and returned is 2, so the one Quantity column shows which of the two
             // was stored. The row is found by the credit memo number in ReferenceNum, not by the
             // charge slip.
             return StationDb::sp_Nurse_Save_CreditMemo_CommunicationFile(
                 c, {.hospNum = "T9002", .idNum = "TX0001", .revenueID = "RV42", .itemID = "IT42", .quantityIssued = 5, .quantityReturned = 2,
                     .amount = Money::fromCentavos(2000), .chargeSlip = "SL42", .creditMemo = "CM42", .remarks = "REMARKS42",
                     .userID = "US42", .stationID = "ST42"});
         },
         {"SELECT HospNum, IDNum, RevenueID, ItemID, Quantity, Amount, StationID, UserID, ReferenceNum, Remarks "
          "FROM STATION..TBNURSECOMMUNICATIONFILE WHERE ReferenceNum = 'CM42'"}},
    };
    for (const Case& k : cases) check(k);
}

// The two argument lists differ on purpose in places. The nursing note's typed call is given 250
// milliseconds more than the text can say, so the rows agree only if the fraction is not kept. By
// name the diet carries the hospital number in second place and the other info a closing "I",
// neither of which the typed calls take.
TEST_F(StationRoutines, TheWardsWritesWriteAlikeByNameAndByType)
{
    // The lambdas of the notice case hold this by reference, which is sound because they are
    // called by the loop at the end of this same function.
    const QDateTime operation(QDate(2026, 3, 15), QTime(8, 0));
    const Case cases[] = {
        {"STATION..Nurse_SendDcrNotice",
         {"2026900005", "US51", kWhen, kWhen.addSecs(-60), kWhen.addDays(-1), operation, "DIAGNOSIS51", "PROCEDURE51", "FEES51",
          "REMARKS51", "S", "NAME51", "I"},
         [&](Connection& c) {
             // Four dates stand side by side, each different: sent 15:09:26 on the 14th, ordered
             // one minute earlier at 15:08:26, billed up to the 13th, operation on the 15th at
             // 08:00. Two of them exchanged would change the stored row.
             return StationDb::Nurse_SendDcrNotice(c, {.idNum = "2026900005", .userID = "US51", .sent = kWhen, .ordered = kWhen.addSecs(-60),
                                                       .billUpTo = kWhen.addDays(-1), .operation = operation, .diagnosis = "DIAGNOSIS51",
                                                       .procedures = "PROCEDURE51", .medicalFees = "FEES51", .remarks = "REMARKS51",
                                                       .status = "S", .patientName = "NAME51", .patientType = "I"});
         },
         {"SELECT IDNum, RecordStatus, OrderedDate, BillUpTo, OperationDate, Procedures, FinalDiagnosis, MedicalFees, Remarks, "
          "Noticedate, UserID, PatientName, PatientType FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005'"}},
        {"STATION..Nurse_SaveNursingNotes",
         {"TX0001", kWhenText, "NOTE52", "6AM-2PM", "US52", "ST52"},
         [](Connection& c) { return StationDb::Nurse_SaveNursingNotes(c, "TX0001", kWhen.addMSecs(250), "NOTE52", "6AM-2PM", "US52", "ST52"); },
         {"SELECT IDNum, Transdate, Notes, Dayshift, UserID, StationID FROM STATION..tbNurseNotes WHERE Notes = 'NOTE52'"}},
        {"STATION..Nurse_UpdateVitalSigns",
         {"TX0001", kWhenText, "120/80", "36.5", "72", "18", "US53"},
         [](Connection& c) { return StationDb::Nurse_UpdateVitalSigns(c, "TX0001", kWhen, "120/80", "36.5", "72", "18", "US53"); },
         {"SELECT IDNum, TransDate, BloodPressure, Temperature, PulseRate, RespiratoryRate FROM STATION..tbNurseVitalSigns "
          "WHERE IDNum = 'TX0001' ORDER BY TransDate"}},
        {"STATION..Nurse_AppendDiet",
         {"TX0001", "T9002", "DT54", kWhenText, "REMARKS54", "USER54", "Y"},
         [](Connection& c) { return StationDb::Nurse_AppendDiet(c, "TX0001", "DT54", kWhen, "REMARKS54", "USER54", "Y"); },
         {"SELECT IDNum, DietID, DietRemarks, ExtraMeal, DietDate, DietBy FROM PATIENT_DATA..tbPatient2 WHERE IDNum = 'TX0001'"}},
        {"STATION..Nurse_Save_Allergy",
         {"T9002", "AL1", "AL2", "AL3", "AL4", "AL5", "OTHERS55"},
         [](Connection& c) { return StationDb::Nurse_Save_Allergy(c, "T9002", {"AL1", "AL2", "AL3", "AL4", "AL5"}, "OTHERS55"); },
         {"SELECT AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others FROM PATIENT_DATA..tbMasterAllergies "
          "WHERE Hospnum = 'T9002'"}},
        {"STATION..Nurse_Save_Profile",
         {"T9002", "TX0001", "BRIEF56", "PE1", "PE2", "PE3", "PE4", "PE5", "PE6", "PE7", "PE8", "PE9", "PH1", "PH2", "PH3", "PH4", "PS1",
          "PS2", "PS3", "FH1", "FH2", "FH3", "FH4", kWhenText, "US56", "FAMILY56", "EXAM56"},
         [](Connection& c) {
             // The 27 arguments by name fall into groups here: nine for the examination, four
             // past, three personal and social, four family. The select reads PH1 and PH4, PSH1
             // and PSH3, FH1 and FH4, the ends of the numbered groups, where a split made one
             // place off shows. The two "others" texts close the list, the family's before the
             // examination's.
             return StationDb::Nurse_Save_Profile(
                 c, {.hospNum = "T9002", .idNum = "TX0001", .briefHistory = "BRIEF56",
                     .examination = {"PE1", "PE2", "PE3", "PE4", "PE5", "PE6", "PE7", "PE8", "PE9"}, .past = {"PH1", "PH2", "PH3", "PH4"},
                     .personalSocial = {"PS1", "PS2", "PS3"}, .family = {"FH1", "FH2", "FH3", "FH4"}, .when = kWhen,
                     .employeeCode = "US56", .familyOthers = "FAMILY56", .examinationOthers = "EXAM56"});
         },
         {"SELECT BriefHistory, PEskin, PEneurological, PH1, PH4, PSH1, PSH3, FH1, FH4, TransDate, UserID, Others, PEOthers "
          "FROM STATION..tbNurseProfile WHERE IDNum = 'TX0001'"}},
        {"STATION..sp_Nurse_Update_OtherInfo",
         {"TX0001", "T5", "D5", "I"},
         [](Connection& c) { return StationDb::sp_Nurse_Update_OtherInfo(c, "TX0001", "T5", "D5"); },
         {"SELECT IDNum, transplantID, dialysisID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = 'TX0001'"}},
    };
    for (const Case& k : cases) check(k);
}

// A quantity or a reading the program computes (a sum, what is left of a line) is posted to 15
// significant digits, called by name or by type: 0.1 + 0.2 is kept as 0.3 and a remainder 3 - 2.9
// is reversed as 0.1, as the slip and the list show them, never with the noise of the doubles.
TEST_F(StationRoutines, ComputedQuantitiesArePostedWithoutTheNoiseOfDoubles)
{
    // In doubles 0.1 + 0.2 gives 0.30000000000000004 and 3 - 2.9 gives 0.10000000000000009. These
    // raw results, not the rounded literals, are what both calls are given.
    const double sum = 0.1 + 0.2, remainder = 3 - 2.9, reading = 1000.1 + 0.2;
    // The three checks hold the premise of the test: were a computed value already equal to its
    // literal, the counts below would pass without any rounding. They are ASSERTs because the rest
    // would then prove nothing.
    ASSERT_NE(sum, 0.3);
    ASSERT_NE(remainder, 0.1);
    ASSERT_NE(reading, 1000.3);
    // The line the reversal case works on: 3 of IT71 for 300.00 on slip SL71. The reversal then
    // names the same item, department code and slip.
    const auto chargeOfThree = [](Connection& c) {
        StationDb::Nurse_AppendCharging(c, {.hospNum = "T9002", .idNum = "TX0001", .itemID = "IT71", .amount = Money::fromCentavos(30000),
                                            .quantity = 3, .when = kWhen, .revenueID = "RV71", .userID = "US71", .slip = "SL71"});
    };
    // `Case` does not fit here: the two calls are not compared with each other but each with a
    // fixed expected value, so the typed call's answer is dropped and `stored` holds counts
    // instead of rows.
    const struct {
        const char* name;
        QVariantList byName;
        std::function<void(Connection&)> typed;
        QStringList stored; // each finds the posted row by its rounded quantity
        std::function<void(Connection&)> before;
    } cases[] = {
        {"STATION..Nurse_AppendCharging",
         {"T9002", "TX0001", "IT73", "30.00", sum, kWhen, "RV73", "X", "US73", "DESC73", "I", "D", "RM73", "ST73", "DR73", "SL73", "AR73",
          "DOCTOR73", "PK73", QVariant(), QVariant(), QVariant(), "RQ73"},
         [&](Connection& c) {
             // One charge writes its quantity to three tables, the bill, the logbook and the slip
             // print, and each is checked, since rounding done for one of them would not prove the
             // others.
             StationDb::Nurse_AppendCharging(c, {.hospNum = "T9002", .idNum = "TX0001", .itemID = "IT73", .amount = Money::fromCentavos(3000),
                                                 .quantity = sum, .when = kWhen, .revenueID = "RV73", .status = "X", .userID = "US73",
                                                 .description = "DESC73", .patientType = "I", .drCr = "D", .roomID = "RM73",
                                                 .stationID = "ST73", .requestingDoctorID = "DR73", .slip = "SL73", .arCode = "AR73",
                                                 .doctorName = "DOCTOR73", .packageID = "PK73", .requestNum = "RQ73"});
         },
         {"SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = 'SL73' AND Quantity = 0.3",
          "SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE ReferenceNum = 'SL73' AND Quantity = 0.3",
          "SELECT COUNT(*) FROM STATION..tbCLChargePrint WHERE ChargeSlip = 'SL73' AND Quantity = 0.3"}},
        {"STATION..Nurse_UpdateCharging",
         {"T9002", "TX0001", "IT71", "10.00", remainder, kWhen, "RV71", "US71", "I", "C", "RM71", "SL71", "AR71", "SV71", "WHY71"},
         [&](Connection& c) {
             // The quantity is given as a positive remainder and stored negative. Looking for -0.1
             // also keeps the charge of 3 on the same slip out of the count.
             StationDb::Nurse_UpdateCharging(c, {.hospNum = "T9002", .idNum = "TX0001", .itemID = "IT71", .amount = Money::fromCentavos(1000),
                                                 .quantity = remainder, .when = kWhen, .revenueID = "RV71", .userID = "US71",
                                                 .patientType = "I", .roomID = "RM71", .slip = "SL71", .arCode = "AR71",
                                                 .supervisorID = "SV71", .reason = "WHY71"});
         },
         {"SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = 'SL71' AND Quantity = -0.1",
          "SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE RequestNum = 'SL71' AND Quantity = -0.1"},
         chargeOfThree},
        {"STATION..sp_Save_Oxygen_Monitoring",
         {"TX0001", "RF72", "IT72", reading, remainder, "1000.2", "75.00", "72", "US72", "ST72"},
         [&](Connection& c) {
             // Both readings are computed values, while the quantity is sent as finished text. The
             // readings are looked for in two tables, the station's monitoring and the inventory's
             // oxygen record, under different column names.
             StationDb::sp_Save_Oxygen_Monitoring(c, {.idNum = "TX0001", .refNum = "RF72", .itemID = "IT72", .initialReading = reading,
                                                      .lastReading = remainder, .quantity = "1000.2", .amount = Money::fromCentavos(7500),
                                                      .tankNumber = "72", .userID = "US72", .stationID = "ST72"});
         },
         {"SELECT COUNT(*) FROM STATION..tbNurseOxygenMonitoring WHERE RefNum = 'RF72' AND InitialReading = 1000.3 AND LastReading = 0.1",
          "SELECT COUNT(*) FROM INVENTORY..tbCSROxygen WHERE RefNum = 'RF72' AND InitialR = 1000.3 AND LastR = 0.1"}},
    };
    for (const auto& k : cases)
        for (const bool byName : {true, false}) {
            // Each case runs twice in this loop, so the trace has to tell the way of calling as
            // well as the routine.
            SCOPED_TRACE(std::string(k.name) + (byName ? " by name" : " by type"));
            // Opened inside the inner loop so that the run by name is undone before the run by
            // type. With one guard around both, the second run would count two rows instead of
            // one.
            TransactionGuard tx(conn()); // undone after the case
            if (k.before) k.before(conn());
            if (byName) conn().call(QString::fromLatin1(k.name), k.byName);
            else k.typed(conn());
            // A row counts only if its stored quantity equals the literal in the select. Zero
            // therefore means the row is missing or kept another value, and two means it was
            // posted twice.
            for (const QString& stored : k.stored) EXPECT_EQ(count(stored), 1) << stored.toStdString();
        }
}

// What is left of a line the user revokes is answered as the list shows it: a charge of 3 less a
// reversal of 2.9 leaves 0.1, which the revocation then posts (on the bill, the stock card and the
// note alike), never 0.1 with the noise of the doubles' difference.
TEST_F(StationRoutines, WhatIsLeftOfALineIsAnsweredWithoutTheNoiseOfDoubles)
{
    // One transaction serves both ways of calling, unlike in `check`, since the calls in the loop
    // only ask for what is left of the line.
    TransactionGuard tx(conn()); // undone after the test
    // A charge of 3 for 300.00, less the 2.9 for 290.00 reversed next, leaves 0.1 and 10.00. The
    // reversal must follow the charge and name the same item, slip and department code.
    StationDb::Nurse_AppendCharging(conn(), {.hospNum = "T9002", .idNum = "TX0001", .itemID = "IT74", .amount = Money::fromCentavos(30000),
                                             .quantity = 3, .when = kWhen, .revenueID = "RV74", .userID = "US74", .slip = "SL74"});
    StationDb::Nurse_UpdateCharging(conn(), {.hospNum = "T9002", .idNum = "TX0001", .itemID = "IT74", .amount = Money::fromCentavos(29000),
                                             .quantity = 2.9, .when = kWhen, .revenueID = "RV74", .userID = "US74", .slip = "SL74"});
    ASSERT_NE(3 - 2.9, 0.1);
    for (const bool byName : {true, false}) {
        SCOPED_TRACE(byName ? "by name" : "by type");
        // By name the line's key is simply left off; the typed call says the same with
        // `std::nullopt`.
        const Recordset left = byName ? conn().call(QStringLiteral("STATION..sp_VerifyCL_Charges"), {"TX0001", "IT74", "SL74", "RV74"})
                                      : StationDb::sp_VerifyCL_Charges(conn(), "TX0001", "IT74", "SL74", "RV74", std::nullopt);
        // Stops the test here, as the two reads below need a row to read from.
        ASSERT_FALSE(left.isEmpty());
        // The comparison is exact on purpose: one with a tolerance could accept the very noise
        // this test looks for.
        EXPECT_EQ(left.toDouble(QStringLiteral("Quantity")), 0.1);
        // 300.00 - 290.00 = 10.00, that is 1000 centavos.
        EXPECT_EQ(left.toMoney(QStringLiteral("Amount")), Money::fromCentavos(1000));
    }
}

// The reads, over the demo hospital and a charge of its own: what a caller by name sends as text
// (a mode, a day, a line's key) reads what the typed call's value reads.
TEST_F(StationRoutines, TheReadsAnswerAlikeByNameAndByType)
{
    {
        // Committed, unlike the other transactions in these tests: `check` opens and undoes a
        // transaction of its own for each call, and the charges have to be there for all of them.
        TransactionGuard tx(conn());
        // two lines of the item on the slip: what is left of one is asked by its key
        for (const qint64 centavos : {5000, 3000})
            StationDb::Nurse_AppendCharging(conn(), {.hospNum = "T9002", .idNum = "TX0001", .itemID = "IT61",
                                                     .amount = Money::fromCentavos(centavos), .quantity = 2, .when = kWhen, .revenueID = "PK",
                                                     .userID = "US61", .description = "DESC61", .slip = "SL61", .requestNum = "RQ61"});
        // Without the commit the guard would undo both charges at the closing brace, and the reads
        // below would find no slip SL61.
        tx.commit();
    }
    const Recordset posted = StationDb::List_All_CLCharges(conn(), "TX0001");
    // Needed before the next line, which would ask for row -1 of an empty list.
    ASSERT_FALSE(posted.isEmpty());
    // The key is taken by position, from the last column of the last row. A column added at the
    // end of that answer would put some other value here, so this line has to follow such a
    // change.
    const QString lineKey = posted.textAt(posted.recordCount() - 1, posted.fieldName(posted.fieldCount() - 1)).trimmed();
    // The one day is sent in two spellings below, 03/14/2026 to the discharge list and 2026/03/14
    // to the census, and both must read as this date.
    const QDate day = kWhen.date();
    // Reads only, so no case has a `written` list. Several pairs show how a mode sent by name maps
    // to a typed value: for the posted laboratory exams "1" means the slip SL61 is used, while "0"
    // with the same slip matches `std::nullopt`, the slip disregarded. For the remarks "1" is
    // `true` and "0" is `false`. In `GetRequestByRevenueID` the closing 1 also matches
    // `std::nullopt`.
    const Case cases[] = {
        {"STATION..List_All_CLCharges", {"T9002", "TX0001", "CL"},
         [](Connection& c) { return StationDb::List_All_CLCharges(c, "TX0001"); }},
        {"STATION..sp_VerifyCL_Charges", {"TX0001", "IT61", "SL61", "PK"},
         [](Connection& c) { return StationDb::sp_VerifyCL_Charges(c, "TX0001", "IT61", "SL61", "PK", std::nullopt); }},
        {"STATION..sp_VerifyCL_Charges", {"TX0001", "IT61", "SL61", "PK", lineKey},
         [&](Connection& c) { return StationDb::sp_VerifyCL_Charges(c, "TX0001", "IT61", "SL61", "PK", lineKey.toLongLong()); }},
        {"STATION..GetRequestByRevenueID", {"PK", "TX0001", 1},
         [](Connection& c) { return StationDb::GetRequestByRevenueID(c, "PK", "TX0001", std::nullopt); }},
        {"STATION..sp_Nurse_Clinical_AssessmentStatus", {"TX0001"},
         [](Connection& c) { return StationDb::sp_Nurse_Clinical_AssessmentStatus(c, "TX0001", false); }},
        {"STATION..sp_Nurse_Clinical_AssessmentStatus", {"TX0001", "CL"},
         [](Connection& c) { return StationDb::sp_Nurse_Clinical_AssessmentStatus(c, "TX0001", true); }},
        {"STATION..Check_NotAdministeredMeds", {"TX0001", "IT61", "1"},
         [](Connection& c) { return StationDb::Check_NotAdministeredMeds(c, "TX0001", "IT61", 1); }},
        {"STATION..sp_Nurse_Get_LaboratoryExamPosted", {"TX0001", "CL", "SL61", "1"},
         [](Connection& c) { return StationDb::sp_Nurse_Get_LaboratoryExamPosted(c, "TX0001", "CL", QStringLiteral("SL61")); }},
        {"STATION..sp_Nurse_Get_LaboratoryExamPosted", {"TX0001", "CL", "SL61", "0"},
         [](Connection& c) { return StationDb::sp_Nurse_Get_LaboratoryExamPosted(c, "TX0001", "CL", std::nullopt); }},
        {"STATION..Nurse_dischargeList", {"CL", day.toString(QStringLiteral("MM/dd/yyyy"))},
         [&](Connection& c) { return StationDb::Nurse_dischargeList(c, "CL", day); }},
        {"PATIENT_DATA..sp_Adm_CensusByStation", {day.toString(QStringLiteral("yyyy/MM/dd")), "CL"},
         [&](Connection& c) { return StationDb::sp_Adm_CensusByStation(c, day, "CL"); }},
        {"STATION..sp_CL_ChargingCodes", {},
         [](Connection& c) { return StationDb::sp_CL_ChargingCodes(c, std::nullopt); }},
        {"STATION..sp_Nurse_Get_CMRemarks", {"1"}, [](Connection& c) { return StationDb::sp_Nurse_Get_CMRemarks(c, true); }},
        {"STATION..sp_Nurse_Get_CMRemarks", {"0"}, [](Connection& c) { return StationDb::sp_Nurse_Get_CMRemarks(c, false); }},
        {"STATION..sp_Nurse_Get_RadiologyResults", {"RQ61", "2"},
         [](Connection& c) { return StationDb::sp_Nurse_Get_RadiologyResults(c, "RQ61", 2); }},
    };
    for (const Case& k : cases) check(k);
    // Two empty answers are equal too, so the cases alone would pass with nothing found. A newline
    // in the dump means at least two lines of text came back for the charge.
    EXPECT_NE(dump(StationDb::sp_VerifyCL_Charges(conn(), "TX0001", "IT61", "SL61", "PK", std::nullopt)).count(QLatin1Char('\n')), 0)
        << "the charge of the case is found";
}

} // namespace
