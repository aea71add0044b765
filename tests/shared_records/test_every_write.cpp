// Every write of a record that two workstations, an older build or another of the hospital's
// programs can change (docs/decisions.md, "Every write of a shared record and its check"): a change
// made elsewhere after the window read the record and before its save, committed first or at the
// same moment (the save waiting for it), is asked about, refused in words or kept beside the save's
// own; nothing of it is lost unseen. The windows are driven as a user drives them.
#include "support/RegistrationFixture.h"
#include "support/ScriptedValidation.h"
#include "support/Workstations.h"

#include "medication_requests/MedicationRequestData.h"
#include "medication_requests/frmTranscriptionStatus.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "registration/frmDischargeMenu.h"
#include "registration/frmDischargeNotice.h"
#include "registration/frmHBPS.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/patient/PatientContext.h"
#include "shell/settings/RvsData.h"
#include "shell/settings/frmControlPanel.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// How the save meets the change made elsewhere.
enum class Meets {
    Asked,   // a question: No keeps theirs, Yes saves mine over it
    Refused, // told in words, nothing of the save written
    Kept,    // no question: the save writes only what the user changed, theirs stays beside it
};

// When the other workstation's change comes.
enum class When {
    Before,     // committed between the window's read and its save
    SameMoment, // its transaction open while the save runs, committed once the save waits for it
};

struct Write {
    const char* name;
    std::function<void()> prepare;                      // the record as both workstations find it
    std::function<std::function<void(int)>()> open;     // the window reads; answers its save, given the answer to the question
    std::function<void(Connection& other)> elsewhere;   // the change made elsewhere
    Meets meets;
    QString words;                                       // the question's or the refusal's beginning
    std::function<QString()> stored;
    QString theirs, mine;                                // stored after No or a refusal; after Yes, or beside theirs
};

class EveryWrite : public RegistrationTest {
protected:
    void TearDown() override
    {
        delete frmControlPanel::existing();
        RegistrationTest::TearDown();
    }
    void notice(const QString& idNum, const QString& status)
    {
        conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?"), {idNum});
        conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, RecordStatus, OrderedDate, Noticedate, "
                                      "Remarks, UserID) VALUES (?, ?, GETDATE(), GETDATE(), 'GO HOME', 'CL002')"),
                       {idNum, status});
    }
    // The patient as the workspace hands it to its dialogs.
    static PatientContext patientOf(const QString& idNum, const QString& room)
    {
        PatientContext p;
        p.IDNum = idNum;
        p.Room = room;
        p.PatientName = QStringLiteral("PATIENT, THE");
        p.PatientType = QStringLiteral("I");
        return p;
    }
    static void clickCell(FlexGrid* grid, int row, int col)
    {
        grid->scrollTo(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
    }

    // One write met once: prepared, read by its window, changed elsewhere, saved.
    void meet(const Write& w, When when, int answer)
    {
        SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                         .arg(QString::fromLatin1(w.name), when == When::Before ? QStringLiteral("changed before the save")
                                                                                : QStringLiteral("changed at the same moment"),
                              answer == vbYes ? QStringLiteral("Yes") : QStringLiteral("No"))
                         .toStdString());
        w.prepare();
        UiScript::reset();
        const std::function<void(int)> save = w.open();
        auto other = TestDatabase::openAnother();
        if (when == When::Before) {
            w.elsewhere(*other);
            save(answer);
        } else {
            other->beginTrans();
            w.elsewhere(*other);
            CommitOnceWaitedFor(*other, conn(), [&] { save(answer); }); // a failure of its own is the test's
        }
        EXPECT_FALSE(conn().inTransaction());
        const QStringList texts = UiScript::texts();
        qsizetype at = -1;
        for (qsizetype i = 0; i < texts.size() && at < 0; ++i)
            if (texts[i].startsWith(w.words)) at = i;
        if (w.meets == Meets::Kept) {
            for (const QString& t : texts) EXPECT_FALSE(t.contains(QStringLiteral("another workstation"))) << t.toStdString();
            EXPECT_EQ(w.stored(), w.mine);
            return;
        }
        ASSERT_GE(at, 0) << "not met with \"" << w.words.toStdString() << "\": " << texts.join(QStringLiteral(" | ")).toStdString();
        const bool mineStands = w.meets == Meets::Asked && answer == vbYes;
        EXPECT_EQ(w.stored(), mineStands ? w.mine : w.theirs);
    }
    void meetEveryWay(const Write& w)
    {
        for (const When when : {When::Before, When::SameMoment})
            for (const int answer : w.meets == Meets::Asked ? QList<int>{vbNo, vbYes} : QList<int>{vbYes}) meet(w, when, answer);
    }
};

TEST_F(EveryWrite, AChangeMadeElsewhereIsAskedAboutRefusedOrKept)
{
    const QString stay = QStringLiteral("2026900005");   // an in-patient with a discharge order
    const QString leaving = QStringLiteral("2026900001"); // an in-patient whose order billing has processed
    const QString hospNum = text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {stay});
    GetServerDate();

    const Write writes[] = {
        // The pharmacy (another program) processes the note while the status list shows it pending.
        {"the revocation of a transcription note",
         [&] {
             conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseTranscriptionNote WHERE IDNum = ?"), {stay});
             MedicationRequestData::SaveTranscriptionNotes(conn(), {hospNum, stay, QStringLiteral("D01"), QStringLiteral("CL001"),
                                                                    QStringLiteral("CL"), QStringLiteral("303")},
                                                           {{QStringLiteral("20103"), QStringLiteral("CLOPIDOGREL 75MG TAB"),
                                                             QStringLiteral("OD"), QStringLiteral("30"), QStringLiteral("1140"),
                                                             QString(), QStringLiteral("0")}});
         },
         [&] {
             auto w = std::make_shared<frmTranscriptionStatus>(stay);
             w->show();
             clickCell(w->MSHFlexAssess, 1, 1);
             return [w](int) {
                 UiScript::queueAnswer(vbYes); // "Are you sure to revoke?"
                 w->cmdOption[0]->click();
             };
         },
         [&](Connection& c) {
             c.execute(QStringLiteral("UPDATE STATION..tbNurseTranscriptionNote SET Status = 'OR0100' WHERE IDNum = ?"), {stay});
         },
         Meets::Refused, QStringLiteral("Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY.."),
         [&] { return text(QStringLiteral("SELECT Status FROM STATION..tbNurseTranscriptionNote WHERE IDNum = ?"), {stay}); },
         QStringLiteral("OR0100"), QStringLiteral("REVOKED")},

        // Another workstation clears the notice while this one types its remarks.
        {"the department's clearance of a discharge notice",
         [&] {
             notice(stay, QStringLiteral("F"));
             conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?"), {stay});
         },
         [&] {
             auto d = std::make_shared<frmClearPatient>();
             d->IDNum = stay;
             d->show();
             EXPECT_EQ(d->txtClearDate->text(), QStringLiteral("For clearing"));
             QTest::keyClicks(d->txtClearRemarks, QStringLiteral("MINE"));
             return [d](int) { d->cmdSave->click(); };
         },
         [&](Connection& c) {
             c.call(QStringLiteral("STATION..spCL_ClearPatientForDischarge"), {stay, QStringLiteral("CL002"), QStringLiteral("THEIRS")});
         },
         Meets::Refused, QStringLiteral("This patient was cleared for discharge by CL002 on "),
         [&] {
             return text(QStringLiteral("SELECT COUNT(*) || '/' || MIN(ClearedBy) || '/' || MIN(Remarks) FROM STATION..tbNurseDeptClearance "
                                        "WHERE IDNum = ? AND DepartmentID = 'CL'"),
                         {stay});
         },
         QStringLiteral("1/CL002/THEIRS"), QStringLiteral("1/CL001/MINE")},

        // The billing office (another program) prints the processing sheet while the order is shown.
        {"the revocation of a discharge order",
         [&] { notice(stay, QStringLiteral("F")); },
         [&] {
             auto o = std::make_shared<frmHBPS>(patientOf(stay, QStringLiteral("303")));
             EXPECT_TRUE(o->cmdRevoke->isEnabled());
             return [o](int) {
                 queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("WRONG PATIENT"));
                 o->cmdRevoke->click(); // "Are you sure ...?" answered Yes
             };
         },
         [&](Connection& c) {
             c.execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'P' WHERE IDNum = ?"), {stay});
         },
         Meets::Refused, QStringLiteral("The billing printed the processing sheet of this discharge order after this window read it."),
         [&] { return text(QStringLiteral("SELECT RecordStatus FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?"), {stay}); },
         QStringLiteral("P"), QStringLiteral("R")},

        // The billing office revokes the order while the discharge dialog is shown.
        {"the discharge of a stay",
         [&] {
             notice(leaving, QStringLiteral("P"));
             conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL WHERE IDNum = ?"), {leaving});
         },
         [&] {
             auto d = std::make_shared<frmDischargeMenu>(patientOf(leaving, QStringLiteral("201")));
             return [d](int) {
                 UiScript::queueAnswer(vbYes); // "The Patient is about to be discharged. ..."
                 d->cmdOptions[0]->click();
             };
         },
         [&](Connection& c) {
             c.call(QStringLiteral("Billing..sp_Billing_RevokeHBPS"), {leaving, QStringLiteral("BILL01"), QStringLiteral("RECOMPUTED")});
         },
         Meets::Refused, QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print the Processing Sheet."),
         [&] {
             return text(QStringLiteral("SELECT CASE WHEN DcrDate IS NULL THEN 'open' ELSE 'discharged' END FROM PATIENT_DATA..tbPatient "
                                        "WHERE IDNum = ?"),
                         {leaving});
         },
         QStringLiteral("open"), QStringLiteral("discharged")},

        // Another supervisor removes one code of the procedure and adds another while this one
        // adds a third: each save writes only its own change.
        {"the RVS codes of a procedure",
         [&] {
             conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLRVS WHERE ItemID = 'CL002'"));
             for (const char* code : {"92920", "92928"})
                 conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLRVS (ItemID, RVSCode) VALUES ('CL002', ?)"),
                                {QString::fromLatin1(code)});
             delete frmControlPanel::existing();
         },
         [&] {
             frmControlPanel* cp = frmControlPanel::instance();
             cp->show();
             cp->SSTab1->setCurrentIndex(2);
             for (int r = 1; r < cp->grdProcedures->Rows(); ++r)
                 if (cp->grdProcedures->TextMatrix(r, 1) == QLatin1String("CL002")) clickCell(cp->grdProcedures, r, 1);
             EXPECT_EQ(cp->loadedProcedure(), QStringLiteral("CL002"));
             cp->cmdSaveRVS->click(); // Edit
             cp->grdRVS->setCurrentCell(cp->grdRVS->Rows() - 1, 1);
             QTest::keyClicks(cp->txtRVSEntry, QStringLiteral("93452"));
             QTest::keyClick(cp->txtRVSEntry, Qt::Key_Return);
             return [cp](int) {
                 queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
                 cp->cmdSaveRVS->click();
             };
         },
         [&](Connection& c) {
             SaveProcedureRVSCodes(c, QStringLiteral("CL002"), {QStringLiteral("92920"), QStringLiteral("92928")},
                                   {QStringLiteral("92920"), QStringLiteral("33210")}, QStringLiteral("CL003"));
         },
         Meets::Kept, QString(),
         [&] {
             QStringList codes = LoadProcedureRVSCodes(conn(), QStringLiteral("CL002"));
             codes.sort();
             return codes.join(QLatin1Char(','));
         },
         QString(), QStringLiteral("33210,92920,93452")},
    };
    for (const Write& w : writes) meetEveryWay(w);
}

} // namespace
