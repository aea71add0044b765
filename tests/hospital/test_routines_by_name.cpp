// A routine the program calls by its C++ name is still there by its house name, for what calls it
// by name (report definitions, pickers, another program): the positional or named arguments such
// a caller sends reach the same routine with each value in its place. A read answers what the typed
// call answers; a write leaves the row the typed call leaves, each argument with a value of its own.
#include "support/TestDatabase.h"

#include "hospital/PostingRoutines.h"
#include "hospital/procedures/billing/CashCMProcedures.h"
#include "hospital/procedures/clinical_area/CathLabCaseProcedures.h"
#include "hospital/procedures/clinical_area/CathLabChargeProcedures.h"
#include "hospital/procedures/clinical_area/CathLabPostingProcedures.h"
#include "hospital/procedures/clinical_area/PackageItemProcedures.h"
#include "hospital/procedures/clinical_area/PackageProcedures.h"
#include "hospital/procedures/clinical_area/PackageUsedItemsProcedures.h"
#include "hospital/procedures/clinical_area/ProcedureReportProcedures.h"
#include "hospital/procedures/clinical_area/RegistrationProcedures.h"
#include "hospital/procedures/clinical_area/RequestProcessingProcedures.h"
#include "hospital/procedures/clinical_area/ReturnedPlusDefaultItemsProcedure.h"
#include "hospital/procedures/hemodialysis/PatientLoadProcedures.h"
#include "hospital/procedures/inventory/InventoryProcedures.h"
#include "hospital/procedures/inventory/RequestPricingProcedures.h"
#include "hospital/procedures/inventory/ReturnProcedures.h"
#include "hospital/procedures/laboratory/LabRequestFormProcedures.h"
#include "hospital/procedures/patient_data/AdmissionClassProcedures.h"
#include "hospital/procedures/patient_data/RegistrationProcedures.h"
#include "hospital/procedures/radiology/ResultPrintProcedures.h"
#include "hospital/procedures/schedule/CathLabScheduleProcedures.h"
#include "hospital/procedures/schedule/ConfirmedScheduleProcedures.h"
#include "hospital/procedures/schedule/ORScheduleProcedures.h"
#include "hospital/procedures/station/AdmPackageListProcedure.h"
#include "hospital/procedures/station/ExamOrderingProcedures.h"
#include "hospital/procedures/station/WorkspaceProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/text/Money.h"
#include "support/RecordsetLines.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks that a routine sent through the connection by its house name does what its C++ function
// does. The first two tests run both paths and compare the lines of their answers or of the row
// written; the third checks a typed save column by column, and the fourth sends values by name in
// several forms and compares what is stored with expected values. The read test picks its keys
// from the demo data and adds the rows it lacks. The write tests work inside transactions that are
// never committed, so keys such as SL01 or RQ91 can be used again by a later case.
class RoutinesByName : public DbTest {
protected:
    // The first row a statement finds, as texts by column name (empty texts when none).
    QString first(const QString& sql, const QString& column, const QVariantList& params = {})
    {
        // The row read is the one the recordset opens on, so a statement with several matches
        // needs an ORDER BY to give the same value twice. A missing row and a blank column both
        // come back as an empty text; a test that depends on the value has to assert that it isn't
        // empty. The trimming takes off padding, so that the value can go straight into a later
        // call as an argument.
        const Recordset rs = conn().query(sql, params);
        return rs.isEmpty() ? QString() : rs.text(column).trimmed();
    }
};

// Collects keys that exist in the demo, inserts the rows it has none of, then walks a table in
// which one case holds the loose arguments and the typed call for the same question. The two
// answers are compared as lines of text, and a tally at the end makes sure that enough of them
// held rows.
TEST_F(RoutinesByName, AReadByNameAnswersWhatTheTypedCallAnswers)
{
    // COALESCE makes a NULL package count as blank, so only a line charged under a package is
    // picked. The package cases below need a stay, a slip and a package that belong together.
    const QString logBook = QStringLiteral("SELECT IDNum, RefNum, PackageID, HospNum FROM CLINICAL_AREA..tbCathLabLogBook "
                                           "WHERE COALESCE(PackageID, '') <> '' ORDER BY LogID");
    // The query runs afresh for each of the four values; the fixed order by LogID is what makes
    // them come from the same log line. Without it the slip could belong to one stay and the
    // package to another, and the cases that combine them could find nothing.
    const QString id = first(logBook, QStringLiteral("IDNum")), slip = first(logBook, QStringLiteral("RefNum")),
                  package = first(logBook, QStringLiteral("PackageID")), hosp = first(logBook, QStringLiteral("HospNum"));
    // Read before the test inserts its own RQEXAM case further down, so this stays a case of the
    // demo wherever the new number would sort.
    const QString request = first(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbCathLabMaster ORDER BY RequestNum"),
                                  QStringLiteral("RequestNum"));
    // This person is the first in the master file and need not be the one whose stay was picked
    // above. The last name feeds the name check and, cut to two letters, the master search; the
    // hospital number goes into the case inserted below.
    const QString person = QStringLiteral("SELECT HospNum, LastName, FirstName FROM PATIENT_DATA..tbMaster ORDER BY HospNum");
    const QString lastName = first(person, QStringLiteral("LastName")), personHosp = first(person, QStringLiteral("HospNum"));
    // A package code taken from the package items themselves has at least one item to list.
    const QString packageCode =
        first(QStringLiteral("SELECT PackageCode FROM CLINICAL_AREA..tbCLPackageItems ORDER BY LineID"), QStringLiteral("PackageCode"));
    // Location and item are read from the same stock row through the same ordering, so the price
    // and stock look-ups ask about an item that the location has a row for.
    const QString stock = QStringLiteral("SELECT LocationID, ItemID FROM INVENTORY..tbInvLocationStock ORDER BY LocationID, ItemID");
    const QString location = first(stock, QStringLiteral("LocationID")), item = first(stock, QStringLiteral("ItemID"));
    // A negative quantity on the stock card picks a movement out of stock. Slip, item and stay
    // come from the same movement, because the actual-amount routine is asked about them together,
    // once with the stay and once without it.
    const QString issue = QStringLiteral("SELECT RefNum, ItemID, IDNum FROM INVENTORY..tbInvStockCard WHERE Quantity < 0 "
                                         "ORDER BY SequenceNumber");
    const QString issueSlip = first(issue, QStringLiteral("RefNum")), issueItem = first(issue, QStringLiteral("ItemID")),
                  issueID = first(issue, QStringLiteral("IDNum"));
    // The classification case needs a visit from the outpatient table; the stay picked above is
    // looked up among the inpatients instead.
    const QString visit = first(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..TBOUTPATIENT ORDER BY IDNum"), QStringLiteral("IDNum"));
    // The names are those of the stay's own person, found by the hospital number of the log line,
    // so the similar-record search can be given a name and an age that fit each other.
    const QString stayPerson = QStringLiteral("SELECT LastName, FirstName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?");
    const QString stayLast = first(stayPerson, QStringLiteral("LastName"), {hosp}), stayFirst = first(stayPerson, QStringLiteral("FirstName"), {hosp});
    // The age is found by trial: the typed search is asked with 0, 1, 2 and so on, and the first
    // age that brings back a row is kept. If none from 0 to 119 does, the loop ends with 120 and
    // the case is compared with that value. The by-name case then sends the age found here.
    int age = 0; // the age the master file gives the stay's person
    while (age < 120 && PatientDataDb::sp_AOPD_SearchSimilarRecords(conn(), stayLast, stayFirst, age).isEmpty()) ++age;
    // The room is read from the inpatient table, so the stay of the log line has to be an
    // inpatient with a room; the assertion below stops the test when it isn't.
    const QString stayRoom =
        first(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), QStringLiteral("RoomID"), {id});
    // With an empty key both paths could agree on an empty answer and prove nothing. ASSERT ends
    // the test at this point, before any row is inserted, and so tells missing demo data apart
    // from a routine that answers differently.
    ASSERT_FALSE(id.isEmpty());
    ASSERT_FALSE(stayRoom.isEmpty());
    ASSERT_FALSE(request.isEmpty());
    ASSERT_FALSE(packageCode.isEmpty());
    ASSERT_FALSE(issueSlip.isEmpty());

    // what the demo holds none of: a request to the department, a case with its result under way, an
    // old balance, a paid cash line, the department's schedule requests and the operating rooms'
    // bookings of a day
    const QDate day(2026, 12, 14);
    // One moment serves as the request date of the inserted rows and as the start of the operating
    // room's booking. It falls on the day that the schedule cases ask for.
    const QDateTime at(day, QTime(10, 0));
    // The revenue and station code CL are the ones the request cases below pass, together with the
    // same stay. Stay, hospital number and moment are bound as parameters in the order of the
    // question marks.
    conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (IDNum, HospNum, RevenueID, ItemID, Quantity, RequestNum, "
                                  "RequestDate, StationID, UserID) VALUES (?, ?, 'CL', 'IT01', 1, 'RQBYNAME', ?, 'CL', 'CL001')"),
                   {id, hosp, at});
    // A laboratory request of the same stay, entered by user CL001. Its number RQLABBYNAME is used
    // again by the row inserted next, which ties the two together.
    conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (IDNum, HospNum, RevenueID, ItemID, Quantity, RequestNum, "
                                  "RequestDate, StationID, UserID) VALUES (?, ?, 'LB', 'LB01', 1, 'RQLABBYNAME', ?, 'CL', 'CL001')"),
                   {id, hosp, at});
    // The session SEBYNAME is what the stat request case passes as its last argument, and CL001 is
    // its user. The request number repeats the one in the communication file above.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurse_StatRequest (SessionID, UserID, IDNum, RequestNum, ExamID, SpecimenID, "
                                  "SectionID, Stat, StationID, RequestDate) VALUES ('SEBYNAME', 'CL001', ?, 'RQLABBYNAME', 'LB01', 'SP1', "
                                  "'HE', 'Y', 'CL', ?)"),
                   {id, at});
    // The case carries the hospital number of the first person in the master file but the stay
    // picked from the log book, so the two may belong to different people. Its status D and its
    // date are fixed here rather than left to the demo.
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCathLabMaster (RequestNum, HospNum, IDNum, ItemID, RequestDate, "
                                  "RequestStatus, RevenueID) VALUES ('RQEXAM', ?, ?, 'IT01', ?, 'D', 'CL')"),
                   {personHosp, id, at});
    // The balance is stored under the hospital number of the stay's person, which is the one
    // argument the old accounts case sends.
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmOldAccounts (IDNum, HospNum, Amount) VALUES ('OLD01', ?, 150.25)"), {hosp});
    // Receipt number OR1, revenue CL and the stay are the three values the cash case sends by
    // name. The typed call takes only the stay and the receipt.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, RevenueID, ItemID, Quantity, Amount, "
                                  "Status, ORNumber) VALUES ('AS1', 'CASH', ?, 'CL', 'IT01', 3, 100, 'PAID', 'OR1')"),
                   {id});
    // One row for each status the two schedule cases ask about: P is read without a day, C with
    // the day given. The schedule date is stored at midnight, the same value the second case sends
    // as a date-time, while the start time is kept in a column of its own.
    for (const char* status : {"P", "C"})
        conn().execute(QStringLiteral("INSERT INTO SCHEDULE..TBCLSCHEDULE (IDNum, ScheduleDate, StartTime, ProcedureName, RECORDSTATUS, "
                                      "RequestDate, StationID) VALUES (?, ?, '09:00:00', 'PCI', ?, ?, 'CL')"),
                       {id, QDateTime(day, QTime(0, 0)), QString::fromLatin1(status), at});
    // Starts at ten on the chosen day, so the schedule routine, which is given only the day, has
    // to find a row whose stored value also carries a time.
    conn().execute(QStringLiteral("INSERT INTO SCHEDULE..tbORSchedule (RoomName, StartTime, Length, Description, CategoryName) "
                                  "VALUES ('OR 1', ?, 60, 'CASE', 'CATEGORY')"),
                   {at});
    // The list of confirmed bookings takes no argument that could name a day. A date in 2099 keeps
    // this one ahead of the clock for decades, so the row doesn't become a past booking as the
    // test ages.
    conn().execute(QStringLiteral("INSERT INTO SCHEDULE..tbORRequest (ScheduleDate, Description, IDNum, HospNum, RecordStatus) "
                                  "VALUES (?, 'BOOKED', ?, ?, 'C')"),
                   {QDateTime(QDate(2099, 1, 5), QTime(8, 0)), id, hosp});

    // Where the argument list is longer than the typed call, the routine by name accepts a value
    // the C++ function has no parameter for: the package items are sent 12 between code and type,
    // while the typed call gets code and type only. Dates go by name as text or as a date-time and
    // to the typed call as a QDate, an empty text matching an empty QDate. In the master search,
    // ages 0 and 0 must equal a typed call with both ages left out. The lambdas capture the keys
    // by reference and run while these are still in scope.
    const struct {
        const char* name;
        QVariantList args; // as a caller by name sends them
        std::function<Recordset(Connection&)> typed;
    } cases[] = {
        {"CLINICAL_AREA..CL_LoadPatientList", {QString(), hosp, id},
         [&](Connection& c) { return ClinicalAreaDb::CL_LoadPatientList(c, QString(), hosp, id); }},
        {"CLINICAL_AREA..CLRequestsCommunication", {"CL"}, [&](Connection& c) { return ClinicalAreaDb::CLRequestsCommunication(c, "CL"); }},
        {"Clinical_Area..GetCLForProcessing", {id, "CL"}, [&](Connection& c) { return ClinicalAreaDb::GetCLForProcessing(c, id, "CL"); }},
        {"CLINICAL_AREA..CLSearchCases", {"B", id}, [&](Connection& c) { return ClinicalAreaDb::CLSearchCases(c, "B", id); }},
        {"CLINICAL_AREA..CLSearchRequest", {"B", id, "CL"}, [&](Connection& c) { return ClinicalAreaDb::CLSearchRequest(c, "B", id, "CL"); }},
        {"Clinical_Area..CLGetPatientInfo_ByIDNo", {"I", hosp, id},
         [&](Connection& c) { return ClinicalAreaDb::CLGetPatientInfo_ByIDNo(c, "I", hosp, id); }},
        {"CLINICAL_AREA..CLGetPatientInfo_by_HospitalNo", {hosp},
         [&](Connection& c) { return ClinicalAreaDb::CLGetPatientInfo_by_HospitalNo(c, hosp); }},
        {"CLINICAL_AREA..CheckForCathLabCharges", {hosp, id, QString()},
         [&](Connection& c) { return ClinicalAreaDb::CheckForCathLabCharges(c, hosp, id, QString()); }},
        {"Clinical_Area..CLCheckPackageAlreadyCharged", {id, package, "CL"},
         [&](Connection& c) { return ClinicalAreaDb::CLCheckPackageAlreadyCharged(c, id, package, "CL"); }},
        {"CLINICAL_AREA..CLGet_ADMPackage_Items", {packageCode, 12, "O"},
         [&](Connection& c) { return ClinicalAreaDb::CLGet_ADMPackage_Items(c, packageCode, "O"); }},
        {"CLINICAL_AREA..Get_PackageUsedItems", {id, slip, package},
         [&](Connection& c) { return ClinicalAreaDb::Get_PackageUsedItems(c, id, slip, package); }},
        {"CLINICAL_AREA..Get_UsedConsignedItems", {id, slip},
         [&](Connection& c) { return ClinicalAreaDb::Get_UsedConsignedItems(c, id, slip); }},
        {"CLINICAL_AREA..Get_UsedEquipmentItems", {id, slip},
         [&](Connection& c) { return ClinicalAreaDb::Get_UsedEquipmentItems(c, id, slip); }},
        {"CLINICAL_AREA..CLReturnedPlusDefaultItems", {id, slip, package, "I"},
         [&](Connection& c) { return ClinicalAreaDb::CLReturnedPlusDefaultItems(c, id, slip, package); }},
        {"Clinical_Area..GetAngiogramResult", {request}, [&](Connection& c) { return ClinicalAreaDb::GetAngiogramResult(c, request); }},
        {"Clinical_Area..GetCL_ResultList", {QString(), QString(), QString(), day.toString("MM/dd/yyyy"), "X"},
         [&](Connection& c) { return ClinicalAreaDb::GetCL_ResultList(c, QString(), QString(), QString(), day, "X"); }},
        {"Clinical_Area..GetCL_ResultList", {stayLast.left(2), QString(), id, QString(), "D"},
         [&](Connection& c) { return ClinicalAreaDb::GetCL_ResultList(c, stayLast.left(2), QString(), id, QDate(), "D"); }},
        {"Clinical_Area..GetCLPatientExams", {id, QString(), "CL"},
         [&](Connection& c) { return ClinicalAreaDb::GetCLPatientExams(c, id, "CL"); }},
        {"CLINICAL_AREA..CL_GetInterpretations", {QString()}, [&](Connection& c) { return ClinicalAreaDb::CL_GetInterpretations(c, QString()); }},
        {"PATIENT_DATA..sp_Get_OPD_Classification", {visit}, [&](Connection& c) { return PatientDataDb::sp_Get_OPD_Classification(c, visit); }},
        {"PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate", {id},
         [&](Connection& c) { return PatientDataDb::sp_Check_Patient_For_ReceivableUpdate(c, id); }},
        {"Patient_Data..sp_Adm_MasterPatientSearch", {lastName.left(2), QString(), QString(), QString(), QString(), QString(), 0, 0},
         [&](Connection& c) { return PatientDataDb::sp_Adm_MasterPatientSearch(c, {.lastName = lastName.left(2)}); }},
        {"Patient_Data..sp_Adm_MasterPatientSearch", {QString(), QString(), QString(), QString(), hosp, QString(), 1, 120},
         [&](Connection& c) { return PatientDataDb::sp_Adm_MasterPatientSearch(c, {.hospNum = hosp, .lowerAge = 1, .upperAge = 120}); }},
        {"PATIENT_DATA..sp_AOPD_SearchSimilarRecords", {stayLast, stayFirst, age},
         [&](Connection& c) { return PatientDataDb::sp_AOPD_SearchSimilarRecords(c, stayLast, stayFirst, age); }},
        {"PATIENT_DATA..sp_Adm_ComputePatientsOldAccounts", {hosp},
         [&](Connection& c) { return PatientDataDb::sp_Adm_ComputePatientsOldAccounts(c, hosp); }},
        {"Patient_Data..sp_Adm_ValidateLastName", {lastName}, [&](Connection& c) { return PatientDataDb::sp_Adm_ValidateLastName(c, lastName); }},
        {"PATIENT_DATA..sp_Get_Patient_CashCM", {id, "CL", "OR1"},
         [&](Connection& c) { return PatientDataDb::sp_Get_Patient_CashCM(c, id, "OR1"); }},
        {"HemoDialysis..sp_Adm_LoadPatient", {hosp}, [&](Connection& c) { return HemodialysisDb::sp_Adm_LoadPatient(c, hosp); }},
        {"Inventory..sp_Get_CompanyPrice", {item, location}, [&](Connection& c) { return InventoryDb::sp_Get_CompanyPrice(c, item, location); }},
        {"Inventory..CheckHAlertRefrigerated", {item}, [&](Connection& c) { return InventoryDb::CheckHAlertRefrigerated(c, item); }},
        {"INVENTORY..Drug_Invent", {location, item}, [&](Connection& c) { return InventoryDb::Drug_Invent(c, location, item); }},
        {"INVENTORY..Pharma_GetActualAmount", {issueSlip, issueItem, issueID},
         [&](Connection& c) { return InventoryDb::Pharma_GetActualAmount(c, issueSlip, issueItem, issueID); }},
        {"INVENTORY..Pharma_GetActualAmount", {issueSlip, issueItem},
         [&](Connection& c) { return InventoryDb::Pharma_GetActualAmount(c, issueSlip, issueItem, QString()); }},
        {"Inventory.dbo.Pharma_GetCMPrint", {id, "CM1"}, [&](Connection& c) { return InventoryDb::Pharma_GetCMPrint(c, id, "CM1"); }},
        {"SCHEDULE..LoadCLScheduleRequests", {"P", QString(), QString(), "0"},
         [&](Connection& c) { return ScheduleDb::LoadCLScheduleRequests(c, "P", QDate(), "0"); }},
        {"SCHEDULE..LoadCLScheduleRequests", {"C", QString(), QDateTime(day, QTime(0, 0)), "1"},
         [&](Connection& c) { return ScheduleDb::LoadCLScheduleRequests(c, "C", day, "1"); }},
        {"SCHEDULE..sp_List_ORRooms", {}, [&](Connection& c) { return ScheduleDb::sp_List_ORRooms(c); }},
        {"STATION..sp_Get_AdmPackages", {12, "O"}, [&](Connection& c) { return StationDb::sp_Get_AdmPackages(c, QStringLiteral("O")); }},
        {"STATION..sp_Nurse_Get_Assess_ClinicalDeparment", {id, 1},
         [&](Connection& c) { return StationDb::sp_Nurse_Get_Assess_ClinicalDeparment(c); }},
        // the stay's own room in the hospital number's place: the room shown is the third argument
        {"STATION..Nurse_CheckPatientRoom", {id, stayRoom, "NO ROOM"},
         [&](Connection& c) { return StationDb::Nurse_CheckPatientRoom(c, id, "NO ROOM"); }},
        {"STATION..sp_Nurse_Get_RequestNum_ReferenceNum", {id, "CL001", "RQ ANY", QString()},
         [&](Connection& c) { return StationDb::sp_Nurse_Get_RequestNum_ReferenceNum(c, id, "CL001", QString()); }},
        {"STATION..sp_Nurse__GetLabStatRequest_RequestNumber", {id, "CL001", "REF ANY", "SEBYNAME"},
         [&](Connection& c) { return StationDb::sp_Nurse__GetLabStatRequest_RequestNumber(c, id, "SEBYNAME"); }},
        {"SCHEDULE..sp_Get_ORSCHEDULE", {"12/14/2026 "}, [&](Connection& c) { return ScheduleDb::sp_Get_ORSCHEDULE(c, day); }},
        {"SCHEDULE..sp_List_ConfirmedORSchedule", {}, [&](Connection& c) { return ScheduleDb::sp_List_ConfirmedORSchedule(c); }},
    };
    // Counts the cases whose by-name answer held at least one row. Two empty answers compare as
    // equal, so the comparison alone can't show that a routine was really exercised.
    int answered = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The arguments go in by position, so their order in the case is part of what is tested.
        const Recordset byName = conn().call(QString::fromLatin1(k.name), k.args);
        // The lines hold the column names as well as the rows, so a renamed or reordered column
        // fails here even when the values agree. The typed call is made on the same connection and
        // sees the same inserted rows.
        EXPECT_EQ(RecordsetLines(byName), RecordsetLines(k.typed(conn())));
        if (!byName.isEmpty()) ++answered;
    }
    // The table has 44 cases, so at least 40 must answer with rows. A new case that finds nothing
    // uses up one of the four allowed empties; give it a row above instead. The cast keeps the
    // subtraction and the comparison in signed numbers, since std::size is unsigned.
    EXPECT_GE(answered, int(std::size(cases)) - 4); // the comparisons are of rows, not of empty answers
}

// Each case writes once by name and once through the typed function, each time in a transaction of
// its own, and reads the row back with the same select. The values are short codes that mostly
// differ from one another, so two arguments that change places show up as two wrong columns.
TEST_F(RoutinesByName, AWriteByNameLeavesTheRowTheTypedCallLeaves)
{
    // Shared by both result printing cases, which write to the same table. The MRI case sends no
    // second, third or fourth radiologist and no Extra, yet these columns are still read, so a
    // value that strays into one of them is seen.
    static const char* const kRadioResult =
        "SELECT UserID, AdmNum, PatientName, HospNum, AttendingDoctor, ExamName, CivilStatus, Age, Sex, ResultNum, Room, TransDate, "
        "Interpretation, ResultDoctor, PatientAddress, TelNum, ResultNum2, ControlNum, Radiologist2, Remarks, Extra, RadCode, "
        "Radiologist3, Radiologist4 FROM RADIOLOGY..tbRadioResult WHERE AdmNum = 'AD01'";
    // An afternoon hour and seconds other than zero, so that a value stored on a twelve-hour clock
    // or cut to the minute doesn't pass as equal.
    const QDateTime when(QDate(2026, 11, 3), QTime(14, 25, 10));
    // A case fills either the positional list or the named one and leaves the other empty; the
    // loop chooses the call by that. The select must find its row by a key the case itself writes,
    // and a column the server fills with its own time is left out, since the two writes happen at
    // different moments.
    const struct {
        const char* name;
        QVariantList args;
        QVariantHash named; // for a routine called with named arguments
        std::function<void(Connection&)> typed;
        const char* select; // the row written, without what the server dates itself
    } cases[] = {
        {"CLINICAL_AREA..SaveToCathLabLogBook",
         {"ID01", "SL01", "UNUSED", "IT01", "2.5", "1,234.50", when, "RV01", "US01", "LC01", "99.25", "R", "S", "PK01", "12.75", "3"},
         {},
         [&](Connection& c) {
             // Sixteen values go in by name and fifteen fields are set here: the third argument
             // has no field. The amounts arrive as text and must equal the centavos given, so
             // 1,234.50 with its thousands comma is 123450, 99.25 is 9925 and 12.75 is 1275.
             ClinicalAreaDb::SaveToCathLabLogBook(
                 c, CathLabLogLine{.idNum = "ID01", .slip = "SL01", .itemID = "IT01", .quantity = 2.5, .amount = Money::fromCentavos(123450),
                                   .when = when, .revenueID = "RV01", .userID = "US01", .locationID = "LC01",
                                   .packageAmount = Money::fromCentavos(9925), .rateOption = "R", .status = "S", .packageID = "PK01",
                                   .unitPrice = Money::fromCentavos(1275), .packageQuantity = 3});
         },
         "SELECT IDNum, RefNum, ItemID, Quantity, Amount, TransDate, RevenueID, UserID, LocationID, PackageAmount, RateOption, "
         "RecordStatus, PackageID, UnitPrice, PackageQty FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = 'SL01'"},
        {"CLINICAL_AREA..SaveToCathLabMaster",
         {"HN01", "ID01", "RQ01", "PK01", "2,500.75", when, "DR01", "S", "P", "US01", "SL01", "2", "PACKAGE NAME", "RV01"},
         {},
         [&](Connection& c) {
             // Fourteen values map one to one onto fourteen fields. The quantity stays a text in
             // this structure, unlike the log line's number, while the amount 2,500.75 has to
             // arrive as 250075 centavos.
             ClinicalAreaDb::SaveToCathLabMaster(
                 c, CathLabCase{.hospNum = "HN01", .idNum = "ID01", .requestNum = "RQ01", .packageID = "PK01",
                                .amount = Money::fromCentavos(250075), .when = when, .requestingDoctorID = "DR01", .status = "S",
                                .patientType = "P", .userID = "US01", .slip = "SL01", .quantity = "2", .packageName = "PACKAGE NAME",
                                .revenueID = "RV01"});
         },
         "SELECT RequestNum, HospNum, IDNum, ItemID, Amount, RequestDate, RequestDocID, RequestStatus, PatientType, UserID, RefNum, "
         "Quantity, Description, RevenueID FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = 'RQ01'"},
        {"Clinical_Area..SaveToCathReplacedItems",
         {"ID01", "SL01", "PK01", "PI01", "IT01"},
         {},
         [&](Connection& c) {
             // The package's item and the item put in its place are neighbours in the argument
             // list and both plain codes. PI01 and IT01 differ so that an exchange of the two
             // shows.
             ClinicalAreaDb::SaveToCathReplacedItems(
                 c, ReplacedItem{.idNum = "ID01", .slip = "SL01", .packageID = "PK01", .packageItemID = "PI01", .itemID = "IT01"});
         },
         "SELECT IDNum, RefNum, PackageID, PackageItemID, ItemID FROM CLINICAL_AREA..tbCLReplacedItems WHERE RefNum = 'SL01'"},
        {"CLINICAL_AREA..CLSavetbCLPatient",
         {"HN01", "ID01", "CN01", "X", "AC01", "DR01", "I", "UNUSED", "US01"},
         {},
         [&](Connection& c) {
             // The eighth of the nine arguments has no field here, so the user has to be taken
             // from the ninth place. If it came from the eighth, UserID would hold the word UNUSED
             // and the rows would differ.
             ClinicalAreaDb::CLSavetbCLPatient(c, {.hospNum = "HN01", .idNum = "ID01", .caseNum = "CN01", .status = "X", .accountNum = "AC01",
                                                   .doctorID = "DR01", .patientType = "I", .userID = "US01"});
         },
         "SELECT CathLabNum, IDNum, HospNum, RecordStatus, UserID, AccountNum, DoctorID, PatientType FROM CLINICAL_AREA..tbCLPatient "
         "WHERE CathLabNum = 'CN01'"},
        {"Clinical_Area..spGeneric_SaveResult",
         {"RQ01", "RF01", "HN01", "ID01", "RV01", "EX01", "REMARKS", "US01", "TEXT", "{\\rtf1 TEXT}", "A"},
         {},
         [&](Connection& c) {
             // The first argument becomes the result's own ID, which the select searches by. The
             // plain and the formatted text are sent as different strings, so a routine that
             // stored one in both columns would fail.
             ClinicalAreaDb::spGeneric_SaveResult(c, {.resultID = "RQ01", .refNum = "RF01", .hospNum = "HN01", .idNum = "ID01",
                                                      .revenueID = "RV01", .examID = "EX01", .remarks = "REMARKS", .userID = "US01",
                                                      .interpretation = "TEXT", .interpretationRtf = "{\\rtf1 TEXT}", .formatCode = "A"});
         },
         "SELECT ResultID, RevenueID, RefNum, HospNum, IDNum, ExamID, Remarks, UserID, Interpretation, InterpretationRTF, FormatCode "
         "FROM CLINICAL_AREA..tbGenericResults WHERE ResultID = 'RQ01'"},
        {"RADIOLOGY..SPRADIO_ResultPrint",
         {"PN", "HN", "AD", "EN", "CS", "AG", "SX", "AD01", "RN", "RM", "TD", "IN", "RD", "PA", "TN", "R2", "CN", "US01", "RA2", "RE",
          "EX", "RC", "RA3", "RA4"},
         {},
         [&](Connection& c) {
             // Twenty-four texts in a row with no type to tell them apart, so only their places
             // decide the columns. The attending doctor AD and the admission number AD01 differ,
             // and the select finds the row by the second.
             RadiologyDb::SPRADIO_ResultPrint(
                 c, {.patientName = "PN", .hospNum = "HN", .attendingDoctor = "AD", .examName = "EN", .civilStatus = "CS", .age = "AG",
                     .sex = "SX", .admNum = "AD01", .resultNum = "RN", .room = "RM", .transDate = "TD", .interpretation = "IN",
                     .resultDoctor = "RD", .patientAddress = "PA", .telNum = "TN", .resultNum2 = "R2", .controlNum = "CN", .userID = "US01",
                     .radiologist2 = "RA2", .remarks = "RE", .extra = "EX", .radCode = "RC", .radiologist3 = "RA3", .radiologist4 = "RA4"});
         },
         kRadioResult},
        {"RADIOLOGY..spMRI_ResultPrint",
         {"PN", "HN", "AD", "EN", "CS", "AG", "SX", "AD01", "RN", "RM", "TD", "IN", "RD", "PA", "TN", "R2", "CN", "US01", "RC", "RE"},
         {},
         [&](Connection& c) {
             // The first eighteen places are those of the routine above, but then the lists part:
             // the nineteenth value is RadCode here and the second radiologist there. The
             // twentieth is the remarks in both.
             RadiologyDb::spMRI_ResultPrint(
                 c, {.patientName = "PN", .hospNum = "HN", .attendingDoctor = "AD", .examName = "EN", .civilStatus = "CS", .age = "AG",
                     .sex = "SX", .admNum = "AD01", .resultNum = "RN", .room = "RM", .transDate = "TD", .interpretation = "IN",
                     .resultDoctor = "RD", .patientAddress = "PA", .telNum = "TN", .resultNum2 = "R2", .controlNum = "CN", .userID = "US01",
                     .remarks = "RE", .radCode = "RC"});
         },
         kRadioResult},
        {"LABORATORY..Lab_SaveRequestForm",
         {"NS", "EX01", "SP01", "EM01", "SC01", "EN01", "Y", "AC01", "RQ01", "DR01", when, "US01", "SE01"},
         {},
         [&](Connection& c) {
             // The session, last of the thirteen values, is also the search key. Were it stored in
             // another column, the select would find no row and the check on the number of lines
             // would fail.
             LaboratoryDb::Lab_SaveRequestForm(c, {.formType = "NS", .examID = "EX01", .specimenID = "SP01", .employeeID = "EM01",
                                                   .sectionID = "SC01", .encodedBy = "EN01", .stat = "Y", .accountNum = "AC01",
                                                   .requestNum = "RQ01", .doctorID = "DR01", .requestDate = when, .userID = "US01",
                                                   .session = "SE01"});
         },
         "SELECT FormType, ExamID, SpecimenID, EmployeeID, SectionID, EncodedBy, Stat, AccountNum, RequestNum, DoctorID, RequestDate, "
         "UserID, SessionID FROM LABORATORY..tbLabRequestForm WHERE SessionID = 'SE01'"},
        {"SCHEDULE..sp_Save_RequestORSchedule",
         {"11/03/2026 2:25 PM", "DESCRIPTION", "11/03/2026 2:25 PM", "ID01", "EM01", "PR01", "SU01", "AN01", "HN01", "ST01", "REMARKS"},
         {},
         [&](Connection& c) {
             // The same text is sent as the first and the third argument. The first has to be read
             // as a date-time, 2:25 PM becoming 14:25:00, and the third has to be kept letter for
             // letter in ScheduleText.
             ScheduleDb::sp_Save_RequestORSchedule(c, {.scheduleDate = QDateTime(QDate(2026, 11, 3), QTime(14, 25)),
                                                       .description = "DESCRIPTION", .scheduleText = "11/03/2026 2:25 PM", .idNum = "ID01",
                                                       .userID = "EM01", .procedureCode = "PR01", .surgeonCode = "SU01",
                                                       .anesthesiologistCode = "AN01", .hospNum = "HN01", .stationID = "ST01",
                                                       .remarks = "REMARKS"});
         },
         "SELECT ScheduleDate, Description, ScheduleText, IDNum, UserID, ProcedureCode, SurgeonCode, AnesthesiologistCode, HospNum, "
         "StationID, Remarks FROM SCHEDULE..tbORRequest WHERE IDNum = 'ID01'"},
        {"Inventory.dbo.Pharma_AppendCM",
         {},
         {{"@strUserID", "US01"}, {"@strRefNum", "CM01"}, {"@strDescription", "DESCRIPTION"}, {"@intQuantity", 2.5},
          {"@monQuantity", Money::fromCentavos(4550).toStored()}, {"@strChargeSlip", "SL01"}, {"@intQtyIssued", 4}, {"@strIdNum", "ID01"}},
         [&](Connection& c) {
             // Sent by name in a hash, so the order of the arguments plays no part and each must
             // be matched by its parameter name. @monQuantity holds money in spite of its name:
             // 4550 centavos, which the typed call passes as the amount, next to a quantity of 2.5
             // and 4 issued.
             InventoryDb::Pharma_AppendCM(c, "US01", "CM01", "DESCRIPTION", 2.5, Money::fromCentavos(4550), "SL01", 4, "ID01");
         },
         "SELECT UserID, RefNum, Description, Quantity, Amount, ChargeSlip, QtyIssued, IDNum FROM INVENTORY..tbInvCMPrint "
         "WHERE RefNum = 'CM01'"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString select = QString::fromLatin1(k.select);
        // Each of the two writes starts from the same tables. Without the rollback between them
        // the second would meet the first one's row, and the select could find two rows or one
        // written over. The reads have to come before the rollback that removes what they read.
        conn().beginTrans();
        // An empty hash means a positional call, so a case with named arguments must leave its
        // positional list unused.
        if (k.named.isEmpty()) conn().call(QString::fromLatin1(k.name), k.args);
        else conn().callNamed(QString::fromLatin1(k.name), k.named);
        const QStringList byName = RecordsetLines(conn().query(select));
        conn().rollbackTrans();
        conn().beginTrans();
        k.typed(conn());
        const QStringList typed = RecordsetLines(conn().query(select));
        conn().rollbackTrans();
        // Guards the comparison below: had neither path written anything, both lists would hold
        // the header line alone and be equal.
        EXPECT_EQ(byName.size(), 2); // the column names and the one row
        EXPECT_EQ(byName, typed);
    }
}

// The angiogram result keeps each value in its own column, when the save adds the request's row and
// when it writes over it, with the save's moment as TransDate.
TEST_F(RoutinesByName, AnAngiogramResultKeepsEachValueInItsOwnColumn)
{
    using Text = QString AngiogramResult::*;
    // A pointer to member ties each column to its field, and the same table both fills the
    // structure and checks the row. A new text field needs one more line here and is then covered
    // in both passes.
    const struct {
        const char* column;
        Text member;
    } texts[] = {{"BSA", &AngiogramResult::bsa},
                 {"Height", &AngiogramResult::height},
                 {"Weight", &AngiogramResult::weight},
                 {"Race", &AngiogramResult::race},
                 {"UserID", &AngiogramResult::userID},
                 {"ReferringID", &AngiogramResult::referringID},
                 {"Referring", &AngiogramResult::referring},
                 {"InterventionistID", &AngiogramResult::interventionistID},
                 {"Interventionist", &AngiogramResult::interventionist},
                 {"RadTechID", &AngiogramResult::radTechID},
                 {"RadTech", &AngiogramResult::radTech},
                 {"ScrubID", &AngiogramResult::scrubID},
                 {"Scrub", &AngiogramResult::scrub},
                 {"CathLabRoom", &AngiogramResult::cathLabRoom},
                 {"ResultRTF", &AngiogramResult::resultRtf},
                 {"RVSCode", &AngiogramResult::rvsCode},
                 {"CircID", &AngiogramResult::circID},
                 {"Circ", &AngiogramResult::circ},
                 {"PhysioID", &AngiogramResult::physioID},
                 {"Physio", &AngiogramResult::physio},
                 {"AnesID", &AngiogramResult::anesID},
                 {"Anes", &AngiogramResult::anes},
                 {"CaseNo", &AngiogramResult::caseNo},
                 {"RVSCode2", &AngiogramResult::rvsCode2},
                 {"RVSCode3", &AngiogramResult::rvsCode3}};
    using When = QDateTime AngiogramResult::*;
    // Kept apart from the texts because the values are made and compared as date-times.
    // DatePerformed is among them with an hour and minute of its own, so a save that cut it to the
    // bare day would fail.
    const struct {
        const char* column;
        When member;
    } times[] = {{"DatePerformed", &AngiogramResult::datePerformed},
                 {"TimeStarted", &AngiogramResult::timeStarted},
                 {"TimeEnded", &AngiogramResult::timeEnded},
                 {"ResultDate", &AngiogramResult::resultDate},
                 {"OutOfCCL", &AngiogramResult::outOfCCL}};
    // Covers both passes and is never committed, so the row is gone at the end of the test. It has
    // to stand outside the loop: undone after the first pass, the row would be missing and the
    // second save would add it instead of writing over it.
    TransactionGuard undo(conn());
    for (const QString& save : {QStringLiteral("A"), QStringLiteral("B")}) { // added, then written over
        SCOPED_TRACE(save.toStdString());
        // Built anew in each pass, so nothing from the first save is carried over in the
        // structure. The request number stays the same, which makes the second save meet the first
        // one's row.
        AngiogramResult r{.requestNum = QStringLiteral("RQ96"), .mode = QStringLiteral("D")};
        int n = 0;
        // The counter gives BSA the value A1 in the first pass and B1 in the second, up to A25 and
        // B25 for the last of the texts. The number shows a value in the wrong column, and the
        // letter shows a column that the second save left as it was.
        for (const auto& t : texts) r.*t.member = save + QString::number(++n);
        for (const auto& t : times) {
            ++n;
            // The counter goes on from the texts, so the five times use 26 to 30. DatePerformed
            // becomes 27 March 02:05, while ResultDate, with 29, wraps round to 2 March 05:05. The
            // remainders keep the day within 1 to 28 and the hour within 0 to 23, so each value is
            // a valid moment. The minutes, 5 or 35, tell the passes apart.
            r.*t.member = QDateTime(QDate(2026, 3, 1 + n % 28), QTime(n % 24, save == QLatin1String("A") ? 5 : 35));
        }
        // Taken from the server's clock, so a test machine with a different time doesn't matter.
        // The second taken off leaves room for a stored moment without its fraction, which could
        // otherwise look earlier than this one.
        const QDateTime before = conn().serverDateTime().addSecs(-1);
        ClinicalAreaDb::CLSaveAngiogram(conn(), r);
        const Recordset rs = conn().query(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = 'RQ96'"));
        // More than one row would mean that the second save added a row instead of writing over
        // the first. The test stops here, since the column checks below read a single row.
        ASSERT_EQ(rs.recordCount(), 1);
        for (const auto& t : texts) EXPECT_EQ(rs.text(QString::fromLatin1(t.column)).trimmed(), r.*t.member) << t.column;
        for (const auto& t : times) EXPECT_EQ(rs.toDateTime(QString::fromLatin1(t.column)), r.*t.member) << t.column;
        // Only a lower bound can be checked, because the exact moment is chosen during the save.
        EXPECT_GE(rs.toDateTime(QStringLiteral("TransDate")), before);
    }
}

// A caller by name writes a date, a time or a number as the screens and other programs write them:
// each reaches the routine as the same value whichever form it came in (a date-time, a date, a time,
// their texts, a number shown with its thousands), an empty text is no date (NULL), and a text that
// is no date is refused before anything is written.
TEST_F(RoutinesByName, DatesTimesAndNumbersByNameReachTheRoutineAsTheirCallersMeantThem)
{
    // The afternoon hour makes a lost PM visible, as 03:09:26 instead of 15:09:26, and the seconds
    // show whether a form keeps them. The day 14 can't be a month, so the text has only one valid
    // reading as month and day.
    const QDateTime afternoon(QDate(2026, 3, 14), QTime(15, 9, 26));
    // A time sent without a date still has to go into a date-time column; the day it is expected
    // to get there is 1 January 1900, so 09:15 is stored as 1900-01-01 09:15.
    const QDate timesOfDay(1900, 1, 1);
    // Builds the routine's whole positional list around the five values under test, so that a case
    // names only what it varies.
    const auto angiogram = [](const QVariant& performed, const QVariant& started, const QVariant& ended, const QVariant& resultDate,
                              const QVariant& outOfCCL) {
        QVariantList r;
        // The other places get a text holding their own index, V6 for the seventh and so on. These
        // values are not compared in this test; the list only has to be complete.
        for (int i = 0; i < 32; ++i) r << QStringLiteral("V%1").arg(i);
        r[0] = QStringLiteral("RQ91");
        r[1] = QStringLiteral("D");
        // Places 2 to 5 are the day performed, the start, the end and the result's date, in that
        // order; the time out of the laboratory stands apart, at index 11.
        r[2] = performed;
        r[3] = started;
        r[4] = ended;
        r[5] = resultDate;
        r[11] = outOfCCL;
        return r;
    };
    // Only the eleventh value varies. The session SE93 is the key by which the row is found, and
    // also by which the refused calls are shown to have written nothing.
    const auto labForm = [](const QVariant& requestDate) {
        return QVariantList{"NS", "EX93", "SP93", "EM93", "SC93", "EN93", "Y", "AC93", "RQ93", "DR93", requestDate, "US93", "SE93"};
    };
    // The day and the start are separate arguments, third and fourth. The empty variants are
    // places sent as NULL. RM92 ends up in Remarks, which is how the row is found again.
    const auto schedule = [](const QVariant& day, const QVariant& start) {
        return QVariantList{"ID92", "US92", day, start, "PROC92", QVariant(), "RM92", "P", QVariant(), QVariant(), "US92"};
    };
    const char* const angiogramRow =
        "SELECT DatePerformed, TimeStarted, TimeEnded, ResultDate, OutOfCCL FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = 'RQ91'";
    const char* const labFormRow = "SELECT RequestDate FROM LABORATORY..tbLabRequestForm WHERE SessionID = 'SE93'";
    // StartTime is expected back as a text of hours, minutes and seconds, while ScheduleDate is a
    // date-time, so the two columns take different branches in the check below.
    const char* const scheduleRow = "SELECT ScheduleDate, StartTime FROM SCHEDULE..TBCLSCHEDULE WHERE Remarks = 'RM92'";
    // what each column holds: a date-time, a number, a text, or NULL (an invalid QVariant)
    using Stored = QList<QPair<const char*, QVariant>>;
    // The cases send the same kind of value in different forms. A bare date is stored at midnight;
    // a full date-time sent as the start keeps only 15:09:26 in the schedule's text column, but
    // stays whole in the angiogram's TimeStarted. A blank text, even a single space, gives NULL
    // for a date, whereas the empty package quantity of the log book case is stored as 0. The last
    // member defaults to null, so a case that needs no preparation leaves it out.
    const struct {
        const char* name;
        QVariantList args;
        const char* select;
        Stored stored;
        const char* before = nullptr; // a statement the routine needs first
    } cases[] = {
        {"Clinical_Area..CLSaveAngiogram",
         angiogram(QStringLiteral("03/14/2026"), QTime(9, 15), QStringLiteral("10:30 AM"), QStringLiteral(""),
                   QStringLiteral("03/14/2026 03:09:26 PM")),
         angiogramRow,
         {{"DatePerformed", QDateTime(afternoon.date(), QTime(0, 0))},
          {"TimeStarted", QDateTime(timesOfDay, QTime(9, 15))},
          {"TimeEnded", QDateTime(timesOfDay, QTime(10, 30))},
          {"ResultDate", QVariant()},
          {"OutOfCCL", afternoon}}},
        {"Clinical_Area..CLSaveAngiogram",
         angiogram(afternoon.date(), afternoon, QStringLiteral("14:45:30"), QStringLiteral("2026-03-14 15:09:26"), QStringLiteral(" ")),
         angiogramRow,
         {{"DatePerformed", QDateTime(afternoon.date(), QTime(0, 0))},
          {"TimeStarted", afternoon},
          {"TimeEnded", QDateTime(timesOfDay, QTime(14, 45, 30))},
          {"ResultDate", afternoon},
          {"OutOfCCL", QVariant()}}},
        {"LABORATORY..Lab_SaveRequestForm", labForm(QStringLiteral("03/14/2026 03:09:26 PM")), labFormRow, {{"RequestDate", afternoon}}},
        {"LABORATORY..Lab_SaveRequestForm", labForm(QStringLiteral("3/14/2026 3:09 PM")), labFormRow,
         {{"RequestDate", QDateTime(afternoon.date(), QTime(15, 9))}}},
        {"LABORATORY..Lab_SaveRequestForm", labForm(QStringLiteral("")), labFormRow, {{"RequestDate", QVariant()}}},
        {"Schedule..SaveCLScheduleRequest", schedule(QStringLiteral("03/14/2026"), QStringLiteral("10:30 AM")), scheduleRow,
         {{"ScheduleDate", QDateTime(afternoon.date(), QTime(0, 0))}, {"StartTime", QStringLiteral("10:30:00")}}},
        {"Schedule..SaveCLScheduleRequest", schedule(QStringLiteral(""), QTime(7, 5)), scheduleRow,
         {{"ScheduleDate", QVariant()}, {"StartTime", QStringLiteral("07:05:00")}}},
        {"Schedule..SaveCLScheduleRequest", schedule(afternoon, afternoon), scheduleRow,
         {{"ScheduleDate", afternoon}, {"StartTime", QStringLiteral("15:09:26")}}},
        {"BILLING..spCash_SaveCMAdvise",
         {"IT94", "CM94", "OR94", "NAME94", "RV94", "1,234.50", "2", "2,469.00", "US94"},
         "SELECT UnitPrice, Quantity, Amount FROM BILLING..tbCashCMAdvise WHERE CMAdviseNum = 'CM94'",
         {{"UnitPrice", 1234.5}, {"Quantity", 2.0}, {"Amount", 2469.0}},
         "INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, RevenueID, ItemID, Quantity, Amount, Status, ORNumber) "
         "VALUES ('AS94', 'CASH', 'ID94', 'RV94', 'IT94', 2, 2469, 'PAID', 'OR94')"},
        // a number sent as a number is stored as it came, as the routine's C++ name stores it
        {"BILLING..spCash_SaveCMAdvise",
         QVariantList{"IT94", "CM94", "OR94", "NAME94", "RV94", 0.1 + 0.2, 1, 0.3, "US94"},
         "SELECT UnitPrice FROM BILLING..tbCashCMAdvise WHERE CMAdviseNum = 'CM94'",
         {{"UnitPrice", 0.1 + 0.2}},
         "INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, RevenueID, ItemID, Quantity, Amount, Status, ORNumber) "
         "VALUES ('AS94', 'CASH', 'ID94', 'RV94', 'IT94', 1, 0.3, 'PAID', 'OR94')"},
        {"CLINICAL_AREA..SaveToCathLabLogBook",
         {"ID95", "SL95", "UNUSED", "IT95", "1,234.50", "10.00", "03/14/2026 03:09:26 PM", "RV95", "US95", "LC95", "0", "R", "S", "PK95",
          "0", ""},
         "SELECT Quantity, TransDate, PackageQty FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = 'SL95'",
         {{"Quantity", 1234.5}, {"TransDate", afternoon}, {"PackageQty", 0.0}}},
    };
    // Several cases carry the same routine name, so the failure message also gives the place in
    // the table, counted from 0.
    int at = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.name) + ", case " + std::to_string(at++));
        TransactionGuard tx(conn()); // undone after the case
        // Runs inside the case's own transaction and is undone with it, which lets both cash
        // advice cases insert the assessment AS94.
        if (k.before) conn().execute(QString::fromLatin1(k.before));
        conn().call(QString::fromLatin1(k.name), k.args);
        const Recordset rs = conn().query(QString::fromLatin1(k.select));
        ASSERT_EQ(rs.recordCount(), 1);
        for (const auto& [column, expected] : k.stored) {
            SCOPED_TRACE(column);
            const QString field = QString::fromLatin1(column);
            // The invalid variant has to be tested first. In the last branch it would turn into an
            // empty text, and a column holding an empty text would then pass for NULL.
            if (!expected.isValid()) EXPECT_TRUE(rs.isNull(field)) << rs.text(field).toStdString();
            else if (expected.typeId() == QMetaType::QDateTime) EXPECT_EQ(rs.toDateTime(field), expected.toDateTime());
            else if (expected.typeId() == QMetaType::Double) EXPECT_EQ(rs.toDouble(field), expected.toDouble());
            else EXPECT_EQ(rs.text(field).trimmed(), expected.toString());
        }
    }
    // a date no reader knows is refused, nothing written
    for (const QVariant& notADate : {QVariant(QStringLiteral("next week")), QVariant(QStringLiteral("14/03/2026")), QVariant(42)}) {
        // The three values fail for different reasons: words, a text whose month would be 14, and
        // a plain number. The second shows that a day-first date isn't quietly turned round, the
        // third that a number isn't counted as days or seconds from some start.
        SCOPED_TRACE(notADate.toString().toStdString());
        TransactionGuard tx(conn()); // undone, whatever the call wrote
        // EXPECT rather than ASSERT, so the count below is still checked when the call doesn't
        // throw, and both halves of the rule are reported.
        EXPECT_THROW(conn().call(QStringLiteral("LABORATORY..Lab_SaveRequestForm"), labForm(notADate)), DbError);
        // The replacement turns the select of the row into SELECT COUNT(*) with the same table and
        // session. RequestDate occurs only once in that text, so nothing else in the statement
        // changes.
        EXPECT_EQ(count(QString::fromLatin1(labFormRow).replace(QStringLiteral("RequestDate"), QStringLiteral("COUNT(*)"))), 0);
    }
}

} // namespace
