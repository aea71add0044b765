// Every box whose text is stored holds no more than its column: one table of the windows' boxes
// and the columns their saves write, checked against the schema and the database it made.
#include "support/TestDatabase.h"

#include "exam_requests/RequestEntryRow.h"
#include "exam_requests/frmRequest.h"
#include "hospital/Schema.h"
#include "ordering/frmRemarks.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/TextLimit.h"
#include "procedure_report/frmAngiogram.h"
#include "registration/frmCathlabSched.h"
#include "registration/frmHBPS.h"
#include "shared/patient/PatientContext.h"
#include "registration/frmRegistration.h"
#include "returns/frmReturn.h"
#include "shared/text/TypedNumbers.h"
#include "workspace/frmFinal.h"
#include "workspace/frmPostDiet.h"
#include "workspace/frmPrecautions.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

// The width the database gives a text column: the catalogue's on PostgreSQL, the declared type
// on SQLite (which keeps it but does not enforce it).
int databaseWidth(Connection& c, const QString& houseTable, const QString& column)
{
    // Both lookups below compare lower-case names, so the engine's own name for the house table is
    // lowered here and the column name at each call. Without that, a table written
    // TBNURSECOMMUNICATIONFILE in the rows below would not match a catalogue entry held in lower
    // case.
    const QString name = Dialect::tableName(c.engine(), houseTable).toLower();
    // PostgreSQL keeps schema and table in separate catalogue columns, so the name is split at its
    // first dot: the part before it is the schema, everything after it the table.
    if (c.engine() == Engine::PostgreSQL)
        return DbValue::toLong(c.scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                                       "WHERE table_schema = ? AND table_name = ? AND column_name = ?"),
                                        {name.section(QLatin1Char('.'), 0, 0), name.section(QLatin1Char('.'), 1), column.toLower()}));
    // SQLite has no width in its catalogue, only the type text as the CREATE statement declared
    // it, so that text is fetched and the number read out of it. The column name is lowered on
    // both sides because SQLite keeps the case it was declared in.
    const QString type =
        c.scalar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE lower(name) = ?"), {name, column.toLower()}).toString();
    // Matches only a single number standing alone between parentheses: VARCHAR(50) gives 50, while
    // NUMERIC(12,2) does not match because of its comma. Being static, the pattern is built once
    // and not for each row checked.
    static const QRegularExpression width(QStringLiteral(R"(\((\d+)\))"));
    // With no match the captured text is empty and toInt gives 0, so a column declared without a
    // width comes back as 0 and differs from any positive width the schema reader reports.
    return width.match(type).captured(1).toInt();
}

class BoxWidthTest : public DbTest {};

// Works in two passes, first the single boxes and then the typed columns of the entry grids. In
// both, the limit read from the live widget must be above zero and no greater than the column's
// width; a limit tighter than the column passes. The checks are EXPECTs, so one bad row does not
// hide the rows after it.
TEST_F(BoxWidthTest, EveryStoredBoxHoldsAtMostItsColumn)
{
    // The windows taken through instance() are held by plain pointers and deleted by hand at the
    // end of the test; the four declared as locals go out with the scope.
    auto* angiogram = frmAngiogram::instance();
    auto* workspace = frmFinal::instance();
    auto* registration = frmRegistration::instance();
    auto* remarks = frmRemarks::instance();
    // The braces matter: with round brackets this line would declare a function taking a function,
    // not a window built on an empty PatientContext.
    frmPrecautions precautions{PatientContext()};
    frmCathlabSched schedule;
    frmHBPS dischargeOrder{PatientContext()};
    frmPostDiet diet{PatientContext()};

    // One stored text: the widget it is typed in and one column it is saved to. The first two
    // fields only name the row in a failure's trace. The widget is a plain QObject pointer so that
    // boxes of different classes can share the table.
    struct Box {
        const char* window;
        const char* box;
        QObject* widget;
        const char* table;
        const char* column;
    };
    // A box saved to several columns has a row for each, so its limit must fit the narrowest: with
    // columns of 10 and 20, a limit of 15 would pass one row and fail the other. txtWeight has
    // three such rows. Two boxes may also share a column, as txtOperation1 and txtProcedureConfirm
    // do. Nothing here discovers boxes by itself, so a newly stored box is checked only once it
    // has its row.
    const Box boxes[] = {
        {"frmAngiogram", "txtCaseNo", angiogram->txtCaseNo, "CLINICAL_AREA..tbCL_Angiogram", "CaseNo"},
        {"frmAngiogram", "txtDoctorID", angiogram->txtDoctorID, "CLINICAL_AREA..tbCL_Angiogram", "ReferringID"},
        {"frmAngiogram", "txtInterventionistID", angiogram->txtInterventionistID, "CLINICAL_AREA..tbCL_Angiogram", "InterventionistID"},
        {"frmAngiogram", "txtAnesID", angiogram->txtAnesID, "CLINICAL_AREA..tbCL_Angiogram", "AnesID"},
        {"frmAngiogram", "txtRadTechID", angiogram->txtRadTechID, "CLINICAL_AREA..tbCL_Angiogram", "RadTechID"},
        {"frmAngiogram", "txtScrubID", angiogram->txtScrubID, "CLINICAL_AREA..tbCL_Angiogram", "ScrubID"},
        {"frmAngiogram", "txtCircID", angiogram->txtCircID, "CLINICAL_AREA..tbCL_Angiogram", "CircID"},
        {"frmAngiogram", "txtPhysioID", angiogram->txtPhysioID, "CLINICAL_AREA..tbCL_Angiogram", "PhysioID"},
        {"frmAngiogram", "txtRVSCode", angiogram->txtRVSCode, "CLINICAL_AREA..tbCL_Angiogram", "RVSCode"},
        {"frmAngiogram", "txtRVSCode2", angiogram->txtRVSCode2, "CLINICAL_AREA..tbCL_Angiogram", "RVSCode2"},
        {"frmAngiogram", "txtRVSCode3", angiogram->txtRVSCode3, "CLINICAL_AREA..tbCL_Angiogram", "RVSCode3"},
        {"frmAngiogram", "txtWeight", angiogram->txtWeight, "CLINICAL_AREA..tbCL_Angiogram", "Weight"},
        {"frmAngiogram", "txtWeight", angiogram->txtWeight, "PATIENT_DATA..tbPatientHistory", "Weight"},
        {"frmAngiogram", "txtWeight", angiogram->txtWeight, "PATIENT_DATA..tbOutPatientHistory", "Weight"},
        {"frmFinal", "txtBloodPressure0", workspace->txtBloodPressure[0], "STATION..tbNurseVitalSigns", "BloodPressure"},
        {"frmFinal", "txtTemperature", workspace->txtTemperature, "STATION..tbNurseVitalSigns", "Temperature"},
        {"frmFinal", "txtRespiratoryrate", workspace->txtRespiratoryrate, "STATION..tbNurseVitalSigns", "RespiratoryRate"},
        {"frmFinal", "txtPulserate", workspace->txtPulserate, "STATION..tbNurseVitalSigns", "PulseRate"},
        {"frmPrecautions", "txtPrecautions", precautions.txtPrecautions, "PATIENT_DATA..tbPatientHistory", "Precautions"},
        {"frmPrecautions", "txtPrecautions", precautions.txtPrecautions, "PATIENT_DATA..tbOutPatientHistory", "Precautions"},
        {"frmFinal", "txtScheduleRemarks", workspace->txtScheduleRemarks, "SCHEDULE..tbORRequest", "Remarks"},
        {"frmPostDiet", "txtRemarks", diet.txtRemarks, "PATIENT_DATA..tbPatient2", "DietRemarks"},
        {"frmHBPS", "txtOperation", dischargeOrder.txtOperation, "STATION..TBNURSEDISCHARGENOTICE", "Procedures"},
        {"frmHBPS", "txtMedDiagnosis", dischargeOrder.txtMedDiagnosis, "STATION..TBNURSEDISCHARGENOTICE", "FinalDiagnosis"},
        {"frmHBPS", "txtMedicalFees", dischargeOrder.txtMedicalFees, "STATION..TBNURSEDISCHARGENOTICE", "MedicalFees"},
        {"frmHBPS", "txtRemarks", dischargeOrder.txtRemarks, "STATION..TBNURSEDISCHARGENOTICE", "Remarks"},
        {"frmRemarks", "txtRemarks", remarks->txtRemarks, "STATION..TBNURSECOMMUNICATIONFILE", "Remarks"},
        {"frmRemarks", "txtReason", remarks->txtReason, "STATION..TBNURSECOMMUNICATIONFILE", "ReasonOfProcedure"},
        {"frmCathlabSched", "txtOperation1", schedule.txtOperation1, "SCHEDULE..TBCLSCHEDULE", "ProcedureName"},
        {"frmCathlabSched", "txtRemarks", schedule.txtRemarks, "SCHEDULE..TBCLSCHEDULE", "Remarks"},
        {"frmCathlabSched", "txtProcedureConfirm", schedule.txtProcedureConfirm, "SCHEDULE..TBCLSCHEDULE", "ProcedureName"},
        {"frmCathlabSched", "txtRemarksConfirm", schedule.txtRemarksConfirm, "SCHEDULE..TBCLSCHEDULE", "Remarks"},
        {"frmRegistration", "txtLastName", registration->txtLastName, "PATIENT_DATA..tbMaster", "LastName"},
        {"frmRegistration", "txtFirstName", registration->txtFirstName, "PATIENT_DATA..tbMaster", "FirstName"},
        {"frmRegistration", "txtMiddleName", registration->txtMiddleName, "PATIENT_DATA..tbMaster", "MiddleName"},
        {"frmRegistration", "txtHouseStreet", registration->txtHouseStreet, "PATIENT_DATA..tbMaster", "HouseStreet"},
        {"frmRegistration", "txtBarangay", registration->txtBarangay, "PATIENT_DATA..tbMaster", "Barangay"},
        {"frmRegistration", "txtZipCode", registration->txtZipCode, "PATIENT_DATA..tbMaster", "ZipCode"},
        {"frmRegistration", "txtOccupation", registration->txtOccupation, "PATIENT_DATA..tbMaster", "Occupation"},
        {"frmRegistration", "txtEmail", registration->txtEmail, "PATIENT_DATA..tbMaster", "Email"},
        {"frmRegistration", "txtMobile", registration->txtMobile, "PATIENT_DATA..tbMaster", "CellNum"},
        {"frmRegistration", "txtTelNum", registration->txtTelNum, "PATIENT_DATA..tbMaster", "TelNum"},
        {"frmRegistration", "txtBirthPlace", registration->txtBirthPlace, "PATIENT_DATA..tbMaster2", "BirthPlace"},
        {"frmRegistration", "txtNationalityID", registration->txtNationalityID, "PATIENT_DATA..tbMaster2", "NationalityID"},
        {"frmRegistration", "txtReligionID", registration->txtReligionID, "PATIENT_DATA..tbMaster2", "ReligionID"},
        {"frmRegistration", "txtSpouse", registration->txtSpouse, "PATIENT_DATA..tbMaster2", "Spouse"},
        {"frmRegistration", "txtSpouseEmployer", registration->txtSpouseEmployer, "PATIENT_DATA..tbMaster2", "SpouseEmpName"},
        {"frmRegistration", "txtContactName", registration->txtContactName, "PATIENT_DATA..tbMaster2", "ContactName"},
        {"frmRegistration", "txtContactRelation", registration->txtContactRelation, "PATIENT_DATA..tbMaster2", "ContactRelation"},
        {"frmRegistration", "txtContactAddress", registration->txtContactAddress, "PATIENT_DATA..tbMaster2", "ContactAddress"},
        {"frmRegistration", "txtContactContact", registration->txtContactContact, "PATIENT_DATA..tbMaster2", "ContactTelNum"},
        {"frmRegistration", "txtFather", registration->txtFather, "PATIENT_DATA..tbMaster2", "Father"},
        {"frmRegistration", "txtMother", registration->txtMother, "PATIENT_DATA..tbMaster2", "Mother"},
        {"frmRegistration", "txtChiefComplain", registration->txtChiefComplain, "PATIENT_DATA..tbPatientHistory", "ChiefComplaint"},
        {"frmRegistration", "txtDoctorID", registration->txtDoctorID, "CLINICAL_AREA..tbCLPatient", "DoctorID"},
    };
    for (const Box& b : boxes) {
        // The checks below name neither box nor column, so the trace does, as in
        // "frmFinal.txtPulserate -> STATION..tbNurseVitalSigns.PulseRate".
        SCOPED_TRACE(std::string(b.window) + "." + b.box + " -> " + b.table + "." + b.column);
        const QString table = QString::fromLatin1(b.table), column = QString::fromLatin1(b.column);
        // A row naming an unknown column, or one that holds no text, makes this throw DbError,
        // which ends the test at that row instead of passing unnoticed.
        const int width = HospitalSchema::textWidth(table, column);
        // The limit is measured against the schema reader's width, so that width is first held
        // against the table actually created; otherwise a misread schema could approve a limit the
        // database refuses.
        EXPECT_EQ(databaseWidth(conn(), table, column), width) << "the schema reader and the database disagree";
        const int limit = MaxLengthOf(b.widget);
        // Needed beside the next check, because a limit of zero or less would satisfy "at most the
        // width" without bounding anything useful.
        EXPECT_GT(limit, 0);
        // Equal is allowed: for a column of 50, a limit of 50 passes and 51 fails. One character
        // too many would be an error on save in PostgreSQL, while SQLite would store it whole.
        EXPECT_LE(limit, width);
    }
    // the entry grids' typed text columns
    frmReturn returns;
    auto* request = frmRequest::instance();
    // The same idea for a grid, where the limit belongs to a column of the grid and not to a
    // widget, so a row carries the grid and the column's index.
    struct Column {
        const char* window;
        EntryGrid* grid;
        int col;
        const char* table;
        const char* column;
    };
    const Column columns[] = {
        {"frmReturn", returns.flexMSEntry, frmReturn::Remarks, "STATION..TBNURSECOMMUNICATIONFILE", "Remarks"},
        {"frmRequest", request->mshflexEntry, RequestEntryRow::Remarks, "STATION..TBNURSECOMMUNICATIONFILE", "Remarks"},
        {"frmRequest", request->mshflexEntry, RequestEntryRow::Code, "STATION..TBNURSECOMMUNICATIONFILE", "ItemID"},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(std::string(c.window) + " column " + std::to_string(c.col) + " -> " + c.table + "." + c.column);
        // The limit is asked of the grid by column index, so two columns of the same grid, as with
        // mshflexEntry, are checked independently.
        const int limit = c.grid->ColumnMaxLength(c.col);
        EXPECT_GT(limit, 0);
        EXPECT_LE(limit, HospitalSchema::textWidth(QString::fromLatin1(c.table), QString::fromLatin1(c.column)));
    }
    // These deletions match the five instance() calls above, and come last because the two tables
    // hold raw pointers into the windows.
    delete frmRequest::existing();
    delete frmAngiogram::existing();
    delete frmRegistration::existing();
    delete frmRemarks::existing();
    delete frmFinal::existing();
}

// Pins the schema reader the first test relies on, with exact widths for known columns and a
// DbError for each lookup it must refuse. The first lookup is written all in lower case, so names
// have to be found whatever their case.
TEST_F(BoxWidthTest, TheSchemaReaderFollowsTheLaterStatementsAndRefusesUnknownColumns)
{
    // an added column, a column of the first form, a NUMERIC's digits and decimals
    EXPECT_EQ(HospitalSchema::textWidth(QStringLiteral("station..tbnursecommunicationfile"), QStringLiteral("revokereason")), 200);
    EXPECT_EQ(HospitalSchema::textWidth(QStringLiteral("STATION..tbBillAdjustInfo"), QStringLiteral("Remarks")), 300);
    // For a NUMERIC the length is the count of all digits and the scale those after the point, so
    // 12 and 2 leave ten digits before it.
    const HospitalSchema::ColumnType quantity =
        HospitalSchema::columnType(QStringLiteral("STATION..tbBillAdjustInfo"), QStringLiteral("Quantity"));
    EXPECT_EQ(quantity.type, QStringLiteral("NUMERIC"));
    EXPECT_EQ(quantity.length, 12);
    EXPECT_EQ(quantity.scale, 2);
    // a NUMERIC's largest value is what it holds, and no more
    const NumberRange markup = ColumnRange(QStringLiteral("Mark-up"), QStringLiteral("STATION..tbCLMarkUp"), QStringLiteral("MarkUp"));
    // The two values sit on either side of the upper bound: eight digits before the point and four
    // after is the largest accepted, and the next whole number, with nine digits, is refused.
    EXPECT_TRUE(markup.accepts(QStringLiteral("99999999.9999")));
    EXPECT_FALSE(markup.accepts(QStringLiteral("100000000")));
    // Remarks is the 300-wide text column read above, so it has no numeric range to give and the
    // request is refused.
    EXPECT_THROW(ColumnRange(QStringLiteral("Remarks"), QStringLiteral("STATION..tbBillAdjustInfo"), QStringLiteral("Remarks")), DbError);
    // a dropped column is gone; a column of no text has no width
    EXPECT_THROW(HospitalSchema::columnType(QStringLiteral("PATIENT_DATA..tbPatientAdmInfo"), QStringLiteral("DietRemarks")), DbError);
    // The refusal is an exception and not a width of 0, so a caller cannot mistake a numeric
    // column or a misspelt name for a real width.
    EXPECT_THROW(HospitalSchema::textWidth(QStringLiteral("STATION..tbBillAdjustInfo"), QStringLiteral("Amount")), DbError);
    EXPECT_THROW(HospitalSchema::textWidth(QStringLiteral("STATION..tbBillAdjustInfo"), QStringLiteral("NoSuchColumn")), DbError);
}

} // namespace
