// A patient whose header could not be read is acted on by nothing: the lists' hand-off does not
// hand it over (the workspace showed the two numbers alone, every action on, and the charging entry
// took a line on it), and after a reload that failed each action says so and opens nothing.
#include "EntryWindowsFixture.h"

#include "support/OneRowRule.h"
#include "support/TableOutOfReach.h"

#include "components/patient_search/PatientHeaderRecords.h"
#include "hospital/StayTables.h"
#include "platform/db/OneRowRead.h"
#include "platform/ui/ListGrid.h"
#include "workspace/WorkspaceData.h"

#include <QPointer>
#include <optional>
#include <utility>

namespace {
const QString kVisit = QStringLiteral("900106B"); // LACSON's visit
const QString kStay = QStringLiteral("2026000006");
const QString kFirst = QStringLiteral("2026000030"); // the patient the workspace shows before
} // namespace

class PatientNotRead : public EntryWindowsTest {
protected:
    // The patient opened from the list afresh, as the user opens him: handed over with nothing said,
    // the workspace showing his read header (nullptr, the test failed, where not).
    frmFinal* handedOver(const QString& id)
    {
        closeWindows();
        UiScript::reset();
        WorkspaceHandOff::OpenFromList(hospNumOf(id), id);
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
        frmFinal* w = frmFinal::existing();
        if (w && w->PatientRead && w->Patient.IDNum == id) return w;
        ADD_FAILURE() << id.toStdString() << " not handed over";
        return nullptr;
    }
};

TEST_F(PatientNotRead, APatientWhoseHeaderCannotBeReadIsNotHandedOver)
{
    const struct {
        QString id;
        const char* table; // the table of its header's read
    } cases[] = {{kVisit, "PATIENT_DATA..tbOutPatientHistory"}, {kStay, "PATIENT_DATA..tbPatientHistory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        closeWindows();
        WorkspaceHandOff::OpenFromList(hospNumOf(kFirst), kFirst);
        QPointer<frmFinal> w = frmFinal::existing();
        ASSERT_TRUE(w && w->isVisible());
        ASSERT_TRUE(w->PatientRead);
        std::optional<TableOutOfReach> away;
        away.emplace(conn(), QString::fromLatin1(c.table));
        UiScript::reset();
        // the record is read once: a held one was waited for again by the precautions' read
        const bool precautionsShown = std::exchange(Session.NursingSettings.ShowPrecautions, true);
        const QString table = QString::fromLatin1(c.table).section(QLatin1Char('.'), -1).toLower();
        int reads = 0;
        conn().setStatementObserver([&](const QString& sql, const QVariantList&) { reads += sql.toLower().contains(table) ? 1 : 0; });
        WorkspaceHandOff::OpenFromList(hospNumOf(c.id), c.id);
        conn().setStatementObserver({});
        Session.NursingSettings.ShowPrecautions = precautionsShown;
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(" | ").toStdString();
        // the workspace holds nobody: closed, the user on the list
        EXPECT_TRUE(!w || !w->isVisible());
        EXPECT_EQ(frmCharge::existing(), nullptr);

        away.reset();
        UiScript::reset();
        throughWorkspace(ChargingEntry)(c.id);
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
        frmFinal* again = frmFinal::existing();
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->PatientRead);
        EXPECT_FALSE(again->txtPatient->text().isEmpty());
        ASSERT_NE(frmCharge::existing(), nullptr);
        EXPECT_EQ(frmCharge::existing()->Patient.IDNum, c.id);
    }
}

// Another program's second row of a record the header reads (stored before the rule of one row per
// key): the hand-off tells which table holds the key twice and hands the patient over to nothing, as
// for a header that could not be read, where the header showed whichever row came first.
TEST_F(PatientNotRead, APatientWhoseHeaderTwoRowsHoldIsToldAndNotHandedOver)
{
    const struct {
        QString id;
        const char *schema, *index, *insert, *words, *undo;
    } cases[] = {
        {kStay, "patient_data", "ux_tbPatient_OneRow", "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES ('2026000006 ', 'T9003', GETDATE())",
         "The database holds 2 rows for 2026000006 in PATIENT_DATA..tbPatient", "DELETE FROM PATIENT_DATA..tbPatient WHERE (IDNum) = '2026000006 '"},
        {kStay, "patient_data", "ux_tbPatientHistory_OneRow",
         "INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ChiefComplaint) VALUES ('2026000006 ', 'ANOTHER PROGRAM''S')",
         "The database holds 2 rows for 2026000006 in PATIENT_DATA..tbPatientHistory",
         "DELETE FROM PATIENT_DATA..tbPatientHistory WHERE (IDNum) = '2026000006 '"},
        {kStay, "patient_data", "ux_tbMaster_OneRow",
         "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) SELECT LOWER(HospNum) || ' ', 'OTHER', 'PERSON' "
         "FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026000006'",
         "in PATIENT_DATA..tbMaster", "DELETE FROM PATIENT_DATA..tbMaster WHERE LastName = 'OTHER' AND FirstName = 'PERSON'"},
        {kVisit, "patient_data", "ux_tbOutPatientHistory_OneRow",
         "INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, ChiefComplaint) VALUES ('900106b ', 'ANOTHER PROGRAM''S')",
         "The database holds 2 rows for 900106B in PATIENT_DATA..tbOutPatientHistory",
         "DELETE FROM PATIENT_DATA..tbOutPatientHistory WHERE (IDNum) = '900106b '"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        closeWindows();
        WorkspaceHandOff::OpenFromList(hospNumOf(kFirst), kFirst);
        QPointer<frmFinal> w = frmFinal::existing();
        ASSERT_TRUE(w && w->PatientRead);
        LoseOneRowRule(conn(), QString::fromLatin1(c.schema), QString::fromLatin1(c.index));
        conn().execute(QString::fromLatin1(c.insert));
        UiScript::reset();
        WorkspaceHandOff::OpenFromList(hospNumOf(c.id), c.id);
        const QString texts = UiScript::texts().join(QStringLiteral(" | "));
        EXPECT_EQ(UiScript::shown().size(), 1) << texts.toStdString();
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.words))) << texts.toStdString();
        // the workspace holds nobody: closed, the user on the list
        EXPECT_TRUE(!w || !w->isVisible());
        EXPECT_EQ(frmCharge::existing(), nullptr);
        conn().execute(QString::fromLatin1(c.undo));
    }
}

// Another program moved the admission to another person after the list was read (or wrote the
// department's case under another): the hand-off tells both numbers and hands the patient over to
// nothing, where the header showed the other person's name beside the number chosen and the
// charging entry took lines under it. The same number spelt otherwise is the same person.
TEST_F(PatientNotRead, AnAdmissionKeptUnderAnotherPersonIsToldAndNotHandedOver)
{
    const QString chosen = hospNumOf(kStay), other = hospNumOf(kFirst);
    ASSERT_NE(chosen, other);
    closeWindows();
    WorkspaceHandOff::OpenFromList(other, kFirst);
    QPointer<frmFinal> w = frmFinal::existing();
    ASSERT_TRUE(w && w->PatientRead);
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET HospNum = ? WHERE IDNum = ?"), {other, kStay});
    UiScript::reset();
    WorkspaceHandOff::OpenFromList(chosen, kStay);
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_EQ(UiScript::shown().size(), 1) << texts.toStdString();
    EXPECT_TRUE(texts.startsWith(QStringLiteral("Admission %1 is kept under hospital number %2 (").arg(kStay, other))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("), not under %1 as it was chosen: another program changed the admission or the department's "
                                              "case. Nothing of the admission is shown.").arg(chosen)))
        << texts.toStdString();
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(frmCharge::existing(), nullptr);

    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET HospNum = ? WHERE IDNum = ?"), {QLatin1Char(' ') + chosen.toLower(), kStay});
    closeWindows();
    UiScript::reset();
    WorkspaceHandOff::OpenFromList(chosen, kStay);
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
    frmFinal* again = frmFinal::existing();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->PatientRead);
    EXPECT_EQ(again->Patient.IDNum, kStay);
}

// Another program's second row of the attending doctor's code (the rule of one row per code lost): a
// name of the catalogue, not the patient's record, so the header is read and shows the doctor marked
// as held by two rows, neither row's name as the only one, and the patient is handed over. The same
// for a visit's doctors, where the visit's header showed the first row's name as the only one.
TEST_F(PatientNotRead, ADoctorTwoRowsHoldIsShownMarkedInTheHeader)
{
    const QString doctor = DbValue::text(conn().scalar("SELECT TRIM(AttendingDr1) FROM PATIENT_DATA..tbPatient WHERE IDNum = ?", {kStay}));
    ASSERT_FALSE(doctor.isEmpty());
    // the visit's own doctor, who attends it without a second one on file
    conn().execute("UPDATE PATIENT_DATA..TBOUTPATIENT SET DoctorID1 = ? WHERE IDNum = ?", {doctor, kVisit});
    conn().execute("UPDATE PATIENT_DATA..tbPatientAdmInfo SET AttendingDr2 = NULL WHERE IDNum = ?", {kVisit});
    LoseOneRowRule(conn(), "build_file", "ux_tbCoDoctor_OneRow");
    conn().execute("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, Status) VALUES (LOWER(?) || ' ', 'OTHER', 'DOCTOR', 'A')",
                   {doctor});
    for (const QString& id : {kStay, kVisit}) {
        SCOPED_TRACE(id.toStdString());
        frmFinal* w = handedOver(id);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Patient.AttendingDoctor.endsWith(" (2 rows)")) << w->Patient.AttendingDoctor.toStdString();
        if (id == kVisit) EXPECT_TRUE(w->Patient.AdmittingDoctor.endsWith(" (2 rows)")) << w->Patient.AdmittingDoctor.toStdString();
    }
}

// Another program's second row of a nationality code (its rule lost): a catalogue's name, not the
// patient's record, so the visit's header is read and the nationality shows marked as held by two
// rows; the hand-off refused the visit, naming the master record, whose one row was right.
TEST_F(PatientNotRead, ANationalityTwoRowsHoldIsShownMarkedNeverTheVisitRefused)
{
    const QString hospNum = hospNumOf(kVisit);
    conn().execute("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'FIL' WHERE HospNum = ?", {hospNum});
    conn().execute("UPDATE PATIENT_DATA..tbMaster2 SET NationalityID = NULL WHERE HospNum = ?", {hospNum});
    LoseOneRowRule(conn(), "build_file", "ux_tbCoNationality_OneRow");
    conn().execute("INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, isInternational) VALUES ('fil ', 'FILIPINO', 'N')");
    frmFinal* w = handedOver(kVisit);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Patient.Address.isEmpty());
    EXPECT_EQ(WorkspaceData::ReadPersonalInfo(conn(), hospNum).nationality, "FILIPINO (2 rows)");
}

// An address book another program keeps without its key, holding the patient's zip code twice: a
// catalogue's name, so the header is read and its address shows the town and province marked as
// held by two rows; the hand-off refused the stay and the visit, naming the patient's records.
TEST_F(PatientNotRead, AZipCodeTwoRowsOfTheAddressBookHoldIsShownMarked)
{
    LoseTableKey(conn(), "BUILD_FILE..tbCoAddress");
    conn().execute("DELETE FROM BUILD_FILE..tbCoAddress WHERE ZipCode = '4027'");
    conn().execute("INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES ('4027', 'CALAMBA', 'LAGUNA'), "
                   "('4027', 'CALAMBA CITY', 'LAGUNA')");
    for (const QString& id : {kStay, kVisit}) {
        SCOPED_TRACE(id.toStdString());
        const QString hospNum = hospNumOf(id);
        conn().execute("UPDATE PATIENT_DATA..tbMaster SET ZipCode = '4027', City = 'OWN CITY', Province = 'OWN PROVINCE' WHERE HospNum = ?",
                       {hospNum});
        frmFinal* w = handedOver(id);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Patient.Address.endsWith(", CALAMBA (2 rows), LAGUNA (2 rows)")) << w->Patient.Address.toStdString();
    }
    // a zip code the book holds once reads its town alone; one it does not know, the master's own words
    const QString hospNum = hospNumOf(kStay);
    conn().execute("UPDATE PATIENT_DATA..tbMaster SET ZipCode = (SELECT MIN(ZipCode) FROM BUILD_FILE..tbCoAddress WHERE ZipCode <> '4027') "
                   "WHERE HospNum = ?",
                   {hospNum});
    const Recordset once = conn().query("SELECT Town, Province FROM BUILD_FILE..tbCoAddress WHERE ZipCode = "
                                        "(SELECT ZipCode FROM PATIENT_DATA..tbMaster WHERE HospNum = ?)",
                                        {hospNum});
    ASSERT_EQ(once.recordCount(), 1);
    HeaderMaster m;
    ASSERT_TRUE(PatientHeaderRecords::LoadPatientMaster(conn(), hospNum, m));
    EXPECT_TRUE(m.CompleteAddress.endsWith(", " + once.text("Town") + ", " + once.text("Province"))) << m.CompleteAddress.toStdString();
    conn().execute("UPDATE PATIENT_DATA..tbMaster SET ZipCode = '0000' WHERE HospNum = ?", {hospNum});
    ASSERT_TRUE(PatientHeaderRecords::LoadPatientMaster(conn(), hospNum, m));
    EXPECT_TRUE(m.CompleteAddress.endsWith(", OWN CITY, OWN PROVINCE")) << m.CompleteAddress.toStdString();
}

// A read that gave two rows through a record none of its listed tables is (a catalogue joined) names
// none of them: IT was sent to the stay's rows, which were right.
TEST_F(PatientNotRead, ARefusalOfTwoRowsNoListedRecordHoldsNamesNoneOfThem)
{
    const Recordset two = conn().query("SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ? UNION ALL "
                                       "SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?",
                                       {kStay, kStay});
    ASSERT_EQ(two.recordCount(), 2);
    try {
        OneRowRead::refuseJoinedTwins(conn(), two, {{StayTables::InPatient().stay, {kStay}}, {"PATIENT_DATA..tbMaster", {hospNumOf(kStay)}}});
        ADD_FAILURE() << "no refusal";
    } catch (const RowsOfOneKey& e) {
        const QString words = e.description();
        EXPECT_TRUE(words.contains(kStay)) << words.toStdString();
        EXPECT_FALSE(words.contains("tbPatient") || words.contains("tbMaster")) << words.toStdString();
    }
}

// F5 while the visit's record is held: the header is emptied, and the charging entry, the orders'
// Save and the function keys say the record could not be read and open nothing, until F5 reads it.
TEST_F(PatientNotRead, AfterAReloadThatFailedNothingActsOnThePatient)
{
    WorkspaceHandOff::OpenFromList(hospNumOf(kVisit), kVisit);
    frmFinal* w = frmFinal::existing();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->PatientRead);
    const QString refusal = QStringLiteral("The record of patient %1 could not be read, so nothing is done for the patient. Press F5 to "
                                           "read it again.")
                                .arg(kVisit);
    {
        TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..tbOutPatientHistory"));
        UiScript::reset();
        w->Timer1_Timer();
        EXPECT_EQ(UiScript::shown().size(), 1);
        EXPECT_FALSE(w->PatientRead);
        EXPECT_TRUE(w->txtPatient->text().isEmpty());
        for (const auto& act : std::initializer_list<std::function<void()>>{[w] { w->cmdNextPatient_Click(ChargingEntry); },
                                                                           [w] { w->Form_KeyDown(117); }, // F6
                                                                           [w] { w->cmdSave_Click(); }}) {
            UiScript::reset();
            act();
            EXPECT_EQ(UiScript::texts(), QStringList{refusal});
        }
        EXPECT_EQ(frmCharge::existing(), nullptr);
    }
    UiScript::reset();
    w->Timer1_Timer();
    EXPECT_TRUE(w->PatientRead);
    w->cmdNextPatient_Click(ChargingEntry);
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
    ASSERT_NE(frmCharge::existing(), nullptr);
}

// The request status's lists not read for the patient handed over: each says so and shows no line
// of the patient before (they were emptied without a word), and the caption under the notice is no
// longer the patient before's package.
TEST_F(PatientNotRead, RequestListsNotReadSaySoUnderTheNewPatientsCaption)
{
    conn().execute("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {kFirst});
    conn().execute("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageID) SELECT ?, PackageID FROM BUILD_FILE..tbCoAdmPackage "
                   "ORDER BY PackageID LIMIT 1",
                   {kFirst});
    WorkspaceHandOff::OpenFromList(hospNumOf(kFirst), kFirst);
    frmFinal* w = frmFinal::existing();
    ASSERT_NE(w, nullptr);
    const QString before = w->windowTitle();
    ASSERT_TRUE(before.startsWith(QStringLiteral("Package Type : "))) << before.toStdString();
    // each caption set, with the notices shown by then
    QList<QPair<QString, qsizetype>> titles;
    QObject::connect(w, &QWidget::windowTitleChanged, w, [&titles](const QString& t) { titles.append({t, UiScript::shown().size()}); });
    TableOutOfReach away(conn(), QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE"));
    UiScript::reset();
    WorkspaceHandOff::OpenFromList(hospNumOf(kStay), kStay);
    ASSERT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(" | ").toStdString();
    QString underNotice = before;
    for (const auto& [title, shown] : titles)
        if (shown == 0) underNotice = title;
    EXPECT_NE(underNotice, before);
    EXPECT_EQ(w->Patient.IDNum, kStay);
    for (ListGrid* list : w->mshflexProcessed) {
        EXPECT_EQ(list->TextMatrix(1, 1), QStringLiteral("The list could not be read")) << list->objectName().toStdString();
        EXPECT_FALSE(on(list));
        EXPECT_EQ(list->Rows(), 2);
    }
    // the reads sent ahead with the failed one are the connection's to let go, at its next statement,
    // before the table is put back on the side (PostgreSQL)
    conn().scalar(QStringLiteral("SELECT 1"));
}
