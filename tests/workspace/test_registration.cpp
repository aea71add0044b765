// The registration entry's checks and its save: the rows and numbers of a new person, a save that
// fails or is cancelled leaving nothing behind, two workstations registering at once, the edit of
// a case.
#include "support/CaseListRead.h"
#include "support/ListItems.h"
#include "support/RegistrationFixture.h"

#include "components/patient_search/clsPatientSearch.h"
#include "exam_requests/frmRequest.h"
#include "ordering/frmRemarks.h"
#include "platform/ui/ListGrid.h"
#include "patients/CaseActionsData.h"
#include "patients/frmCathPatients.h"
#include "patients/frmListERAdmission.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/MessageBox.h"
#include "registration/RegistrationData.h"
#include "registration/frmRegistration.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"
#include "support/RegistrationEntry.h"
#include "support/ServerLink.h"
#include "support/TableOutOfReach.h"
#include "support/TypeKeys.h"
#include "support/Workstations.h"
#include "workspace/frmFinal.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <vector>

namespace {

class Registration : public RegistrationTest {
protected:
    // The case of 900006 (visit 900101B) opened for its edit; the lists have moved on to an
    // admission since, and the window takes the numbers it is given.
    static frmRegistration* openCaseForEdit()
    {
        Selection.SelectedHospNum = QStringLiteral("910001");
        Selection.SelectedIDNum = QStringLiteral("2026000001");
        Selection.SelectedPatientType = QStringLiteral("I");
        frmRegistration* reg = frmRegistration::instance();
        reg->Pno = QStringLiteral("900006");
        reg->IDNo = QStringLiteral("900101B");
        reg->EditCathLabPatient = true;
        reg->CurrentlyRegistered = true;
        reg->OpenForEntry();
        reg->show();
        return reg;
    }
    // The case opened for its edit over a religion stored as RC, the rest typed (religion INC).
    frmRegistration* openReligionEdit()
    {
        conn().execute(QStringLiteral("UPDATE Patient_data..tbMaster2 SET ReligionID = 'RC' WHERE HospNum = '900006'"));
        frmRegistration* reg = openCaseForEdit();
        reg->txtZipCodeName4->setText(QStringLiteral("CALAMBA, LAGUNA"));
        completeEdit(reg);
        return reg;
    }
    // JAVIER's admission (no open case), handed to the entry as the lists hand it over, with the
    // case details filled in.
    static frmRegistration* registerJavier()
    {
        Selection.SelectedHospNum = QStringLiteral("900010");
        Selection.SelectedIDNum = QStringLiteral("2026900010");
        frmRegistration* reg = frmRegistration::instance();
        reg->Pno = Selection.SelectedHospNum;
        reg->IDNo = Selection.SelectedIDNum;
        reg->CurrentlyRegistered = true;
        reg->show();
        FillCaseDetails(reg);
        reg->txtZipCodeName4->setText(QStringLiteral("SAN ISIDRO CITY"));
        return reg;
    }
    // The entry's Save while `other` holds a write open, committed once the save waits for it: the
    // check's own refusal and nothing else, no form printed, the entry still up without a number.
    void saveRefusedOnceTheOtherCommits(Connection& other, frmRegistration* reg)
    {
        UiScript::reset();
        CommitOnceWaitedFor(other, conn(), [&] { reg->cmdSave->click(); });
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("This patient is currently registered as Cathlab patient.")});
        EXPECT_EQ(UiScript::shown().value(0).title, QStringLiteral("Message"));
        EXPECT_TRUE(ReportLog::calls().isEmpty());
        ASSERT_TRUE(frmRegistration::isLoaded());
        EXPECT_TRUE(RegistrationData::IsAuto(reg->txtCLNum->text()));
    }
    // The three saves of the entry, each opened with every box the checks ask for filled in.
    struct Mode {
        const char* what;
        std::function<frmRegistration*()> open;
    };
    std::vector<Mode> saveModes()
    {
        return {{"a new person", [this] { return newPersonEntry(); }},
                {"a patient of the lists registered as a case", [] {
                     frmRegistration* reg = frmRegistration::instance();
                     reg->Pno = QStringLiteral("900010");
                     reg->IDNo = QStringLiteral("2026900010");
                     reg->CurrentlyRegistered = true;
                     reg->OpenForEntry();
                     reg->show();
                     FillCaseDetails(reg);
                     return reg;
                 }},
                {"the edit of a case", [] {
                     frmRegistration* reg = openCaseForEdit();
                     reg->txtZipCodeName4->setText(QStringLiteral("CALAMBA, LAGUNA"));
                     completeEdit(reg);
                     return reg;
                 }}};
    }
    // The rest the checks ask for of the case.
    static void completeEdit(frmRegistration* reg)
    {
        reg->txtNationalityID->setText(QStringLiteral("FIL"));
        reg->txtNationality->setText(QStringLiteral("FILIPINO"));
        reg->txtReligionID->setText(QStringLiteral("INC"));
        reg->txtReligion->setText(QStringLiteral("IGLESIA NI CRISTO"));
        reg->txtDoctorID->setText(QStringLiteral("D002"));
        reg->txtDoctorName->setText(QStringLiteral("DR. MAGSAYSAY, ELENA REYES"));
    }
};

TEST_F(Registration, TheChecksRunInOrderAndTheFirstFailureRefusesTheSave)
{
    struct Case {
        const char* what;
        std::function<void(frmRegistration*)> spoil;
        QString text, title;
        int style;
    };
    const Case cases[] = {
        {"last name", [](frmRegistration* r) { r->txtLastName->setText(QStringLiteral("  ")); },
         QStringLiteral("Last name should not be empty."), QStringLiteral("Notification"), 80},
        {"first name", [](frmRegistration* r) { r->txtFirstName->clear(); }, QStringLiteral("First name should not be empty."),
         QStringLiteral("Notification"), 80},
        {"gender",
         [](frmRegistration* r) {
             r->optFemale->setAutoExclusive(false);
             r->optFemale->setChecked(false);
         },
         QStringLiteral("Gender is required."), QStringLiteral("Notification"), vbInformation},
        {"birth date", [](frmRegistration* r) { r->txtBirthDate->clear(); }, QStringLiteral("Please enter patient's birth date."),
         QStringLiteral("Notification"), 0},
        {"zip code", [](frmRegistration* r) { r->txtZipCodeName4->clear(); }, QStringLiteral("Zip code is required."),
         QStringLiteral("Notification"), 0},
        {"civil status", [](frmRegistration* r) { r->cboCivilStatus->setCurrentIndex(-1); }, QStringLiteral("Civil status is required."),
         QStringLiteral("Notification"), 0},
        {"nationality", [](frmRegistration* r) { r->txtNationality->clear(); }, QStringLiteral("Nationality is required."),
         QStringLiteral("Notification"), 0},
        {"religion", [](frmRegistration* r) { r->txtReligionID->clear(); }, QStringLiteral("Religion is required."),
         QStringLiteral("Notification"), 0},
        {"doctor", [](frmRegistration* r) { r->txtDoctorName->clear(); }, QStringLiteral("Attending doctor is required."),
         QStringLiteral("Notification"), 0},
        // ABELLERA still has an open case of a stay not discharged
        {"open case", [](frmRegistration* r) { r->txtHospNum->setText(QStringLiteral("900001")); },
         QStringLiteral("This patient is currently registered as Cathlab patient."), QStringLiteral("Message"), vbInformation},
    };
    const int persons = count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster"));
    for (const Case& c : cases) {
        frmRegistration* reg = newPersonEntry();
        c.spoil(reg);
        UiScript::reset();
        reg->cmdSave->click();
        ASSERT_EQ(UiScript::shown().size(), 1) << c.what;
        EXPECT_EQ(ShownBox(0).text, c.text) << c.what;
        EXPECT_EQ(ShownBox(0).title, c.title) << c.what;
        EXPECT_EQ(ShownBox(0).style, c.style) << c.what;
        EXPECT_TRUE(frmRegistration::isLoaded()) << c.what;
        delete frmRegistration::existing();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")), persons);
    EXPECT_EQ(counters(), (QStringList{"910000", "910000", "0"}));
}

// A case number another program stored padded is taken: the registration passes over it.
TEST_F(Registration, ACaseNumberStoredPaddedIsNotIssuedAgain)
{
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus, DateDischarged) "
                                  "VALUES ('1 ', '900199B', '900001', 'X', GETDATE())"));
    newPersonEntry()->cmdSave->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Successfully registered as Cathlab patient.")});
    EXPECT_EQ(text(QStringLiteral("SELECT CathLabNum FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = '910001B'")), QStringLiteral("2"));
}

TEST_F(Registration, ANewPersonGetsAllThreeNumbersAndEveryRow)
{
    frmRegistration* reg = newPersonEntry();
    reg->cmdSave->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Successfully registered as Cathlab patient.")});
    EXPECT_FALSE(frmRegistration::existing() && frmRegistration::existing()->isVisible());
    EXPECT_EQ(counters(), (QStringList{"910001", "910001", "1"}));

    EXPECT_EQ(text(QStringLiteral("SELECT LastName || '/' || FirstName || '/' || Sex || '/' || CivilStatus || '/' || HouseStreet "
                                  "|| '/' || CellNum FROM PATIENT_DATA..tbMaster WHERE HospNum = '910001'")),
              QStringLiteral("ZAMORA/LUALHATI/F/2/12 O'DONNELL ST./09191234567"));
    EXPECT_EQ(text(QStringLiteral("SELECT NationalityID || ReligionID FROM PATIENT_DATA..tbMaster2 WHERE HospNum = '910001'")),
              QStringLiteral("FILRC"));
    // The personal account is the person's own hospital number, never the placeholder.
    EXPECT_EQ(text(QStringLiteral("SELECT HospNum || '/' || AccountNum || '/' || UserID || '/' || DoctorID1 || '/' || isCathLab "
                                  "FROM PATIENT_DATA..TBOUTPATIENT WHERE IDNum = '910001B'")),
              QStringLiteral("910001/910001/CL001/D001/1"));
    EXPECT_EQ(text(QStringLiteral("SELECT ChiefComplaint FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '910001B'")),
              QStringLiteral("CHEST PAIN"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = '910001B'")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT CathLabNum || '/' || HospNum || '/' || RecordStatus || '/' || AccountNum || '/' || DoctorID "
                                  "|| '/' || PatientType FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = '910001B'")),
              QStringLiteral("1/910001/X/910001/D001/O"));
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(ReportCallAt(0).params, QVariantList{QStringLiteral("910001B")});
    EXPECT_EQ(ReportCallAt(0).caption, QStringLiteral("Print Registration Form"));
    EXPECT_TRUE(ReportCallAt(0).error.isEmpty()) << ReportCallAt(0).error.toStdString();
    EXPECT_TRUE(ReportCallAt(0).text.contains(QStringLiteral("ZAMORA, LUALHATI PEREZ")));
    EXPECT_TRUE(ReportCallAt(0).text.contains(QStringLiteral("MARRIED")));
}

TEST_F(Registration, AFailedSaveLeavesNoRowAndUsesNoNumber)
{
    frmRegistration* reg = newPersonEntry();
    {
        TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..tbOutPatientHistory"));
        reg->cmdSave->click();
    }
    // the error notice alone (AnErrorDuringTheSaveIsToldOnce)
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_TRUE(ShownBox(0).text.endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(counters(), (QStringList{"910000", "910000", "0"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE LastName = 'ZAMORA'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..TBOUTPATIENT WHERE IDNum = '910001B'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = '910001B'")), 0);
    // What was typed stays, and the next try takes the numbers the failed one gave back.
    ASSERT_TRUE(frmRegistration::isLoaded());
    EXPECT_EQ(reg->txtLastName->text(), QStringLiteral("ZAMORA"));
    EXPECT_TRUE(RegistrationData::IsAuto(reg->txtHospNum->text()));
    UiScript::reset();
    reg->cmdSave->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Successfully registered as Cathlab patient.")});
    EXPECT_EQ(counters(), (QStringList{"910001", "910001", "1"}));
}

TEST_F(Registration, CancellingTheSimilarPersonQuestionUsesNoNumber)
{
    // A person of the same names and age is on file.
    newPersonEntry()->cmdSave->click();
    const QStringList after = counters();
    frmRegistration* reg = newPersonEntry();
    UiScript::reset();
    UiScript::queueAnswer(vbNo);
    reg->cmdSave->click();
    EXPECT_EQ(UiScript::texts(),
              (QStringList{QStringLiteral("There is a registered patient(s) with the same last name, first name and age. Would you "
                                          "like to continue?"),
                           QStringLiteral("Registration Cancelled."), QStringLiteral("Registration failed.")}));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("NOTIFICATION"));
    EXPECT_EQ(counters(), after);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE LastName = 'ZAMORA'")), 1);
}

TEST_F(Registration, TwoWorkstationsRegisteringAtOnceGetDistinctNumbers)
{
    auto other = TestDatabase::openAnother();
    RegistrationData::Entry e;
    e.hospNum = e.idNum = e.caseNum = RegistrationData::kAuto;
    e.accountID = RegistrationData::kAuto;
    e.patientType = QStringLiteral("O");
    e.lastName = QStringLiteral("UNO");
    e.firstName = QStringLiteral("PRIMO");
    e.sex = QStringLiteral("M");
    e.birthDate = QDate(1970, 1, 1);
    e.civilStatus = 1;
    e.employeeCode = QStringLiteral("CL001");
    // The counters live in the hospital's database: a save on another workstation's connection
    // moves them for this one too.
    const RegistrationData::Numbers first = RegistrationData::Save(*other, e);
    e.lastName = QStringLiteral("DOS");
    const RegistrationData::Numbers second = RegistrationData::Save(conn(), e);
    EXPECT_NE(first.hospNum, second.hospNum);
    EXPECT_NE(first.idNum, second.idNum);
    EXPECT_NE(first.caseNum, second.caseNum);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE HospNum IN (?, ?)"),
                    {first.hospNum, second.hospNum}),
              2);
    // A number already on file (entered before the counter) is passed over.
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES (?, 'OLDER')"),
                   {QString::number(second.hospNum.toInt() + 1)});
    e.lastName = QStringLiteral("TRES");
    EXPECT_EQ(RegistrationData::Save(conn(), e).hospNum, QString::number(second.hospNum.toInt() + 2));
}

// Two workstations register one in-patient at the same moment. The other workstation's save is
// written and not yet committed when this one's Save/Print passes its check; this one's save waits
// for it, then finds its case: the check's own refusal and nothing else, nothing written (the
// details the other one typed stay), no form printed, the entry as typed.
TEST_F(Registration, TwoWorkstationsRegisteringOneAdmissionAtOnceMakeOneCase)
{
    const QString id = QStringLiteral("2026900010"), hosp = QStringLiteral("900010"); // JAVIER: no open case
    const auto openCases = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPatient WHERE HospNum = ? AND RecordStatus = 'X'"), {hosp});
    };
    ASSERT_EQ(openCases(), 0);
    frmRegistration* reg = registerJavier();
    ASSERT_EQ(reg->txtLastName->text(), QStringLiteral("JAVIER"));
    reg->txtBirthPlace->clear();
    reg->txtOccupation->clear();

    RegistrationData::Entry e;
    e.hospNum = hosp;
    e.idNum = id;
    e.caseNum = e.accountID = RegistrationData::kAuto;
    e.patientType = QStringLiteral("I");
    e.lastName = QStringLiteral("JAVIER");
    e.firstName = QStringLiteral("CONSUELO");
    e.sex = QStringLiteral("F");
    e.birthDate = QDate(1968, 10, 10);
    e.civilStatus = 2;
    e.birthPlace = QStringLiteral("ILOILO CITY");
    e.occupation = QStringLiteral("TEACHER");
    e.doctorID = QStringLiteral("D001");
    e.employeeCode = QStringLiteral("CL002");
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    ASSERT_FALSE(HasOpenCathCase(*other, hosp));
    const RegistrationData::Numbers first = RegistrationData::Save(*other, e);

    saveRefusedOnceTheOtherCommits(*other, reg);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(reg->txtDoctorID->text(), QStringLiteral("D001"));
    EXPECT_EQ(openCases(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT CathLabNum FROM CLINICAL_AREA..tbCLPatient WHERE HospNum = ? AND RecordStatus = 'X'"), {hosp}),
              first.caseNum);
    EXPECT_EQ(text(QStringLiteral("SELECT BirthPlace FROM PATIENT_DATA..tbMaster2 WHERE HospNum = ?"), {hosp}), QStringLiteral("ILOILO CITY"));
    EXPECT_EQ(text(QStringLiteral("SELECT Occupation FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {hosp}), QStringLiteral("TEACHER"));
    EXPECT_EQ(counters(), (QStringList{"910000", "910000", "1"}));

    // The edit of an admission without an active case, saved on two workstations one after the
    // other from entries opened before either: the second keeps to the case the first made.
    conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCLPatient SET RecordStatus = 'D', DateDischarged = GETDATE() WHERE HospNum = ?"),
                   {hosp});
    e.editCase = true;
    const QString made = RegistrationData::Save(*other, e).caseNum;
    EXPECT_EQ(RegistrationData::Save(conn(), e).caseNum, made);
    EXPECT_EQ(openCases(), 1);
}

// Another station's program adds a case for the admission (under its number padded, as it writes
// it) at the moment this entry registers it: written, not yet committed, when this Save passes its
// check. The database keeps one active case per admission: this save waits for the other's and is
// then refused in the check's own words, with nothing written and the entry as typed.
TEST_F(Registration, ACaseAnotherProgramAddsAtTheSameMomentIsWaitedForAndRefusesTheSecond)
{
    const QString id = QStringLiteral("2026900010"), hosp = QStringLiteral("900010"); // JAVIER: no open case
    const auto activeCases = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPatient WHERE UPPER(TRIM(IDNum)) = ? AND RecordStatus = 'X'"), {id});
    };
    ASSERT_EQ(activeCases(), 0);
    frmRegistration* reg = registerJavier();
    ASSERT_EQ(reg->txtLastName->text(), QStringLiteral("JAVIER"));

    auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RegistryDate, RecordStatus, UserID) "
                                  "VALUES ('OTHER01', ?, ?, GETDATE(), 'X', 'ER01')"),
                   {id + QStringLiteral("  "), hosp});
    saveRefusedOnceTheOtherCommits(*other, reg);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(activeCases(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT CathLabNum FROM CLINICAL_AREA..tbCLPatient WHERE UPPER(TRIM(IDNum)) = ? AND RecordStatus = 'X'"), {id}),
              QStringLiteral("OTHER01"));
    EXPECT_EQ(counters(), (QStringList{"910000", "910000", "0"}));
}

// Another station's program gives the case number this entry's counter gives next ("1", which it
// writes padded) to a case of another admission at the moment this entry registers JAVIER: written,
// not yet committed, when this Save takes the number. The database keeps one case per case number
// by the key rule: the save waits for the other's, passes the number over as it passes over a
// number on file, and registers under the next; each number names one case.
TEST_F(Registration, ACaseNumberAnotherProgramGivesAtTheSameMomentIsPassedOver)
{
    const QString id = QStringLiteral("2026900010");
    frmRegistration* reg = registerJavier();
    ASSERT_EQ(reg->txtLastName->text(), QStringLiteral("JAVIER"));
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RegistryDate, RecordStatus, UserID) "
                                  "VALUES ('1  ', '2026000001', '100001', GETDATE(), 'D', 'ER01')"));
    UiScript::reset();
    CommitOnceWaitedFor(*other, conn(), [&] { reg->cmdSave->click(); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(UiScript::texts().value(0), QStringLiteral("Successfully registered as Cathlab patient.")) << UiScript::texts().join(" | ").toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT CathLabNum FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = ? AND RecordStatus = 'X'"), {id}),
              QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPatient WHERE UPPER(TRIM(CathLabNum)) = '1'")), 1);
    EXPECT_EQ(counters().value(2), QStringLiteral("2"));
}

TEST_F(Registration, TheEditOfACaseKeepsItsNumberAndSavesTheCaseOnce)
{
    frmRegistration* reg = openCaseForEdit();
    EXPECT_EQ(reg->txtLastName->text(), QStringLiteral("FAJARDO"));
    EXPECT_EQ(reg->txtCLNum->text(), QStringLiteral("CL-900006"));
    EXPECT_EQ(reg->cboCivilStatus->currentText(), QStringLiteral("Married")); // "MARRIED" as kept by older entries
    // the rest the checks ask for
    reg->txtZipCodeName4->setText(QStringLiteral("CALAMBA, LAGUNA"));
    completeEdit(reg);
    reg->cmdSave->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Registration details updated.")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = '900101B'")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT DoctorID FROM CLINICAL_AREA..tbCLPatient WHERE CathLabNum = 'CL-900006'")),
              QStringLiteral("D002"));
    EXPECT_EQ(text(QStringLiteral("SELECT ReligionID FROM PATIENT_DATA..tbMaster2 WHERE HospNum = '900006'")), QStringLiteral("INC"));
    EXPECT_EQ(counters(), (QStringList{"910000", "910000", "0"}));
}

// The printed form gives the town and province of the zip code chosen in the entry, not a town
// the master file kept from before.
TEST_F(Registration, TheFormPrintsTheTownOfTheZipCodeChosen)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET City = 'PASIG', Province = 'METRO MANILA', ZipCode = '1600' "
                                  "WHERE HospNum = '900006'"));
    frmRegistration* reg = openCaseForEdit();
    reg->txtZipCode->setFocus();
    reg->txtZipCode->clear();
    QTest::keyClicks(reg->txtZipCode, QStringLiteral("3000"));
    QTest::keyClick(reg->txtZipCode, Qt::Key_Return);
    ASSERT_EQ(reg->txtZipCodeName4->text(), QStringLiteral("MALOLOS, BULACAN")) << UiScript::lastText().toStdString();
    completeEdit(reg);
    reg->cmdSave->click();
    ASSERT_EQ(UiScript::texts(), QStringList{QStringLiteral("Registration details updated.")});
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const QString form = ReportCallAt(0).text.simplified();
    EXPECT_TRUE(form.contains(QStringLiteral(", MALOLOS, BULACAN 3000"))) << form.toStdString();
    EXPECT_FALSE(form.contains(QStringLiteral("PASIG"))) << form.toStdString();
    // the address the patient lists hand over (the ledger's, the headers') names the same town
    ASSERT_TRUE(Session.PatientSearch && Session.PatientSearch->ValidatePatient(QStringLiteral("900006")));
    EXPECT_EQ(Session.PatientSearch->PatientMaster()->Address.CompleteAddress.section(QStringLiteral(", "), -2),
              QStringLiteral("MALOLOS, BULACAN"));
    // and so does the list of patients for admission, where the person's request waits
    frmListERAdmission* admission = frmListERAdmission::instance();
    admission->show();
    int row = 1;
    while (row < admission->MSHFlexList->Rows() && admission->MSHFlexList->TextMatrix(row, 3) != QLatin1String("900101B")) ++row;
    ASSERT_LT(row, admission->MSHFlexList->Rows());
    EXPECT_EQ(admission->MSHFlexList->TextMatrix(row, 10).toStdString(), "MALOLOS");
    admission->close();
}

// A limit counts characters as the column does: House/St.# takes 100 of them with two emoji among
// them (each two UTF-16 units), refuses the 101st, and the save stores them all.
TEST_F(Registration, TheHouseStreetTakesAHundredCharactersEmojiIncluded)
{
    frmRegistration* reg = newPersonEntry();
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\xA0"); // a house, outside the basic plane
    const QString street = QString(49, QLatin1Char('A')) + emoji + QString(49, QLatin1Char('B')) + emoji;
    reg->txtHouseStreet->setFocus();
    reg->txtHouseStreet->clear();
    typeKeys(reg->txtHouseStreet, street);
    EXPECT_EQ(reg->txtHouseStreet->text(), street) << reg->txtHouseStreet->text().toStdString();
    typeKeys(reg->txtHouseStreet, QStringLiteral("C"));
    EXPECT_EQ(reg->txtHouseStreet->text(), street) << "a 101st character: " << reg->txtHouseStreet->text().toStdString();
    reg->txtHouseStreet->setCursorPosition(0);
    typeKeys(reg->txtHouseStreet, emoji);
    EXPECT_EQ(reg->txtHouseStreet->text(), street) << "an emoji as the 101st";
    reg->cmdSave->click();
    ASSERT_EQ(UiScript::texts(), QStringList{QStringLiteral("Successfully registered as Cathlab patient.")});
    EXPECT_EQ(text(QStringLiteral("SELECT HouseStreet FROM PATIENT_DATA..tbMaster WHERE HospNum = '910001'")), street);
}

// A person loaded with a birth date shows the age it gives today, on the general list's road and
// on the card road alike; without a birth date the age on file stays.
TEST_F(Registration, ALoadedPersonShowsTheAgeOfTheBirthDate)
{
    const QDate today = conn().serverDateTime().date();
    const QVariant noDate = QVariant(QMetaType(QMetaType::QDateTime));
    struct Case {
        const char* what;
        QVariant birth, storedAge;
        QString age;
    };
    const Case cases[] = {
        {"no age on file", QDateTime(today.addYears(-40).addDays(-100), QTime(0, 0)), QVariant(QMetaType(QMetaType::Int)),
         QStringLiteral("40")},
        {"an age of long ago", QDateTime(today.addYears(-40).addDays(-100), QTime(0, 0)), 12, QStringLiteral("40")},
        {"no birth date", noDate, 33, QStringLiteral("33")},
    };
    for (const Case& c : cases) {
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthDate = ?, Age = ? WHERE HospNum IN ('900004', '900010')"),
                       {c.birth, c.storedAge});
        for (const bool byCard : {false, true}) {
            frmRegistration* reg = frmRegistration::instance();
            reg->RegisterByHospNum = byCard;
            reg->Pno = byCard ? QStringLiteral("900004") : QStringLiteral("900010");
            reg->IDNo = byCard ? QString() : QStringLiteral("2026900010");
            reg->CurrentlyRegistered = !byCard;
            reg->show();
            EXPECT_EQ(reg->txtLastName->text(), byCard ? QStringLiteral("DIMAGIBA") : QStringLiteral("JAVIER")) << c.what;
            EXPECT_EQ(reg->txtAge->text(), c.age) << c.what << (byCard ? " by card" : " from the list");
            delete reg;
        }
    }
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
}

TEST_F(Registration, TheCivilStatusFindsItsListItem)
{
    frmRegistration* reg = frmRegistration::instance();
    struct Case { QString value; int index; };
    for (const Case& c : {Case{QStringLiteral("WIDOW/ER"), 3}, Case{QStringLiteral("SINGLE"), 1}, Case{QStringLiteral("Divorced"), 5},
                          Case{QStringLiteral("WIDOW"), -1}}) {
        reg->cboCivilStatus->setCurrentIndex(-1);
        reg->MatchCivilStatus(c.value);
        EXPECT_EQ(reg->cboCivilStatus->currentIndex(), c.index) << c.value.toStdString();
    }
}

TEST_F(Registration, TheCaseListShowsANewCaseWithoutARefresh)
{
    frmCathPatients* cases = frmCathPatients::instance();
    cases->show();
    cases->Command1_Click();
    // the list is read a page a turn, as many rows a page as the reads before show the time for: the
    // case is looked for once the list is read whole
    const auto listed = [cases] {
        EXPECT_TRUE(ReadWhole(cases));
        for (int r = 1; r < cases->MSHFlexList->Rows(); ++r)
            if (cases->MSHFlexList->TextMatrix(r, 2).trimmed() == QLatin1String("910001B")) return true;
        return false;
    };
    ASSERT_FALSE(listed());
    newPersonEntry()->cmdSave->click();
    EXPECT_TRUE(listed());
}

// What the registration stores is what the workspace shows and prices: the civil status as its
// word, the visit's doctor as admitting and attending doctor, and a laboratory exam at the
// out-patient's rate, accepted into the orders.
TEST_F(Registration, ANewOutPatientOpensInTheWorkspaceAndOrdersExams)
{
    frmRegistration* reg = newPersonEntry();
    reg->cboCivilStatus->setCurrentIndex(1);
    reg->txtDoctorID->setText(QStringLiteral("D003"));
    reg->cmdSave->click();
    ASSERT_EQ(UiScript::texts(), QStringList{QStringLiteral("Successfully registered as Cathlab patient.")});

    Selection.SelectedIDNum = QStringLiteral("910001B");
    Selection.SelectedHospNum = QStringLiteral("910001");
    Selection.SelectedPatientType = QStringLiteral("O");
    PatientContext visit;
    visit.HospNum = Selection.SelectedHospNum;
    visit.IDNum = Selection.SelectedIDNum;
    visit.PatientType = Selection.SelectedPatientType;
    frmFinal* ws = frmFinal::instance();
    ws->setPatient(visit);
    const QString doctor = text(QStringLiteral("SELECT LastName || ', ' || FirstName || ' ' || MiddleName FROM BUILD_FILE..tbCoDoctor "
                                               "WHERE DoctorID = 'D003'"));
    EXPECT_EQ(ws->txtStatus->text(), QStringLiteral("SINGLE"));
    EXPECT_EQ(ws->txtDoctor1->text(), doctor);
    EXPECT_EQ(ws->txtDoctor2->text(), doctor);
    EXPECT_EQ(ws->Patient.AttendingDoctorCode, QStringLiteral("D003"));

    UiScript::queueDialog(QStringLiteral("frmRequest"), [](QDialog* d) {
        auto* r = static_cast<frmRequest*>(d);
        UiScript::queueDialog(QStringLiteral("frmRemarks"), [](QDialog* remarks) { static_cast<frmRemarks*>(remarks)->Command1->click(); });
        QTest::keyClicks(r->txtEntry, QStringLiteral("CBC"));
        for (int i = 0; i < 3; ++i) QTest::keyClick(r->txtEntry, Qt::Key_Return); // code, STAT, remarks
        r->cmdOption[0]->click();
    });
    ws->cmdLabMore->click();
    EXPECT_EQ(ws->mshflexOrders->TextMatrix(1, 2), QStringLiteral("CBC"));
    EXPECT_EQ(ws->mshflexOrders->TextMatrix(1, 5), QStringLiteral("350"));
}

} // namespace

namespace {

// The edit of a registration that another workstation edited after this window loaded it asks,
// naming who saved the other edit, before it replaces it; No keeps the other's edit and says no more.
TEST_F(Registration, AnEditSavedElsewhereSinceTheLoadIsNotReplacedUnasked)
{
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "yes" : "no");
        frmRegistration* reg = openReligionEdit();
        {
            auto other = TestDatabase::openAnother();
            RegistrationData::Entry e;
            e.editCase = true;
            e.hospNum = QStringLiteral("900006");
            e.idNum = QStringLiteral("900101B");
            e.caseNum = QStringLiteral("CL-900006");
            e.read = RegistrationData::RegistrationAsRead(*other, e.hospNum, e.idNum);
            const Recordset person = other->query(QStringLiteral("SELECT * FROM Patient_data..tbMaster WHERE HospNum = '900006'"));
            e.lastName = person.text(QStringLiteral("LastName"));
            e.firstName = person.text(QStringLiteral("FirstName"));
            e.sex = person.text(QStringLiteral("Sex"));
            e.birthDate = person.toDate(QStringLiteral("BirthDate"));
            e.civilStatus = 1;
            e.religionID = QStringLiteral("BAP");
            e.accountID = RegistrationData::kAuto;
            e.patientType = QStringLiteral("O");
            e.doctorID = QStringLiteral("D001");
            e.employeeCode = QStringLiteral("CL002");
            RegistrationData::Save(*other, e);
        }
        UiScript::reset();
        UiScript::queueAnswer(answer);
        reg->cmdSave->click();
        const QStringList texts = UiScript::texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts[0], QStringLiteral("This patient's registration details were changed by CL002 at another workstation after this "
                                           "window read it. Saving now replaces that change with what is on your screen. Would you like "
                                           "to proceed?"));
        if (answer == vbNo) {
            EXPECT_EQ(texts.size(), 1);
            EXPECT_TRUE(reg->isVisible()); // what was typed stays on the screen
            EXPECT_EQ(text(QStringLiteral("SELECT ReligionID FROM PATIENT_DATA..tbMaster2 WHERE HospNum = '900006'")), QStringLiteral("BAP"));
            reg->cmdClose->click();
        } else {
            EXPECT_EQ(texts, (QStringList{texts[0], QStringLiteral("Registration details updated.")}));
            EXPECT_EQ(text(QStringLiteral("SELECT ReligionID FROM PATIENT_DATA..tbMaster2 WHERE HospNum = '900006'")), QStringLiteral("INC"));
        }
        EXPECT_FALSE(conn().inTransaction());
    }
}


// Another program changes the person's religion alone, by its own statement, at the moment the
// edit of the registration is saved: the save waits for it (it holds every row its check reads) and
// asks before it replaces it; No keeps it.
TEST_F(Registration, AReligionAnotherProgramWritesAtTheSameMomentIsNotReplacedUnasked)
{
    const QString religion = QStringLiteral("SELECT ReligionID FROM PATIENT_DATA..tbMaster2 WHERE HospNum = '900006'");
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "yes" : "no");
        frmRegistration* reg = openReligionEdit();
        UiScript::reset();
        UiScript::queueAnswer(answer);
        auto other = TestDatabase::openAnother();
        other->beginTrans();
        other->execute(QStringLiteral("UPDATE Patient_data..tbMaster2 SET ReligionID = 'BAP' WHERE HospNum = '900006'"));
        CommitOnceWaitedFor(*other, conn(), [&] { reg->cmdSave->click(); });
        const QStringList texts = UiScript::texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts[0], QStringLiteral("This patient's registration details were changed at another workstation after this window read it. "
                                           "Saving now replaces that change with what is on your screen. Would you like to proceed?"));
        EXPECT_EQ(text(religion), answer == vbYes ? QStringLiteral("INC") : QStringLiteral("BAP"));
        if (answer == vbNo) {
            EXPECT_TRUE(reg->isVisible()); // what was typed stays on the screen
            reg->cmdClose->click();
        }
        EXPECT_FALSE(conn().inTransaction());
    }
}

// A case revoked or discharged at another workstation (the case list's own actions) while its
// registration is open for an edit is refused in words, naming who and when: the save would write
// the case back as active. Nothing is written and what was typed stays.
TEST_F(Registration, AnEditOfACaseEndedElsewhereSinceTheLoadIsRefused)
{
    struct Ending {
        const char* what;
        std::function<void(Connection&)> end;
        QString status;
    };
    const Ending endings[] = {
        {"revoked", [](Connection& other) {
             ASSERT_EQ(CaseActionsData::RevokeRegistration(other, QStringLiteral("900006"), QStringLiteral("900101B"), QStringLiteral("CL001")),
                       CaseActionsData::RevokeOutcome::Revoked);
         }, QStringLiteral("R")},
        {"discharged", [](Connection& other) {
             ASSERT_EQ(CaseActionsData::DischargeCase(other, QStringLiteral("CL-900006"), QStringLiteral("CL001")), 1);
         }, QStringLiteral("D")},
    };
    const QString caseRow = QStringLiteral("SELECT RecordStatus, COALESCE(DoctorID, '') AS Doctor FROM CLINICAL_AREA..tbCLPatient "
                                         "WHERE CathLabNum = 'CL-900006'");
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        frmRegistration* reg = openCaseForEdit();
        reg->txtZipCodeName4->setText(QStringLiteral("CALAMBA, LAGUNA"));
        completeEdit(reg); // doctor D002
        {
            auto other = TestDatabase::openAnother();
            ending.end(*other);
        }
        const Recordset before = conn().query(caseRow);
        UiScript::reset();
        reg->cmdSave->click();
        const QStringList texts = UiScript::texts();
        ASSERT_EQ(texts.size(), 1) << texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(texts[0].startsWith(QStringLiteral("This patient's case was %1 by CL001 on ").arg(QLatin1String(ending.what))))
            << texts[0].toStdString();
        EXPECT_TRUE(texts[0].endsWith(QStringLiteral(" at another workstation since you opened it. The registration details were not saved.")))
            << texts[0].toStdString();
        const Recordset after = conn().query(caseRow);
        EXPECT_EQ(after.textAt(0, QStringLiteral("RecordStatus")).trimmed(), ending.status); // still ended
        EXPECT_EQ(after.textAt(0, QStringLiteral("Doctor")), before.textAt(0, QStringLiteral("Doctor")));     // the typed doctor not written
        EXPECT_TRUE(reg->isVisible());
        EXPECT_FALSE(conn().inTransaction());
        delete frmRegistration::existing();
        conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCLPatient SET RecordStatus = 'X', RevokedBy = NULL, DateRevoked = NULL, "
                                      "DischargedBy = NULL, DateDischarged = NULL WHERE CathLabNum = 'CL-900006'"));
    }
}


// An error during the save or its check of an open case (a table out of reach, the server gone)
// is told once, by the error notice: no "Registration failed." or refusal after it, for a new
// person, a patient of the lists registered as a case and the edit of a case alike; nothing is
// written and what was typed stays.
TEST_F(Registration, AnErrorDuringTheSaveIsToldOnce)
{
    const std::vector<Mode> modes = saveModes();
    struct Failure {
        const char* what;
        std::function<void(const std::function<void()>&)> during;
    };
    std::vector<Failure> failures{{"a table out of reach", [this](const std::function<void()>& save) {
                                       TableOutOfReach away(conn(), QStringLiteral("CLINICAL_AREA..tbCLPatient"));
                                       save();
                                   }}};
    if (TestDatabase::usingPostgres())
        failures.push_back({"the server gone", [this](const std::function<void()>& save) {
                                ServerAway away(conn());
                                save();
                            }});
    const QString caseDoctor = QStringLiteral("SELECT COALESCE(DoctorID, '') FROM CLINICAL_AREA..tbCLPatient WHERE CathLabNum = 'CL-900006'");
    const QString doctorBefore = text(caseDoctor);
    for (const Failure& f : failures) {
        for (const Mode& m : modes) {
            SCOPED_TRACE(std::string(f.what) + ", " + m.what);
            frmRegistration* reg = m.open();
            UiScript::reset();
            f.during([reg] { reg->cmdSave->click(); });
            ASSERT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_NE(UiScript::lastText(), QStringLiteral("Registration failed."));
            EXPECT_TRUE(reg->isVisible());
            EXPECT_FALSE(reg->txtReligionID->text().isEmpty());
            EXPECT_EQ(text(caseDoctor), doctorBefore); // the edit's D002 rolled back with the rest
            EXPECT_EQ(counters(), (QStringList{"910000", "910000", "0"}));
            delete frmRegistration::existing();
        }
    }
}

// A save whose commit's answer was lost and that the database kept: the user is told it was kept
// right after the notice, and the entry goes as after a save (it stood with what was typed, and a
// second Save registered the person again or replaced the edit it had just made, asked as another's).
TEST_F(Registration, ASaveWhoseCommitAnswerWasLostAndKeptClosesTheEntryAsAfterASave)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    for (const Mode& m : saveModes()) {
        SCOPED_TRACE(m.what);
        frmRegistration* reg = m.open();
        UiScript::reset();
        {
            LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
            lost.runWhileCommitting([&] { reg->cmdSave->click(); });
        }
        const QStringList texts = UiScript::texts();
        ASSERT_EQ(texts.size(), 2) << texts.join(QStringLiteral(" | ")).toStdString();
        // told which registration was kept: the person and the admission
        EXPECT_TRUE(texts[1].startsWith(QStringLiteral("The last save was kept: ")) && texts[1].contains(QStringLiteral(" (admission ")))
            << texts[1].toStdString();
        EXPECT_FALSE(reg->isVisible());
        EXPECT_FALSE(reg->CurrentlyRegistered); // the general list's road opens it afresh, not brought forward
        delete frmRegistration::existing();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE LastName = 'ZAMORA'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = '910001B'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = '2026900010'")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT DoctorID FROM CLINICAL_AREA..tbCLPatient WHERE CathLabNum = 'CL-900006'")), QStringLiteral("D002"));
}

// The history row of a visit that another program stored under the number padded with blanks is
// the visit's history: the edit of the case writes its chief complaint there, never a second row.
TEST_F(Registration, TheEditWritesTheChiefComplaintIntoTheHistoryRowAnotherProgramPadded)
{
    conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbOutPatientHistory WHERE UPPER(TRIM(IDNum)) = '900101B'"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, ChiefComplaint) VALUES ('900101B   ', 'COUGH')"));
    frmRegistration* reg = openCaseForEdit();
    reg->txtZipCodeName4->setText(QStringLiteral("CALAMBA, LAGUNA"));
    completeEdit(reg);
    reg->txtChiefComplain->setText(QStringLiteral("CHEST PAIN ON EXERTION"));
    UiScript::reset();
    reg->cmdSave->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Registration details updated.")});
    const Recordset history =
        conn().query(QStringLiteral("SELECT IDNum, ChiefComplaint FROM PATIENT_DATA..tbOutPatientHistory WHERE UPPER(TRIM(IDNum)) = '900101B'"));
    ASSERT_EQ(history.recordCount(), 1);
    EXPECT_EQ(history.text(QStringLiteral("IDNum")), QStringLiteral("900101B   ")); // the other program's row, its key as it wrote it
    EXPECT_EQ(history.text(QStringLiteral("ChiefComplaint")), QStringLiteral("CHEST PAIN ON EXERTION"));
}

} // namespace
