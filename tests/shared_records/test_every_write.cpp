// Every write of a record that two workstations, an older build or another of the hospital's
// programs can change (docs/decisions.md, "Every write of a shared record and its check"): a change
// made elsewhere after the window read the record and before its save, committed first or at the
// same moment (the save waiting for it), is asked about, refused in words or kept beside the save's
// own; nothing of it is lost unseen. A row changed by an older build (a plain UPDATE that names no
// revision) is seen as changed.
//
// The windows are driven as a user drives them. The chart entries of the workspace (diet,
// precautions, a nurse's note), the request and case actions and the user rights go through the
// data functions their windows call, with the windows' one answer loop where they ask: their
// window roads are tested with their fixtures (tests/workspace/test_workspace_changed_elsewhere.cpp
// for the chart entries and the profile, tests/workspace/test_registration.cpp for the
// registration). The ledger postings (charges, their revocation, returns), whose checks are the
// remaining amount and the account's state, are walked from two workstations at once in
// tests/ledger.
#include "support/TypeKeys.h"
#include "support/ProcedureReportFixture.h"
#include "support/RegistrationFixture.h"
#include "support/ScriptedValidation.h"
#include "support/Workstations.h"

#include "access/UserRightsData.h"
#include "charging/ChargeReturnedItems.h"
#include "charging/frmPackageReturnedItems.h"
#include "exam_requests/RequestProcessingData.h"
#include "hospital/PostingRoutines.h"
#include "hospital/RowLocks.h"
#include "medication_requests/MedicationRequestData.h"
#include "medication_requests/frmTranscriptionStatus.h"
#include "ordering/ExamOrderingData.h"
#include "patients/AdmissionRequestData.h"
#include "patients/CaseActionsData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "procedure_report/HeartDiagramData.h"
#include "procedure_report/HeartDiagramWidgets.h"
#include "procedure_report/TemplateData.h"
#include "procedure_report/frmAngiogram.h"
#include "procedure_report/frmHeartDiagram.h"
#include "procedure_report/frmInterpretBuild.h"
#include "registration/frmDischargeMenu.h"
#include "registration/frmDischargeNotice.h"
#include "registration/frmHBPS.h"
#include "shared/UserRights.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/RequestChecks.h"
#include "shared/patient/PatientContext.h"
#include "shell/settings/ControlPanelData.h"
#include "shell/settings/MarkupData.h"
#include "shell/settings/RvsData.h"
#include "shell/settings/frmControlPanel.h"
#include "shell/settings/frmMarkupSettings.h"
#include "workspace/ChartData.h"
#include "workspace/ChartRequestData.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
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
    SameMoment, // its transaction open while the window reads and saves, committed once the save waits for it
};

// One row of the table that the test walks. meet runs the parts in a fixed order: prepare, then
// the read and the save inside run, with elsewhere between them or already pending, then stored to
// see whose value stands. A new row needs a run that calls between() after its read and before its
// save, or the early change would not fall between the two.
struct Write {
    const char* name;
    // Run again before each meeting, so it must undo what the previous one left, whichever side
    // won. A row whose prepare left the other's value in place would find no change the next time.
    std::function<void()> prepare; // the record as both workstations find it
    // The window reads, `between()` comes, the window saves (the question answered `answer`);
    // what a data function answered in words, "" for a window (its words are its message boxes).
    std::function<QString(int answer, When when, const std::function<void()>& between)> run;
    // Gets the other workstation's connection and must write through it, not through conn(). In
    // the same-moment run it is called inside a transaction that is already open, so its change
    // stays unseen until that transaction commits.
    std::function<void(Connection& other)> elsewhere; // the change made elsewhere
    Meets meets;
    // Compared with startsWith, so a text can stop before a part that varies, such as the date and
    // time of a save. It is empty for a row of the kind Kept, which looks instead for the absence
    // of a notice.
    QString words; // the beginning of the question or the refusal
    std::function<QString()> stored;
    // Which of the two is compared depends on the row. Asked uses theirs after No and mine after
    // Yes; Refused compares theirs alone, and its mine shows what a save that slipped through
    // would have left; Kept compares mine alone, which there means the two changes side by side.
    QString theirs, mine; // stored after No or a refusal; after Yes, or beside theirs
};

// The angiogram and heart diagram rows work on this request and stay. Other rows use the
// admissions named in the test itself, so resetting the result here does not disturb them.
const QString kRequest = QStringLiteral("CL0000052"); // a case of the department (admission 2026000006)
const QString kCaseStay = QStringLiteral("2026000006");

class EveryWrite : public RegistrationTest {
protected:
    void TearDown() override
    {
        // The windows go before the base fixture takes down what they were opened on. It runs
        // after a failed assertion too, so a window left open by a broken row does not reach the
        // next test.
        closeWindows();
        RegistrationTest::TearDown();
    }
    static void closeWindows()
    {
        // These windows have one instance at a time, and instance() would hand back one left open,
        // still holding what it read in an earlier meeting. Deleting it makes the next meeting
        // read afresh. With no window open, existing() is expected to give null, and deleting null
        // does nothing.
        delete frmControlPanel::existing();
        delete frmPackageReturnedItems::existing();
        delete frmHeartDiagram::existing();
        delete frmInterpretBuild::existing();
        delete frmAngiogram::existing();
    }
    void notice(const QString& idNum, const QString& status)
    {
        // The old notice is removed first so that the stay has exactly one, with the status asked
        // for. Meetings before this one may have left it revoked, printed or with another
        // diagnosis.
        conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?"), {idNum});
        conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, RecordStatus, OrderedDate, Noticedate, "
                                      "Remarks, UserID) VALUES (?, ?, GETDATE(), GETDATE(), 'GO HOME', 'CL002')"),
                       {idNum, status});
    }
    // The patient as the workspace hands it to its dialogs.
    static PatientContext patientOf(const QString& idNum, const QString& room)
    {
        // Just the fields that the discharge and order dialogs are given here; the rest keep their
        // defaults. The name is a filler, as the dialogs find their records by the stay.
        PatientContext p;
        p.IDNum = idNum;
        p.Room = room;
        p.PatientName = QStringLiteral("PATIENT, THE");
        p.PatientType = QStringLiteral("I");
        return p;
    }
    static void clickCell(FlexGrid* grid, int row, int col)
    {
        // The cell is brought into view first because visualRect gives its place in the viewport.
        // A click at the centre of a row that is scrolled out would land outside the viewport and
        // select nothing.
        grid->scrollTo(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
    }
    static void retype(QLineEdit* box, const QString& text)
    {
        // Typed as key presses rather than set with setText, so the box's own handling of keys
        // takes part. The Backspace on the selected text empties the box even when the new text is
        // empty.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // The department's angiogram entry on the request, as the result inquiry opens it.
    frmAngiogram* openAngiogram()
    {
        // The request and the stay are handed over before show(), and the record must have been
        // read when this returns, since the rows call between() directly afterwards.
        auto* w = frmAngiogram::instance();
        w->setSetRequestNo(kRequest);
        w->setSetIDNum(kCaseStay);
        // The hospital number, the exam and the reference are looked up from the request and its
        // stay instead of being written out, so that they agree with the rows the save will check.
        w->setSetHospNum(text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {kCaseStay}));
        w->setSetExamID(text(QStringLiteral("SELECT ItemID FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = ?"), {kRequest}));
        w->setSetRefNo(text(QStringLiteral("SELECT RefNum FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = ?"), {kRequest}));
        w->setSetPName(QStringLiteral("SANTOS, JUAN"));
        w->setSetProcedure(QStringLiteral("LEFT HEART CATHETERIZATION"));
        w->show();
        return w;
    }
    // The request back to "no result" and its case active.
    void forgetResult()
    {
        // Meetings leave the request in different states: a draft, a deleted result or a revoked
        // case. Both tables are put back together, because a request marked as having a result
        // with no row behind it would not be the state the window is meant to open on.
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {kRequest});
        conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'X', ResultDate = NULL, DateVerified = NULL, "
                                      "VerifiedBy = NULL WHERE RequestNum = ?"),
                       {kRequest});
    }
    // What another workstation's program sends when it saves a draft of the request's result.
    static QVariantList anotherStationsDraft(const QString& text)
    {
        // The routine takes its values by position, so the list is first filled with 32 empty
        // texts and the few that matter are then set by index. Indexing a list that had not been
        // filled would be out of range.
        QVariantList record;
        for (int i = 0; i < 32; ++i) record << QString();
        // A fixed time instead of the current one, so that the draft is the same in every run.
        const QDateTime performed(QDate(2026, 1, 5), QTime(9, 0));
        record[0] = kRequest;
        record[1] = QStringLiteral("D");
        for (const int i : {2, 3, 4, 5, 11}) record[i] = performed;
        // The user who saved the draft. The question of the rows that store THEIRS this way is
        // expected to name CL002, so the two must be changed together.
        record[10] = QStringLiteral("CL002");
        // The text is wrapped as a small RTF document, because the column holds RTF. resultNow
        // looks for the bare word inside it, so the wrapping does not have to match what the
        // window itself writes.
        record[21] = QStringLiteral("{\\rtf1\\ansi ") + text + QStringLiteral("\\par}");
        return record;
    }
    QString resultText() { return text(QStringLiteral("SELECT ResultRTF FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {kRequest}); }
    static void saveTemplate(Connection& c, const QString& exam, const QString& text, const QString& user)
    {
        // The stored template is read on the same connection just before the save and given as
        // what the user saw. The check of this save therefore finds nothing changed and stores the
        // text at once, which is what both prepare and the other workstation need.
        TemplateData::SaveTemplate(c, exam, QStringLiteral("TEMPLATE OF ") + user, QStringLiteral("{\\rtf1\\ansi ") + text + QStringLiteral("\\par}"),
                                   user, TemplateData::ReadStoredTemplate(c, exam));
    }
    QString templateText(const QString& exam)
    {
        // Reduces the stored RTF to one word, since the window writes its own RTF around the text
        // and a comparison of the whole would fail. The words are tried in the order written and
        // the first found wins. A template that is gone gives "none"; a text with none of the
        // words is returned whole, so that a failure shows it.
        const Recordset rs = TemplateData::LoadTemplate(conn(), exam);
        if (rs.isEmpty()) return QStringLiteral("none");
        const QString t = rs.text(QStringLiteral("Interpretation"));
        for (const char* word : {"MINE", "THEIRS", "OLDER BUILD", "AS READ"})
            if (t.contains(QString::fromLatin1(word))) return QString::fromLatin1(word);
        return t;
    }

    // One write met once: prepared, read by its window, changed elsewhere, saved.
    void meet(const Write& w, When when, int answer)
    {
        // Names the row, the moment and the answer in a failure message. Without it a failed
        // comparison would not tell which meeting of the long table it belongs to.
        SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                         .arg(QString::fromLatin1(w.name), when == When::Before ? QStringLiteral("changed before the save")
                                                                                : QStringLiteral("changed at the same moment"),
                              answer == vbYes ? QStringLiteral("Yes") : QStringLiteral("No"))
                         .toStdString());
        // The windows of the last meeting go first, so that prepare works with none open. The
        // script of answers is reset after prepare, so neither an answer left unused by the last
        // meeting nor a message shown while preparing counts in this one.
        closeWindows();
        w.prepare();
        UiScript::reset();
        // A second connection plays the other workstation. It has to be a separate one: a change
        // made through conn() would belong to the window's own session, and no save would ever
        // wait for it.
        auto other = TestDatabase::openAnother();
        QString answered;
        if (when == When::Before) {
            // The change is made by the window's own road, at the point where run calls between().
            // No transaction is open around it here, so it is committed when between() returns and
            // the save begins after it.
            answered = w.run(answer, when, [&] { w.elsewhere(*other); });
        } else {
            // The change is written before the window opens but left uncommitted, so the window
            // still reads the old record. For the mark-up: 0.6 is pending, the window reads 0.5,
            // its save of 0.7 has to wait, the 0.6 is then committed, and the save must notice
            // that 0.5 is no longer what is stored. between is empty here because the change has
            // already been made.
            other->beginTrans();
            w.elsewhere(*other);
            // a failure of its own is the test's
            CommitOnceWaitedFor(*other, conn(), [&] { answered = w.run(answer, when, [] {}); });
        }
        // Holds for each outcome: after a save, a refusal or a No, a transaction left open would
        // keep its locks and hold up the other workstations, and the next meeting with them.
        EXPECT_FALSE(conn().inTransaction());
        // Windows speak through message boxes and data functions through what they return. Joined
        // in one list, both are judged by the same comparison below.
        QStringList said = UiScript::texts();
        if (!answered.isEmpty()) said << answered;
        // A row of this kind fails if the user is told of the other workstation at all, and also
        // if either change is missing from what is stored. Both are needed: silence alone would
        // also fit a save that overwrote the other's change.
        if (w.meets == Meets::Kept) {
            for (const QString& t : said) EXPECT_FALSE(t.contains(QStringLiteral("another workstation"))) << t.toStdString();
            EXPECT_EQ(w.stored(), w.mine);
            return;
        }
        // One matching text among those shown is enough, since confirmations such as "Are you
        // sure" may come before or after the one looked for.
        bool met = false;
        for (const QString& t : said) met = met || t.startsWith(w.words);
        EXPECT_TRUE(met) << "not met with \"" << w.words.toStdString() << "\": " << said.join(QStringLiteral(" | ")).toStdString();
        // Mine stands only where a question was asked and answered Yes. A refused row is also run
        // with Yes, and theirs must still be stored: an affirmative answer to a confirmation must
        // not get past a refusal.
        const bool mineStands = w.meets == Meets::Asked && answer == vbYes;
        EXPECT_EQ(w.stored(), mineStands ? w.mine : w.theirs) << said.join(QStringLiteral(" | ")).toStdString();
    }
    // A row that is asked about is met four times, both moments with No and with Yes. A refused or
    // kept row is met twice, since no answer changes its outcome.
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
    // Taken from the stay, as several saves and inserted rows need the hospital number beside the
    // admission and the two must belong together.
    const QString hospNum = text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {stay});
    GetServerDate();
    // The slip ties together the rows set up below: the log book lines, the stock card line and
    // the bill line that billPackage writes. The returned-items dialog is given the same number.
    const QString packageSlip = QStringLiteral("0000777");
    const QString main = StationParameters().MainRevenueID();
    // a package charged on a slip and still billed, with its items (charging's returned items)
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPackageItems (PackageCode, LineNo, ItemID, RevenueID, Description, Quantity, "
                                  "PriceIn, PriceOut, LocationID, Status) VALUES "
                                  "('TPKG-R', 1, 'HS001', 'HS', 'ECG 12 LEADS', 1, 1250, 1100, '', 'A'), "
                                  "('TPKG-R', 2, 'SUP0002', 'CS', 'INTRODUCER SHEATH 6FR', 2, 700.5, 650, '21', 'A')"));
    // The bill knows the package by the item TPK05, its contents are listed under TPKG-R. This
    // link joins the two, and the dialog is given both codes.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLPackage_CodeLink (PackageCode, NurseItemCode, Status) VALUES ('TPKG-R', 'TPK05', 'A')"));
    // what the package issued on the slip: the department's log book, the supply off the stock card
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCathLabLogBook (IDNum, RefNum, ItemID, Quantity, Amount, RevenueID, LocationID, "
                                  "PackageID, UnitPrice, RecordStatus) VALUES (?, ?, 'HS001', 1, 1250, 'HS', '', 'TPK05', 1250, 'X'), "
                                  "(?, ?, 'SUP0002', 2, 1401, 'CS', '21', 'TPK05', 700.5, 'X')"),
                   {stay, packageSlip, stay, packageSlip});
    // The issue of the two sheaths appears as -2 on the stock card, the same quantity as in the
    // log book, where 2 at 700.5 make the 1401 entered.
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RevenueID, TransDate, RefNum, Quantity, "
                                  "Amount, UserID) VALUES ('', 'SUP0002', '21', 'CS', ?, ?, -2, 0, 'CL001')"),
                   {QDateTime(QDate(2026, 12, 10), QTime(8, 0)), packageSlip});
    const auto linkOf = [&](const char* package, const char* nurse) {
        return conn().scalar(QStringLiteral("SELECT LinkID FROM STATION..tbCLPackage_CodeLink WHERE PackageCode = ? AND NurseItemCode = ?"),
                             {QString::fromLatin1(package), QString::fromLatin1(nurse)}).toLongLong();
    };
    // The links are looked up once, while they still have their first codes, and followed by
    // LinkID from here on. The package-links row lets the other workstation move the PKG-PCI link
    // from CL002 to CL003, after which a lookup by the pair of codes would miss it.
    const qint64 linkCAG = linkOf("PKG-CAG", "CL001"), linkPCI = linkOf("PKG-PCI", "CL002");
    // a request of the stay, or of a stay with an open Cathlab case (what processing one needs)
    const auto openRequest = [&](const QString& number, const QString& of = QString()) {
        // Clears both the request and its log book entry, because processing in an earlier meeting
        // may have left either. The request is then inserted with no status, which requestStatus
        // shows as "open". Without a second argument it belongs to `stay`.
        conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = ?"), {number});
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseLogbook WHERE RequestNum = ?"), {number});
        conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, Quantity, "
                                      "RequestDate, StationID, UserID) VALUES (?, ?, 'CL', 'CL001', 1, GETDATE(), 'CL', 'CL001')"),
                       {number, of.isEmpty() ? stay : of});
    };
    // The same admission as `leaving`. The discharge and room rows change that stay, so they reset
    // its discharge date, its room or its notice themselves before they use it.
    const QString caseStay = QStringLiteral("2026900001"); // an in-patient with an open Cathlab case
    const auto requestStatus = [&](const QString& number) {
        // A request not yet handled has a null status; it is given a word so that a failure
        // message shows "open" instead of an empty text.
        return text(QStringLiteral("SELECT COALESCE(RecordStatus, 'open') FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = ?"), {number});
    };

    // The window roads several rows share.
    using Run = std::function<QString(int, When, const std::function<void()>&)>;
    // Typing comes before between(), so the user's change already exists when the other's arrives.
    // Answers and the validation are queued before the click, because the click runs through its
    // questions and returns only when they are done. Where no question comes, the unused answer is
    // dropped by the reset of the next meeting.
    const Run saveAngiogram = [&](int answer, When, const std::function<void()>& between) {
        frmAngiogram* w = openAngiogram();
        w->txtInterpretation->setPlainText(QStringLiteral("MINE"));
        between();
        UiScript::queueAnswer(answer); // the question, when there is one
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdSave->click();
        return QString();
    };
    // No text means that the row is gone, which is what a delete answered Yes must leave.
    // Otherwise the marker word inside the RTF tells whose text it is, and an unknown text is
    // passed on whole for the failure message.
    const auto resultNow = [&] {
        const QString t = resultText();
        return t.isEmpty() ? QStringLiteral("deleted") : t.contains(QStringLiteral("MINE")) ? QStringLiteral("MINE")
                                                      : t.contains(QStringLiteral("THEIRS")) ? QStringLiteral("THEIRS") : t;
    };
    // The table is emptied first, so the diagram saved here is a new one and its stored user is
    // CL003. The colour makes the picture recognisable, and the read just before the save lets its
    // check pass.
    const auto storedDiagram = [&](QColor colour) {
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
        HeartDiagramData::SaveDiagram(conn(), kCaseStay, kRequest, QStringLiteral("CL003"), DiagramPictureOf(colour),
                                      HeartDiagramData::ReadStoredDiagram(conn(), kCaseStay, kRequest));
    };
    // The drag draws a stroke across the picture, so that what the window saves differs from the
    // stored picture it opened. A save of an untouched drawing would not show whose picture
    // stands.
    const Run drawAndSaveDiagram = [&](int answer, When, const std::function<void()>& between) {
        auto* w = frmHeartDiagram::instance();
        w->setSetRequestNo(kRequest);
        w->setSetIDNum(kCaseStay);
        w->setSetHospNum(text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {kCaseStay}));
        w->show();
        dragMouse(w->Picture1, {10, 15}, {60, 15});
        between();
        UiScript::queueAnswer(answer);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdSave->click();
        return QString();
    };
    // prepare wrote the template through its data function, so the list is refreshed before the
    // exam is looked for. Row 0 holds the headings, hence the start at 1. The click on Edit must
    // have read the template when this returns, as the rows let the other's change in directly
    // afterwards.
    const auto editTemplate = [&] {
        auto* w = frmInterpretBuild::instance();
        w->show();
        w->cmdRefresh->click();
        for (int r = 1; r < w->grdTable->Rows(); ++r)
            if (w->grdTable->TextMatrix(r, 1) == QLatin1String("CL102")) w->grdTable->setCurrentCell(r, 1);
        w->cmdEdit->click();
        return w;
    };
    // Same road as the angiogram: the text is replaced before the other's change comes, the
    // answers are queued before the click. templateText later looks for the word MINE in what was
    // stored.
    const Run editAndSaveTemplate = [&](int answer, When, const std::function<void()>& between) {
        frmInterpretBuild* w = editTemplate();
        w->txtInterpretation->setPlainText(QStringLiteral("MINE"));
        between();
        UiScript::queueAnswer(answer);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdSave->click();
        return QString();
    };
    const Run saveOrder = [&](int answer, When, const std::function<void()>& between) {
        // The dialog is used without being shown, so it must have read the order while it was
        // constructed. between() then falls after that read and before the click that saves.
        auto o = std::make_shared<frmHBPS>(patientOf(stay, QStringLiteral("303")));
        o->txtMedDiagnosis->setPlainText(QStringLiteral("MINE"));
        between();
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        UiScript::queueAnswer(answer);
        o->Command1[0]->click();
        return QString();
    };
    const auto billPackage = [&] {
        // Puts the package back to charged once and not revoked: a reversal line left by an
        // earlier meeting goes with the old charge, and a single line of quantity 1 and amount 100
        // is written. The returned items marked before are removed as well, so the dialog opens
        // with none.
        TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"), QStringLiteral("IDNum = ? AND Refnum = ?"), {stay, packageSlip});
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Refnum, Amount, UserID) "
                                      "VALUES (?, ?, 'TPK05', 1, ?, 100, 'CL001')"),
                       {stay, main, packageSlip});
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLReturnedItems WHERE IDNum = ?"), {stay});
    };
    // Charging Entry's "Package Returned Items" on the package's posted line: the ECG marked for return.
    const Run markReturnedItems = [&](int answer, When, const std::function<void()>& between) {
        // The dialog's keys are set as fields before it is shown. They must match the rows set up
        // at the top of the test: the slip, the package code and the item under which it was
        // billed.
        frmPackageReturnedItems* d = frmPackageReturnedItems::instance();
        d->HospNo = hospNum;
        d->AdmNo = stay;
        d->PxName = QStringLiteral("PATIENT, THE");
        d->RefNo = packageSlip;
        d->PackageCode = QStringLiteral("TPKG-R");
        d->PackageItem = QStringLiteral("TPK05");
        d->PackageName = QStringLiteral("TEST PACKAGE R");
        // ShowModal does not return while the dialog is open, so the user's part, the other
        // workstation's change included, is queued to run inside it. The lambda refers to locals
        // by reference, which is sound because the dialog runs within this call.
        UiScript::queueDialog(QStringLiteral("frmPackageReturnedItems"), [&, answer](QDialog* dlg) {
            auto* r = static_cast<frmPackageReturnedItems*>(dlg);
            // The click marks the first item, the ECG. The check below joins its code and its mark
            // into one text: "HS001" followed by "1" gives "HS0011", while an unmarked or
            // different first item gives something else.
            clickCell(r->mshflexPackageItems, 1, 1);
            EXPECT_EQ(r->Items().value(0).code + r->Items().value(0).forReturn, QStringLiteral("HS0011"));
            between();
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            UiScript::queueAnswer(answer);
            r->cmdOption[1]->click();
            // After a refusal or a No the dialog may stay open. It is then closed by its other
            // button, since ShowModal would otherwise not return and the test would hang.
            if (r->isVisible()) r->cmdOption[0]->click();
        });
        d->ShowModal();
        return QString();
    };

    const Write writes[] = {
        // ---- the procedure report -------------------------------------------------------------
        {"an angiogram result over a draft saved elsewhere",
         [&] { forgetResult(); },
         saveAngiogram,
         [&](Connection& c) { c.call(QStringLiteral("Clinical_Area..CLSaveAngiogram"), anotherStationsDraft(QStringLiteral("THEIRS"))); },
         Meets::Asked, QStringLiteral("This result was saved by CL002 at another workstation since you opened it."),
         resultNow,
         QStringLiteral("THEIRS"), QStringLiteral("MINE")},

        // Another program writes the result with a plain UPDATE that names no revision.
        {"an angiogram result written by an older build",
         [&] {
             // A result has to exist first: the plain UPDATE of the other program would touch no
             // row if the request had none. The draft is stored with the words AS READ so that it
             // can be told from both later texts.
             forgetResult();
             conn().call(QStringLiteral("Clinical_Area..CLSaveAngiogram"), anotherStationsDraft(QStringLiteral("AS READ")));
         },
         saveAngiogram,
         [&](Connection& c) {
             // Changes the text alone and leaves the stored user as it was, so the change can be
             // seen only by comparing the content. The expected words stop before a name for that
             // reason.
             c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCL_Angiogram SET ResultRTF = '{\\rtf1\\ansi THEIRS\\par}' WHERE RequestNum = ?"),
                       {kRequest});
         },
         Meets::Asked, QStringLiteral("This result was saved"),
         resultNow,
         QStringLiteral("THEIRS"), QStringLiteral("MINE")},

        // Charging Entry revokes the case's package line elsewhere (RevokeCathLabCase).
        {"an angiogram result of a case revoked meanwhile",
         [&] { forgetResult(); },
         saveAngiogram,
         [&](Connection& c) {
             // The revocation needs a guard, whose transaction it joins. In the same-moment run
             // the guard stands inside the transaction that meet has opened, so its commit does
             // not yet show the change to the window's connection; the outer commit does.
             TransactionGuard tx(c);
             RevokeCathLabCase(tx, kCaseStay, QStringLiteral("CS000104"), QStringLiteral("CL101"));
             tx.commit();
         },
         Meets::Refused, QStringLiteral("The case of this request was revoked at another workstation since you opened it."),
         [&] {
             // The status of the request and the number of its results in one text. "R/0" means
             // revoked with no result written. A draft that got through would show in the count
             // even if the status had stayed right.
             return text(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = ?"), {kRequest}) +
                    QStringLiteral("/") + QString::number(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {kRequest}));
         },
         QStringLiteral("R/0"), QStringLiteral("D/1")},

        // The patient's weight taken at another workstation while the result is written: the save
        // writes only the measurements the user changed.
        {"the patient's measurements beside an angiogram result",
         [&] {
             // Weight and height are set anew each time; with the 79 of the last meeting still
             // stored, the other's UPDATE would change nothing and the row would pass without
             // testing anything.
             forgetResult();
             conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Weight = '81', Height = '182' WHERE IDNum = ?"), {kCaseStay});
         },
         saveAngiogram,
         [&](Connection& c) {
             // The window types only the interpretation and leaves the weight it read, 81,
             // untouched. A save that wrote all measurements back would put 81 over this 79; the
             // row expects 79 after both moments, with no question.
             c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Weight = '79' WHERE IDNum = ?"), {kCaseStay});
         },
         Meets::Kept, QString(),
         [&] { return text(QStringLiteral("SELECT Weight FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"), {kCaseStay}); },
         QString(), QStringLiteral("79")},

        {"the delete of an angiogram result saved elsewhere since",
         [&] {
             // The result is stored first, so the window opens on something it can delete. The
             // other workstation then saves over that draft, and the user must learn that the text
             // to be deleted is no longer the one on the screen.
             forgetResult();
             conn().call(QStringLiteral("Clinical_Area..CLSaveAngiogram"), anotherStationsDraft(QStringLiteral("AS READ")));
         },
         [&](int answer, When when, const std::function<void()>& between) {
             frmAngiogram* w = openAngiogram();
             between();
             // The place of the question differs with the moment. A change already committed is
             // seen on the click, so its answer is queued ahead of the confirmation. A change
             // still pending is noticed only when the delete itself has waited for it, after the
             // confirmation and the validation, so its answer is queued last. In the wrong order a
             // No would answer the confirmation instead.
             if (when == When::Before) UiScript::queueAnswer(answer); // asked before anything else
             UiScript::queueAnswer(vbYes);                              // "Are you sure to delete this result?"
             queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
             if (when == When::SameMoment) UiScript::queueAnswer(answer);
             w->cmdDelete->click();
             return QString();
         },
         [&](Connection& c) { c.call(QStringLiteral("Clinical_Area..CLSaveAngiogram"), anotherStationsDraft(QStringLiteral("THEIRS"))); },
         Meets::Asked, QStringLiteral("This result was saved by CL002 at another workstation since you opened it."),
         resultNow,
         QStringLiteral("THEIRS"), QStringLiteral("deleted")},

        {"a heart diagram saved elsewhere since it was opened",
         [&] { storedDiagram(Qt::green); },
         drawAndSaveDiagram,
         [&](Connection& c) {
             // The other workstation reads the stored diagram itself before it saves, so its own
             // check passes and it becomes the last user. Afterwards the user stored tells whose
             // drawing stands: CL002 after No, CL001, who validated in the window, after Yes.
             HeartDiagramData::SaveDiagram(c, kCaseStay, kRequest, QStringLiteral("CL002"), DiagramPictureOf(Qt::blue),
                                           HeartDiagramData::ReadStoredDiagram(c, kCaseStay, kRequest));
         },
         Meets::Asked, QStringLiteral("This heart diagram was saved by CL002 on "),
         [&] { return text(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbCLImage WHERE RequestNum = ?"), {kRequest}); },
         QStringLiteral("CL002"), QStringLiteral("CL001")},

        // An older build writes the drawing without moving its revision or naming its user.
        {"a heart diagram written by an older build",
         [&] { storedDiagram(Qt::green); },
         drawAndSaveDiagram,
         [&](Connection& c) {
             // Only the picture changes, so the stored user is still the CL003 of prepare and the
             // question names that user. It also means that the user cannot tell whose picture
             // stands, which is why this row compares the pictures themselves.
             c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCLImage SET PatImage = ? WHERE IDNum = ? AND RequestNum = ?"),
                       {DiagramPictureOf(Qt::blue), kCaseStay, kRequest});
         },
         Meets::Asked, QStringLiteral("This heart diagram was saved by CL003 on "),
         [&] {
             // The window's own picture is not known byte for byte, so the test compares with the
             // other's blue one: the same bytes are theirs, anything else counts as mine.
             const QByteArray stored = conn().scalar(QStringLiteral("SELECT PatImage FROM CLINICAL_AREA..tbCLImage WHERE RequestNum = ?"), {kRequest}).toByteArray();
             return stored == DiagramPictureOf(Qt::blue) ? QStringLiteral("theirs") : QStringLiteral("mine");
         },
         QStringLiteral("theirs"), QStringLiteral("mine")},

        {"an interpretation template saved elsewhere since it was opened",
         [&] { saveTemplate(conn(), QStringLiteral("CL102"), QStringLiteral("AS READ"), QStringLiteral("CL003")); },
         editAndSaveTemplate,
         [&](Connection& c) { saveTemplate(c, QStringLiteral("CL102"), QStringLiteral("THEIRS"), QStringLiteral("CL002")); },
         Meets::Asked, QStringLiteral("This interpretation template was saved by CL002 at another workstation since you opened it."),
         [&] { return templateText(QStringLiteral("CL102")); }, QStringLiteral("THEIRS"), QStringLiteral("MINE")},

        {"an interpretation template written by an older build",
         [&] { saveTemplate(conn(), QStringLiteral("CL102"), QStringLiteral("AS READ"), QStringLiteral("CL003")); },
         editAndSaveTemplate,
         [&](Connection& c) {
             // Replaces the text and leaves the user, so the question names CL003, who saved the
             // template in prepare. That the text differs from what the window read is the only
             // sign of the change.
             c.execute(QStringLiteral("UPDATE CLINICAL_AREA..TBCLINTERPRETATION SET Interpretation = '{\\rtf1\\ansi THEIRS\\par}' "
                                      "WHERE ExamID = 'CL102'"));
         },
         Meets::Asked, QStringLiteral("This interpretation template was saved by CL003 at another workstation since you opened it."),
         [&] { return templateText(QStringLiteral("CL102")); }, QStringLiteral("THEIRS"), QStringLiteral("MINE")},

        {"the delete of an interpretation template saved elsewhere since",
         [&] { saveTemplate(conn(), QStringLiteral("CL102"), QStringLiteral("AS READ"), QStringLiteral("CL003")); },
         [&](int answer, When when, const std::function<void()>& between) {
             frmInterpretBuild* w = editTemplate();
             between();
             // As with the angiogram's delete, the question comes before the confirmation when the
             // change is already committed and after the validation when the delete had to wait
             // for it. The answers are queued in the order in which they are asked.
             if (when == When::Before) UiScript::queueAnswer(answer);
             UiScript::queueAnswer(vbYes); // "Delete intepretation template of exam ...?"
             queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
             if (when == When::SameMoment) UiScript::queueAnswer(answer);
             w->cmdDelete->click();
             return QString();
         },
         [&](Connection& c) { saveTemplate(c, QStringLiteral("CL102"), QStringLiteral("THEIRS"), QStringLiteral("CL002")); },
         Meets::Asked, QStringLiteral("This interpretation template was saved by CL002 at another workstation since you opened it."),
         [&] { return templateText(QStringLiteral("CL102")); }, QStringLiteral("THEIRS"), QStringLiteral("none")},

        // ---- the discharge, its order and the department's clearance -----------------------------
        {"a discharge order saved elsewhere since it was read",
         [&] { conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?"), {stay}); },
         saveOrder,
         [&](Connection& c) {
             // another workstation's order window: the stay held, as its save takes it
             TransactionGuard tx(c);
             // prepare has removed the notice, so there is no order row for the window's save to
             // wait on. Holding the stay gives both saves one thing to meet at, and the window
             // then finds an order where it had read none.
             HoldStay(c, stay);
             // The user and the first time given here, 10:15 on 12/12/2026, are what the question
             // must show. Change them together with the expected words.
             c.call(QStringLiteral("STATION..Nurse_SendDcrNotice"),
                    {stay, QStringLiteral("CL002"), QDateTime(QDate(2026, 12, 12), QTime(10, 15)), QDateTime(QDate(2026, 12, 12), QTime(10, 0)),
                     QDateTime(QDate(2026, 12, 12), QTime(0, 0)), QVariant(QMetaType(QMetaType::QDateTime)), QStringLiteral("THEIRS"), QString(),
                     QString(), QString(), QStringLiteral("S"), QStringLiteral("OTHER"), QStringLiteral("I")});
             tx.commit();
         },
         Meets::Asked, QStringLiteral("This discharge order was changed by CL002 on 12/12/2026 10:15 AM at another workstation"),
         [&] { return text(QStringLiteral("SELECT FinalDiagnosis FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?"), {stay}); },
         QStringLiteral("THEIRS"), QStringLiteral("MINE")},

        // The billing office's program writes the order alone (no stay held) while this window
        // changes it.
        {"a discharge order changed by another program",
         [&] { notice(stay, QStringLiteral("S")); },
         saveOrder,
         [&](Connection& c) {
             // Sets neither a user nor a time, so the expected question ends before either. The
             // order exists already in this row, so the save can be held up by the order itself
             // without the stay being held.
             c.execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET FinalDiagnosis = 'THEIRS' WHERE IDNum = ?"), {stay});
         },
         Meets::Asked, QStringLiteral("This discharge order was changed"),
         [&] { return text(QStringLiteral("SELECT FinalDiagnosis FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?"), {stay}); },
         QStringLiteral("THEIRS"), QStringLiteral("MINE")},

        // The billing office (another program) prints the processing sheet while the order is shown.
        {"the revocation of a discharge order",
         [&] { notice(stay, QStringLiteral("F")); },
         [&](int, When, const std::function<void()>& between) {
             auto o = std::make_shared<frmHBPS>(patientOf(stay, QStringLiteral("303")));
             // Shows that the window had read the order as one that may still be revoked. If the
             // button were disabled from the start, the refusal would not prove that the save
             // checks again.
             EXPECT_TRUE(o->cmdRevoke->isEnabled());
             between();
             // The revocation asks for a reason as well as a user, so it is queued as a
             // cancellation and not as a plain validation.
             queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("WRONG PATIENT"));
             o->cmdRevoke->click(); // "Are you sure ...?" answered Yes
             return QString();
         },
         [&](Connection& c) {
             // The status goes from F to P after the window has read it. The save must go by the
             // status stored at that moment and leave it P; an R would mean that the order was
             // revoked after the sheet was printed.
             c.execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'P' WHERE IDNum = ?"), {stay});
         },
         Meets::Refused, QStringLiteral("The billing printed the processing sheet of this discharge order after this window read it."),
         [&] { return text(QStringLiteral("SELECT RecordStatus FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?"), {stay}); },
         QStringLiteral("P"), QStringLiteral("R")},

        // The billing office revokes the order while the discharge dialog is shown.
        {"the discharge of a stay",
         [&] {
             // The stay is made ready to leave: its notice stands at P and it has no discharge
             // date. From there the window may discharge the patient, until the billing takes the
             // order back.
             notice(leaving, QStringLiteral("P"));
             conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL WHERE IDNum = ?"), {leaving});
         },
         [&](int, When, const std::function<void()>& between) {
             auto d = std::make_shared<frmDischargeMenu>(patientOf(leaving, QStringLiteral("201")));
             between();
             // The confirmation is answered Yes, so that only the check made with the save can
             // stop the discharge. With a No the stay would remain open for the wrong reason.
             UiScript::queueAnswer(vbYes); // "The Patient is about to be discharged. ..."
             d->cmdOptions[0]->click();
             return QString();
         },
         [&](Connection& c) {
             c.call(QStringLiteral("Billing..sp_Billing_RevokeHBPS"), {leaving, QStringLiteral("BILL01"), QStringLiteral("RECOMPUTED")});
         },
         Meets::Refused, QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print the Processing Sheet."),
         [&] {
             // The date itself depends on when the test runs, so it is reduced to whether there is
             // one. "open" shows that the refused discharge wrote no date.
             return text(QStringLiteral("SELECT CASE WHEN DcrDate IS NULL THEN 'open' ELSE 'discharged' END FROM PATIENT_DATA..tbPatient "
                                        "WHERE IDNum = ?"),
                         {leaving});
         },
         QStringLiteral("open"), QStringLiteral("discharged")},

        // Another workstation moves the patient while this dialog is open.
        {"a room transfer",
         [&] {
             // The patient is put back in room 201, which is also the room handed to the dialog,
             // and the transfers of earlier meetings are deleted. The question names who made the
             // last transfer and when, so an old one left here could be taken for the new.
             conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '201', DcrDate = NULL WHERE IDNum = ?"), {leaving});
             conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientRoomTransfer WHERE IDNum = ?"), {leaving});
         },
         [&](int answer, When when, const std::function<void()>& between) {
             auto d = std::make_shared<frmDischargeMenu>(patientOf(leaving, QStringLiteral("201")));
             // The new room is typed before the other's transfer comes, as by a user who is
             // already filling in the dialog.
             QTest::keyClicks(d->txtNewRoom, QStringLiteral("303"));
             between();
             // Again the answers follow the moment: a committed transfer is asked about first, one
             // still pending only after the confirmation and the validation, when the save has
             // waited for it.
             if (when == When::Before) UiScript::queueAnswer(answer); // asked before its questions
             UiScript::queueAnswer(vbYes);                              // "Are you sure you want to Transfer ...?"
             queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
             if (when == When::SameMoment) UiScript::queueAnswer(answer);
             d->cmdTransfer[0]->click();
             return QString();
         },
         [&](Connection& c) {
             // The patient goes to 305, while this window wants 303. Three different rooms, 201 as
             // read, 305 and 303, make it plain which write stands. The time 09:05 and the user
             // CL002 reappear in the expected question.
             c.call(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"),
                    {leaving, QStringLiteral("305"), QDateTime(QDate(2026, 12, 12), QTime(9, 5)), QStringLiteral("CL002"), 1500.0,
                     QStringLiteral("0")});
         },
         Meets::Asked, QStringLiteral("The room of this patient was changed by CL002 on 12/12/2026 09:05 AM at another workstation"),
         [&] { return text(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {leaving}); },
         QStringLiteral("305"), QStringLiteral("303")},

        // Another workstation clears the notice while this one types its remarks.
        {"the department's clearance of a discharge notice",
         [&] {
             // The notice is there but the department's clearance is not, so the window opens with
             // the patient still to be cleared. The clearance of an earlier meeting would make it
             // show a finished one.
             notice(stay, QStringLiteral("F"));
             conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?"), {stay});
         },
         [&](int, When, const std::function<void()>& between) {
             auto d = std::make_shared<frmClearPatient>();
             d->IDNum = stay;
             d->show();
             // Confirms that the window read the stay as not yet cleared, before the other
             // workstation clears it.
             EXPECT_EQ(d->txtClearDate->text(), QStringLiteral("For clearing"));
             QTest::keyClicks(d->txtClearRemarks, QStringLiteral("MINE"));
             between();
             d->cmdSave->click();
             return QString();
         },
         [&](Connection& c) {
             c.call(QStringLiteral("STATION..spCL_ClearPatientForDischarge"), {stay, QStringLiteral("CL002"), QStringLiteral("THEIRS")});
         },
         Meets::Refused, QStringLiteral("This patient was cleared for discharge by CL002 on "),
         [&] {
             // The count is taken with the user and the remarks, so a second clearance written
             // beside the first cannot hide. Had both been stored, the text would read
             // "2/CL001/MINE" instead of "1/CL002/THEIRS".
             return text(QStringLiteral("SELECT COUNT(*) || '/' || MIN(ClearedBy) || '/' || MIN(Remarks) FROM STATION..tbNurseDeptClearance "
                                        "WHERE IDNum = ? AND DepartmentID = 'CL'"),
                         {stay});
         },
         QStringLiteral("1/CL002/THEIRS"), QStringLiteral("1/CL001/MINE")},

        // ---- the charging entry's returned items of a package ------------------------------------
        {"the returned items of a package marked elsewhere since",
         billPackage,
         markReturnedItems,
         [&](Connection& c) {
             // The other workstation marks one of the two sheaths, while this window marks the
             // ECG. It reads the basis on its own connection just before, so its save passes its
             // check. The items differ on purpose, so that the stored item tells whose marking
             // stands.
             SaveReturnedItems(c, stay, packageSlip, main, QStringLiteral("TPK05"), QStringLiteral("CL002"),
                               {{QString(), QStringLiteral("CS"), QStringLiteral("SUP0002"), QStringLiteral("INTRODUCER SHEATH 6FR"),
                                 QStringLiteral("2"), Money::fromText(QStringLiteral("700.50")), Money::fromText(QStringLiteral("1401")),
                                 QStringLiteral("1")}},
                               ReadBasis(c, ReturnedItemsBasis(stay, packageSlip, main, QStringLiteral("TPK05"))));
         },
         Meets::Asked, QStringLiteral("The returned items of this package were changed by CL002 on "),
         [&] {
             // "SUP0002/1" is theirs and "HS001/1" mine. If the save had added its item beside the
             // other's, the count would be 2, so a Yes must replace the markings and not mix them.
             return text(QStringLiteral("SELECT MIN(ItemID) || '/' || COUNT(*) FROM CLINICAL_AREA..tbCLReturnedItems WHERE IDNum = ? AND RefNum = ?"),
                         {stay, packageSlip});
         },
         QStringLiteral("SUP0002/1"), QStringLiteral("HS001/1")},

        // The package's line is revoked elsewhere while the dialog is open: its reversal on the bill.
        {"the returned items of a package revoked since",
         billPackage,
         markReturnedItems,
         [&](Connection& c) {
             // The reversal is a second bill line of -1 and -100 against the charge of 1 and 100,
             // which leaves nothing billed. The stay is held as well, so that in the same-moment
             // run the window's save waits until the reversal can be seen.
             TransactionGuard tx(c);
             HoldStay(c, stay);
             c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Refnum, Amount, UserID, DrCr) "
                                      "VALUES (?, ?, 'TPK05', -1, ?, -100, 'CL002', 'D')"),
                       {stay, main, packageSlip});
             tx.commit();
         },
         Meets::Refused, QStringLiteral("This package was revoked by CL002 at another workstation"),
         [&] {
             // A refused save must leave no returned item of the revoked package. Just the number
             // matters, since the other workstation writes none in this row.
             return QString::number(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLReturnedItems WHERE IDNum = ? AND RefNum = ?"),
                                          {stay, packageSlip}));
         },
         QStringLiteral("0"), QStringLiteral("1")},

        // ---- requests, schedules and cases -----------------------------------------------------
        // The pharmacy (another program) processes the note while the status list shows it pending.
        {"the revocation of a transcription note",
         [&] {
             // One note, not yet processed, is stored after the old ones are removed. The status
             // list therefore has it in its first row, the one clicked below.
             conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseTranscriptionNote WHERE IDNum = ?"), {stay});
             MedicationRequestData::SaveTranscriptionNotes(conn(), {hospNum, stay, QStringLiteral("D01"), QStringLiteral("CL001"),
                                                                    QStringLiteral("CL"), QStringLiteral("303")},
                                                           {{QStringLiteral("20103"), QStringLiteral("CLOPIDOGREL 75MG TAB"),
                                                             QStringLiteral("OD"), QStringLiteral("30"), Money::fromCentavos(114000),
                                                             QString(), QStringLiteral("0")}});
         },
         [&](int, When, const std::function<void()>& between) {
             auto w = std::make_shared<frmTranscriptionStatus>(stay);
             w->show();
             // The note is chosen while it is still pending, and the pharmacy's change follows.
             // The list on the screen goes on showing the old state, so the revocation has to look
             // at the stored one.
             clickCell(w->MSHFlexAssess, 1, 1);
             between();
             UiScript::queueAnswer(vbYes); // "Are you sure to revoke?"
             w->cmdOption[0]->click();
             return QString();
         },
         [&](Connection& c) {
             // The status is no longer what the list read. The revocation must refuse and leave
             // this value; "REVOKED" in its place would cancel a medicine the pharmacy has already
             // handled.
             c.execute(QStringLiteral("UPDATE STATION..tbNurseTranscriptionNote SET Status = 'OR0100' WHERE IDNum = ?"), {stay});
         },
         Meets::Refused, QStringLiteral("Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY.."),
         [&] { return text(QStringLiteral("SELECT Status FROM STATION..tbNurseTranscriptionNote WHERE IDNum = ?"), {stay}); },
         QStringLiteral("OR0100"), QStringLiteral("REVOKED")},

        // The communication window's revocation (its data function) of a request another
        // workstation processes meanwhile.
        {"the revocation of a request sent to the department",
         [&] { openRequest(QStringLiteral("RQAUDIT1"), caseStay); },
         [&](int, When, const std::function<void()>& between) {
             // The data function is given just the number of the request and reads no earlier
             // state, so between() stands directly before the call. The function answers true or
             // false; the refusal is worded here so that meet can compare it like the others.
             between();
             return RequestProcessingData::RevokeOpenRequest(conn(), QStringLiteral("RQAUDIT1"), QStringLiteral("CL001"), QStringLiteral("WRONG"))
                        ? QString()
                        : QStringLiteral("This request was processed or revoked at another workstation meanwhile. Nothing was revoked.");
         },
         [&](Connection& c) {
             // The stay of this request has an open case, which processing needs. On `stay` the
             // other's change might not take place, and the revocation would then succeed.
             RequestProcessingData::ProcessRequests(c, {{QStringLiteral("RQAUDIT1"), QStringLiteral("CL001")}}, QStringLiteral("CL002"),
                                                    QDateTime(QDate(2026, 12, 12), QTime(9, 0)), false);
         },
         Meets::Refused, QStringLiteral("This request was processed or revoked at another workstation meanwhile."),
         [&] { return requestStatus(QStringLiteral("RQAUDIT1")); }, QStringLiteral("X"), QStringLiteral("R")},

        // Request processing (its data function) of a request another workstation revokes meanwhile.
        {"the processing of a request sent to the department",
         [&] { openRequest(QStringLiteral("RQAUDIT2"), caseStay); },
         [&](int, When, const std::function<void()>& between) {
             between();
             // Processing does not fail as a whole for a request that was handled meanwhile: it
             // reports such requests in `changed`. A request listed there counts as refused, and
             // requestStatus then shows that the revocation stands.
             const RequestProcessingData::ProcessOutcome out = RequestProcessingData::ProcessRequests(
                 conn(), {{QStringLiteral("RQAUDIT2"), QStringLiteral("CL001")}}, QStringLiteral("CL001"), GetServerDate(), false);
             return out.changed.isEmpty() ? QString()
                                          : QStringLiteral("These requests were processed or revoked at another workstation meanwhile");
         },
         [&](Connection& c) {
             // The reverse of the row before: here the revocation comes first. Together the two
             // show that whichever is committed first stands and the later one writes nothing.
             RequestProcessingData::RevokeOpenRequest(c, QStringLiteral("RQAUDIT2"), QStringLiteral("CL002"), QStringLiteral("THEIRS"));
         },
         Meets::Refused, QStringLiteral("These requests were processed or revoked at another workstation meanwhile"),
         [&] { return requestStatus(QStringLiteral("RQAUDIT2")); }, QStringLiteral("R"), QStringLiteral("X")},

        // The workspace's revocation of its own order (its data function), processed elsewhere meanwhile.
        {"the revocation of an order of the station",
         [&] { openRequest(QStringLiteral("RQAUDIT3"), caseStay); },
         [&](int, When, const std::function<void()>& between) {
             between();
             // The function returns the state it met, and RevokeRefusal turns that into the words
             // for the user, naming who processed the request. An empty text would mean that the
             // order was revoked.
             return ExamOrderingData::RevokeRefusal(
                 ExamOrderingData::RevokeRequest(conn(), QStringLiteral("RQAUDIT3"), QStringLiteral("CL001"), QStringLiteral("WRONG"),
                                                 QStringLiteral("CL")));
         },
         [&](Connection& c) {
             RequestProcessingData::ProcessRequests(c, {{QStringLiteral("RQAUDIT3"), QStringLiteral("CL001")}}, QStringLiteral("CL002"),
                                                    QDateTime(QDate(2026, 12, 12), QTime(9, 0)), false);
         },
         Meets::Refused, QStringLiteral("Item(s)/exam(s) requested has been processed By: CL002"),
         [&] { return requestStatus(QStringLiteral("RQAUDIT3")); }, QStringLiteral("X"), QStringLiteral("R")},

        // The department's schedule: a pending request confirmed at two workstations.
        {"the confirmation of a schedule request",
         [&] {
             // A single pending request is stored, so that the lookups by stay further down find
             // the same one. With confirmed requests of earlier meetings left in the table, the
             // key could belong to a different row.
             conn().execute(QStringLiteral("DELETE FROM SCHEDULE..TBCLSCHEDULE WHERE IDNum = ?"), {stay});
             conn().call(QStringLiteral("Schedule..SaveCLScheduleRequest"),
                         {stay, QStringLiteral("CL001"), QDateTime(QDate(2026, 12, 20), QTime(0, 0)), QTime(9, 0), QStringLiteral("PCI"),
                          QString(), QStringLiteral("AS READ"), QStringLiteral("P"), QString(), QString(), QStringLiteral("CL001")});
         },
         [&](int, When, const std::function<void()>& between) {
             // The key is read before the other workstation confirms, as a window would hold it
             // from its list. Both sides then confirm the same request.
             const QString key = text(QStringLiteral("SELECT ScheduleID FROM SCHEDULE..TBCLSCHEDULE WHERE IDNum = ?"), {stay});
             between();
             const Recordset rs = conn().call(QStringLiteral("Schedule..SaveCLScheduleRequest"),
                                              {QString(), QStringLiteral("CL001"), QDateTime(QDate(2026, 12, 21), QTime(0, 0)), QTime(10, 0),
                                               QStringLiteral("PCI"), QString(), QStringLiteral("MINE"), QStringLiteral("C"), key, QString(),
                                               QString(), QStringLiteral("CL001")});
             // No row affected means that the request was no longer pending when the routine
             // wrote. That number is the only sign the caller gets, so it must be looked at; the
             // call itself does not fail.
             return rs.toInt(QStringLiteral("RowsAffected")) == 0 ? QStringLiteral("This request is no longer pending") : QString();
         },
         [&](Connection& c) {
             const QString key = DbValue::text(c.scalar(QStringLiteral("SELECT ScheduleID FROM SCHEDULE..TBCLSCHEDULE WHERE IDNum = ?"), {stay}));
             // Confirms the same key with another date and other remarks. As both sides would set
             // the status C, the remarks are what tells them apart afterwards.
             c.call(QStringLiteral("Schedule..SaveCLScheduleRequest"),
                    {QString(), QStringLiteral("CL002"), QDateTime(QDate(2026, 12, 22), QTime(0, 0)), QTime(11, 0), QStringLiteral("PCI"),
                     QString(), QStringLiteral("THEIRS"), QStringLiteral("C"), key, QString(), QString(), QStringLiteral("CL002")});
         },
         Meets::Refused, QStringLiteral("This request is no longer pending"),
         [&] { return text(QStringLiteral("SELECT Remarks FROM SCHEDULE..TBCLSCHEDULE WHERE IDNum = ?"), {stay}); },
         QStringLiteral("THEIRS"), QStringLiteral("MINE")},

        // The operating room's confirmed schedule revoked at two workstations.
        {"the revocation of a confirmed operating-room schedule",
         [&] {
             conn().execute(QStringLiteral("DELETE FROM SCHEDULE..tbORRequest WHERE IDNum = ?"), {stay});
             // Three days from now instead of a fixed date, so that the schedule is still ahead
             // whenever the test runs.
             conn().execute(QStringLiteral("INSERT INTO SCHEDULE..tbORRequest (ScheduleDate, Description, IDNum, HospNum, StationID, RecordStatus) "
                                           "VALUES (?, 'PCI', ?, ?, 'CL', 'C')"),
                            {QDateTime::currentDateTime().addDays(3), stay, hospNum});
         },
         [&](int, When, const std::function<void()>& between) {
             const QString id = text(QStringLiteral("SELECT RequestID FROM SCHEDULE..tbORRequest WHERE IDNum = ?"), {stay});
             between();
             // The second revocation must answer false. Both would leave the status R, so the row
             // reads the user as well: "R/CL001" would mean that the first revocation was
             // overwritten by the second.
             return RequestProcessingData::RevokeConfirmedSchedule(conn(), id, stay, QStringLiteral("CL001")) ? QString()
                                                                                                             : QStringLiteral("not revoked");
         },
         [&](Connection& c) {
             const QString id = DbValue::text(c.scalar(QStringLiteral("SELECT RequestID FROM SCHEDULE..tbORRequest WHERE IDNum = ?"), {stay}));
             RequestProcessingData::RevokeConfirmedSchedule(c, id, stay, QStringLiteral("CL002"));
         },
         Meets::Refused, QStringLiteral("not revoked"),
         [&] { return text(QStringLiteral("SELECT RecordStatus || '/' || RevokedBy FROM SCHEDULE..tbORRequest WHERE IDNum = ?"), {stay}); },
         QStringLiteral("R/CL002"), QStringLiteral("R/CL001")},

        // A department case discharged at two workstations.
        {"the discharge of a department case",
         [&] {
             // The case is made anew for each meeting, since a discharged one cannot be discharged
             // again. It has a number of its own, so it does not touch the cases that other rows
             // rely on.
             conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLPatient WHERE CathLabNum = 'CLAUDIT'"));
             conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus) VALUES "
                                           "('CLAUDIT', ?, ?, 'X')"),
                            {stay, hospNum});
         },
         [&](int, When, const std::function<void()>& between) {
             between();
             // The number of cases discharged is the answer: 0 when the other workstation was
             // first. DischargedBy must then still name CL002, as the later call may not put its
             // own user over it.
             return CaseActionsData::DischargeCase(conn(), QStringLiteral("CLAUDIT"), QStringLiteral("CL001")) > 0
                        ? QString()
                        : QStringLiteral("Patient was not discharged: the case is no longer active.");
         },
         [&](Connection& c) { CaseActionsData::DischargeCase(c, QStringLiteral("CLAUDIT"), QStringLiteral("CL002")); },
         Meets::Refused, QStringLiteral("Patient was not discharged: the case is no longer active."),
         [&] { return text(QStringLiteral("SELECT DischargedBy FROM CLINICAL_AREA..tbCLPatient WHERE CathLabNum = 'CLAUDIT'")); },
         QStringLiteral("CL002"), QStringLiteral("CL001")},

        // A request to admit a visit's patient, revoked while the admitting office admits it.
        {"the revocation of a request for admission",
         [&] {
             conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbER_Admitting_Communication WHERE OPDIDNum = 'AUDIT1B'"));
             // An empty status marks the request as pending. The visit number belongs to this row
             // alone, so the deletion before it removes no other request.
             conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum, RequestedBy, RequestDate, "
                                           "RecordStatus) VALUES (?, 'AUDIT1B', 'CL001', GETDATE(), '')"),
                            {hospNum});
         },
         [&](int, When, const std::function<void()>& between) {
             between();
             // The function revokes what is still pending and returns how many that were. After
             // the admitting office has set A there are none, and the A must stay.
             return AdmissionRequestData::RevokePendingRequests(conn(), QStringLiteral("AUDIT1B")) > 0
                        ? QString()
                        : QStringLiteral("The admission request is no longer pending.");
         },
         [&](Connection& c) {
             c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbER_Admitting_Communication SET RecordStatus = 'A' WHERE OPDIDNum = 'AUDIT1B'"));
         },
         Meets::Refused, QStringLiteral("The admission request is no longer pending."),
         [&] { return text(QStringLiteral("SELECT RecordStatus FROM PATIENT_DATA..tbER_Admitting_Communication WHERE OPDIDNum = 'AUDIT1B'")); },
         QStringLiteral("A"), QStringLiteral("R")},

        // ---- the chart entries of the workspace, through their data functions and the one loop --
        {"the diet of a stay",
         [&] { conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietRemarks = 'AS READ' WHERE IDNum = ?"), {stay}); },
         [&](int answer, When, const std::function<void()>& between) {
             ChartRequestData::DietChange d;
             d.idNum = stay;
             d.hospNum = hospNum;
             d.dietID = QStringLiteral("LSLF");
             d.remarks = QStringLiteral("MINE");
             d.validatedUserName = QStringLiteral("DELA CRUZ, ANA");
             d.when = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
             d.logRemarks = QStringLiteral("THIS WORKSTATION");
             d.validatedUserID = QStringLiteral("CL001");
             d.stationID = QStringLiteral("CL");
             // Read before between(), as the window does when it opens. These values are what the
             // save compares with the stored diet.
             BasisValues read = ChartRequestData::ReadDiet(conn(), stay).read;
             between();
             UiScript::queueAnswer(answer);
             SaveOverChanges(read, ReplaceChangeQuestion(QStringLiteral("The diet of this patient was changed")), [&](const BasisValues& r) {
                 // The loop hands in the values to check against on each try. After a Yes it tries
                 // again with the newer ones; if the first values were kept in d, the second try
                 // would meet the same change again.
                 d.read = r;
                 ChartRequestData::SaveDiet(conn(), d);
             });
             return QString();
         },
         [&](Connection& c) {
             ChartRequestData::DietChange d;
             d.idNum = stay;
             d.hospNum = hospNum;
             d.dietID = QStringLiteral("SOFT");
             d.remarks = QStringLiteral("THEIRS");
             d.validatedUserName = QStringLiteral("CRUZ, MARIA");
             d.when = QDateTime(QDate(2026, 12, 12), QTime(9, 30));
             d.logRemarks = QStringLiteral("OTHER WORKSTATION");
             d.validatedUserID = QStringLiteral("CL002");
             d.stationID = QStringLiteral("CL");
             // The other workstation reads on its own connection just before it saves, so its
             // change goes through without a question. Its user name, CRUZ, MARIA, is the one the
             // expected question shows.
             d.read = ChartRequestData::ReadDiet(c, stay).read;
             ChartRequestData::SaveDiet(c, d);
         },
         Meets::Asked, QStringLiteral("The diet of this patient was changed by CRUZ, MARIA on "),
         [&] { return text(QStringLiteral("SELECT DietRemarks FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"), {stay}); },
         QStringLiteral("THEIRS"), QStringLiteral("MINE")},

        {"the precautions of a stay",
         [&] { conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'AS READ' WHERE IDNum = ?"), {stay}); },
         [&](int answer, When, const std::function<void()>& between) {
             // The precautions are saved with the whole of `read`, not with the argument of the
             // lambda. The loop is given read.values itself, so the newer values for a second try
             // reach the save through this object. A copy handed to the loop would leave the save
             // checking against the old ones.
             ChartRequestData::PrecautionsRead read = ChartRequestData::PrecautionsAsRead(conn(), stay);
             between();
             UiScript::queueAnswer(answer);
             SaveOverChanges(read.values, ReplaceChangeQuestion(QStringLiteral("The precautions of this patient were changed")),
                             [&](const BasisValues&) {
                                 ChartRequestData::SavePrecautions(conn(), stay, QStringLiteral("MINE"), read, QStringLiteral("CL001"),
                                                                   QStringLiteral("CL"));
                             });
             return QString();
         },
         [&](Connection& c) {
             // The read and the save are made in one statement on the other connection, so nothing
             // can have changed in between. It stores THEIRS under CL002, the name the question
             // gives.
             ChartRequestData::SavePrecautions(c, stay, QStringLiteral("THEIRS"), ChartRequestData::PrecautionsAsRead(c, stay),
                                               QStringLiteral("CL002"), QStringLiteral("CL"));
         },
         Meets::Asked, QStringLiteral("The precautions of this patient were changed by CL002 on "),
         [&] { return text(QStringLiteral("SELECT Precautions FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"), {stay}); },
         QStringLiteral("THEIRS"), QStringLiteral("MINE")},

        {"a nurse's note edited by its author at another workstation",
         [&] {
             conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseNotes WHERE IDNum = ?"), {stay});
             // Written by CL002 as the author. The edits below give no user, so the question can
             // name CL002 only from the note itself.
             ChartData::SaveNote(conn(), stay, QDate(2026, 12, 12), QTime(8, 0), QStringLiteral("AS READ"), QStringLiteral("6AM-2PM"),
                                 QStringLiteral("CL002"), QStringLiteral("CL"));
         },
         [&](int answer, When, const std::function<void()>& between) {
             // The stay has a single note after prepare, so the highest number is that note. It
             // stays the same through both edits, which change the note and add none.
             const QString note = text(QStringLiteral("SELECT MAX(TransNum) FROM STATION..tbNurseNotes WHERE IDNum = ?"), {stay});
             BasisValues read = ChartData::NoteAsRead(conn(), note);
             between();
             UiScript::queueAnswer(answer);
             SaveOverChanges(read, ReplaceChangeQuestion(QStringLiteral("This note was changed")), [&](const BasisValues& r) {
                 // Each try passes the values the loop gives it. After a No the function is not
                 // called again and the text THEIRS stays.
                 ChartData::UpdateNote(conn(), QStringLiteral("6AM-2PM"), QDate(2026, 12, 12), QTime(8, 0), QStringLiteral("MINE"), note, r);
             });
             return QString();
         },
         [&](Connection& c) {
             const QString note = DbValue::text(c.scalar(QStringLiteral("SELECT MAX(TransNum) FROM STATION..tbNurseNotes WHERE IDNum = ?"), {stay}));
             ChartData::UpdateNote(c, QStringLiteral("6AM-2PM"), QDate(2026, 12, 12), QTime(8, 0), QStringLiteral("THEIRS"), note,
                                   ChartData::NoteAsRead(c, note));
         },
         Meets::Asked, QStringLiteral("This note was changed by CL002"),
         [&] { return text(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE IDNum = ?"), {stay}); },
         QStringLiteral("THEIRS"), QStringLiteral("MINE")},

        // ---- station settings --------------------------------------------------------------------
        // Another supervisor saves the mark-up (0.5 to 0.6) while this window shows it.
        {"a mark-up",
         [&] { conn().execute(QStringLiteral("UPDATE STATION..tbCLMarkUp SET MarkUp = 0.5 WHERE MarkupID = '002'")); },
         [&](int answer, When, const std::function<void()>& between) {
             auto f = std::make_shared<frmMarkupSettings>();
             f->show();
             // Looks the mark-up up by its code in the list, so the row does not depend on the
             // order of the listing. Row 0 holds the headings.
             for (int r = 1; r < f->grdListing->Rows(); ++r)
                 if (f->grdListing->TextMatrix(r, 1) == QLatin1String("002")) clickCell(f->grdListing, r, 1);
             f->cmdEdit->click();
             // The window must have read 0.5 before the other saves 0.6. If it already showed 0.6,
             // there would be no change to ask about and the failure below would be hard to read.
             EXPECT_EQ(f->txtMarkup->text(), QStringLiteral("0.5"));
             retype(f->txtMarkup, QStringLiteral("0.7"));
             between();
             // Here the confirmation comes first at both moments and the question about the change
             // after it, unlike the deletes and the room transfer, so the order of the two answers
             // is fixed.
             UiScript::queueAnswer(vbYes); // "Are you sure you want to save this entry?"
             UiScript::queueAnswer(answer);
             f->cmdSave->click();
             return QString();
         },
         [&](Connection& c) {
             SaveMarkup(c, {QStringLiteral("002"), QStringLiteral("0.6"), QStringLiteral("STAT PROCEDURE"), QStringLiteral("A"), QStringLiteral("*")},
                        ReadBasis(c, MarkupBasis(QStringLiteral("002"))));
         },
         Meets::Asked, QStringLiteral("This mark up was changed at another workstation after this window read it."),
         [&] { return MarkupValueText(conn().scalar(QStringLiteral("SELECT MarkUp FROM STATION..tbCLMarkUp WHERE MarkupID = '002'"))); },
         QStringLiteral("0.6"), QStringLiteral("0.7")},

        // Another supervisor links PKG-PCI to another procedure and deactivates PKG-CAG while this
        // window deactivates PKG-PCI: only what each changed is written, the other's change of a
        // link this one did not touch stays, and the link both changed is asked about.
        {"the package code links",
         [&] {
             // Both links are put back through their IDs, the PKG-PCI link with its procedure too,
             // because the other workstation changes that as well as the status of PKG-CAG.
             conn().execute(QStringLiteral("UPDATE STATION..tbCLPackage_CodeLink SET Status = 'A' WHERE LinkID = ?"), {linkCAG});
             conn().execute(QStringLiteral("UPDATE STATION..tbCLPackage_CodeLink SET Status = 'A', NurseItemCode = 'CL002' WHERE LinkID = ?"), {linkPCI});
         },
         [&](int answer, When, const std::function<void()>& between) {
             frmControlPanel* cp = frmControlPanel::instance();
             cp->show();
             cp->SSTab1->setCurrentIndex(1);
             // The same button begins the edit here and saves at the end. The cell is found by
             // package and procedure together, since a package may be linked to more than one.
             cp->cmdSave->click(); // Edit
             for (int r = 1; r < cp->grdPackage->Rows(); ++r)
                 if (cp->grdPackage->TextMatrix(r, 0) == QLatin1String("PKG-PCI") && cp->grdPackage->TextMatrix(r, 1) == QLatin1String("CL002"))
                     cp->grdPackage->setCurrentCell(r, 3);
             retype(cp->txtEntry, QStringLiteral("I"));
             QTest::keyClick(cp->txtEntry, Qt::Key_Return);
             between();
             queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
             UiScript::queueAnswer(answer);
             cp->cmdSave->click();
             return QString();
         },
         [&](Connection& c) {
             // The other changes both links: PKG-PCI goes to CL003 and PKG-CAG becomes inactive.
             // This window has changed just the first, so a question about PKG-CAG, or its old A
             // coming back, would be wrong.
             SavePackageLinks(c,
                              {{linkPCI, {QStringLiteral("PKG-PCI"), QStringLiteral("CL003"), QStringLiteral("A")}},
                               {linkCAG, {QStringLiteral("PKG-CAG"), QStringLiteral("CL001"), QStringLiteral("I")}}},
                              ReadBasis(c, PackageLinksBasis({linkPCI, linkCAG})), QStringLiteral("CL002"), QStringLiteral("CL"));
         },
         Meets::Asked, QStringLiteral("The link of package PKG-PCI to CL002 was changed at another workstation after this window read it."),
         [&] {
             return text(QStringLiteral("SELECT (SELECT NurseItemCode || '/' || TRIM(Status) FROM STATION..tbCLPackage_CodeLink WHERE LinkID = ?) "
                                        "|| ';' || (SELECT NurseItemCode || '/' || TRIM(Status) FROM STATION..tbCLPackage_CodeLink WHERE LinkID = ?)"),
                         {linkCAG, linkPCI});
         },
         QStringLiteral("CL001/I;CL003/A"), QStringLiteral("CL001/I;CL002/I")},

        // Another supervisor removes one code of the procedure and adds another while this one
        // adds a third: each save writes only its own change.
        {"the RVS codes of a procedure",
         [&] {
             conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLRVS WHERE ItemID = 'CL002'"));
             for (const char* code : {"92920", "92928"})
                 conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLRVS (ItemID, RVSCode) VALUES ('CL002', ?)"),
                                {QString::fromLatin1(code)});
         },
         [&](int, When, const std::function<void()>& between) {
             frmControlPanel* cp = frmControlPanel::instance();
             cp->show();
             cp->SSTab1->setCurrentIndex(2);
             for (int r = 1; r < cp->grdProcedures->Rows(); ++r)
                 if (cp->grdProcedures->TextMatrix(r, 1) == QLatin1String("CL002")) clickCell(cp->grdProcedures, r, 1);
             // The codes must belong to CL002 before the edit begins, since the save writes to the
             // procedure that was loaded. A click that missed would otherwise add the code to
             // another one.
             EXPECT_EQ(cp->loadedProcedure(), QStringLiteral("CL002"));
             cp->cmdSaveRVS->click(); // Edit
             // The last row is the one in which a new code is entered; the two loaded codes above
             // it are left as they are.
             cp->grdRVS->setCurrentCell(cp->grdRVS->Rows() - 1, 1);
             QTest::keyClicks(cp->txtRVSEntry, QStringLiteral("93452"));
             QTest::keyClick(cp->txtRVSEntry, Qt::Key_Return);
             between();
             queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
             cp->cmdSaveRVS->click();
             return QString();
         },
         [&](Connection& c) {
             // Given what was loaded and what is wanted, this save removes 92928 and adds 33210.
             // The window then adds 93452 to the 92920 and 92928 it had read. The outcome is
             // 33210, 92920 and 93452: the removed 92928 must not come back merely because the
             // window still lists it.
             SaveProcedureRVSCodes(c, QStringLiteral("CL002"), {QStringLiteral("92920"), QStringLiteral("92928")},
                                   {QStringLiteral("92920"), QStringLiteral("33210")}, QStringLiteral("CL003"));
         },
         Meets::Kept, QString(),
         [&] {
             // Sorted before they are joined, so the row tests which codes are stored and not the
             // order in which they are read.
             QStringList codes = LoadProcedureRVSCodes(conn(), QStringLiteral("CL002"));
             codes.sort();
             return codes.join(QLatin1Char(','));
         },
         QString(), QStringLiteral("33210,92920,93452")},

        // Two supervisors change one employee's rights (the window's data function): each changes
        // only the rights it ticked or unticked.
        {"a user's rights",
         [&] {
             conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = 'CL003'"));
             conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('CL003', '|22|34')"));
         },
         [&](int, When, const std::function<void()>& between) {
             // The text as the window loaded it, "|22|34". The save measures the ticks against
             // this text, not against what is stored by then, and so finds that 35 is its only
             // change.
             const QString loaded = ReadUserRightsText(conn(), QStringLiteral("CL003"));
             between();
             // this window ticks "35" and leaves the rest as loaded
             SaveUserRights(conn(), QStringLiteral("CL003"), {QStringLiteral("22"), QStringLiteral("34"), QStringLiteral("35")},
                            {QStringLiteral("22"), QStringLiteral("34"), QStringLiteral("35"), QStringLiteral("38")}, loaded, QStringLiteral("CL001"));
             return QString();
         },
         [&](Connection& c) {
             // the other unticks "34" and ticks "38"
             SaveUserRights(c, QStringLiteral("CL003"), {QStringLiteral("22"), QStringLiteral("38")},
                            {QStringLiteral("22"), QStringLiteral("34"), QStringLiteral("35"), QStringLiteral("38")},
                            ReadUserRightsText(c, QStringLiteral("CL003")), QStringLiteral("CL002"));
         },
         Meets::Kept, QString(),
         [&] {
             // The other took 34 away and added 38, this side added 35, so 22, 35 and 38 remain.
             // Although 34 is still ticked on this side, it was so when loaded and is no change;
             // writing the ticked rights as a whole would have brought it back and lost 38.
             QStringList rights = RightsOfText(ReadUserRightsText(conn(), QStringLiteral("CL003")));
             rights.sort();
             return rights.join(QLatin1Char(','));
         },
         QString(), QStringLiteral("22,35,38")},
    };
    // The rows run on one database one after another. A failed expectation does not stop the loop,
    // so a single run shows the failures of the other rows too.
    for (const Write& w : writes) meetEveryWay(w);
}

// Another supervisor's save committed while a window reads the record it shows: after the
// window's read of the record and before its read of what its save checks. The window shows the
// record as it stood before that save, and its own save asks before it replaces it; No keeps it.
TEST_F(EveryWrite, ASaveCommittedWhileTheWindowReadsTheRecordIsAskedAbout)
{
    const auto linkOf = [&](const char* package, const char* nurse) {
        return conn().scalar(QStringLiteral("SELECT LinkID FROM STATION..tbCLPackage_CodeLink WHERE PackageCode = ? AND NurseItemCode = ?"),
                             {QString::fromLatin1(package), QString::fromLatin1(nurse)}).toLongLong();
    };
    // Looked up before the cases begin, because the other workstation moves this link to CL003 and
    // a lookup by its codes would then find nothing.
    const qint64 linkPCI = linkOf("PKG-PCI", "CL002");
    // Declared outside the cases because the steps of one case share it: prepare opens the window,
    // and read, shown and save go on with the same one.
    std::shared_ptr<frmMarkupSettings> markups;
    // Looks for the package alone and not for its procedure as well, so that the row is found
    // whichever procedure the window shows. Both the check of what is shown and the edit depend on
    // it; -1 means that the package is not listed.
    const auto pciRow = [] {
        frmControlPanel* cp = frmControlPanel::existing();
        for (int r = 1; r < cp->grdPackage->Rows(); ++r)
            if (cp->grdPackage->TextMatrix(r, 0) == QLatin1String("PKG-PCI")) return r;
        return -1;
    };
    // Unlike Write, the read and the save are separate steps here, because the other's commit has
    // to fall inside the read. `shown` looks at the window between the two, and `before` is what
    // it must still display.
    struct Case {
        const char* name;
        const char* table; // the record's table, as the engines spell it (letter case aside)
        std::function<void()> prepare;
        std::function<void()> read; // the window reads the record
        std::function<void(Connection&)> elsewhere;
        std::function<QString()> shown;
        std::function<void(int answer)> save;
        QString question;
        std::function<QString()> stored;
        QString before, theirs, mine;
    };
    const Case cases[] = {
        {"a mark-up", "tbclmarkup",
         [&] {
             // The window is opened and the mark-up chosen in advance, so that the click on Edit
             // is the one read that the other's commit is timed against.
             conn().execute(QStringLiteral("UPDATE STATION..tbCLMarkUp SET MarkUp = 0.5 WHERE MarkupID = '002'"));
             markups = std::make_shared<frmMarkupSettings>();
             markups->show();
             for (int r = 1; r < markups->grdListing->Rows(); ++r)
                 if (markups->grdListing->TextMatrix(r, 1) == QLatin1String("002")) clickCell(markups->grdListing, r, 1);
         },
         [&] { markups->cmdEdit->click(); },
         [&](Connection& c) {
             // Runs before the window's read but stays uncommitted until that read is under way.
             // It checks against the 0.5 it has just read itself, so it goes through.
             SaveMarkup(c, {QStringLiteral("002"), QStringLiteral("0.6"), QStringLiteral("STAT PROCEDURE"), QStringLiteral("A"), QStringLiteral("*")},
                        ReadMarkup(c, QStringLiteral("002")).read);
         },
         [&] { return markups->txtMarkup->text(); },
         [&](int answer) {
             // The value typed, 0.7, differs from both 0.5 and 0.6, so what is stored afterwards
             // shows which side stands. The confirmation is answered first, then the question
             // about the change.
             retype(markups->txtMarkup, QStringLiteral("0.7"));
             UiScript::queueAnswer(vbYes); // "Are you sure you want to save this entry?"
             UiScript::queueAnswer(answer);
             markups->cmdSave->click();
         },
         QStringLiteral("This mark up was changed at another workstation after this window read it."),
         [&] { return MarkupValueText(conn().scalar(QStringLiteral("SELECT MarkUp FROM STATION..tbCLMarkUp WHERE MarkupID = '002'"))); },
         QStringLiteral("0.5"), QStringLiteral("0.6"), QStringLiteral("0.7")},
        {"the package code links", "tbclpackage_codelink",
         [&] {
             // No window is opened here, in contrast to the mark-up: the control panel reads its
             // links while it opens, so opening it has to be the step during which the other
             // commits.
             conn().execute(QStringLiteral("UPDATE STATION..tbCLPackage_CodeLink SET Status = 'A', NurseItemCode = 'CL002' WHERE LinkID = ?"), {linkPCI});
         },
         [&] {
             frmControlPanel* cp = frmControlPanel::instance(); // the links are read as it opens
             cp->show();
             cp->SSTab1->setCurrentIndex(1);
         },
         [&](Connection& c) {
             // Moves the link to CL003 and leaves it active. The window should still show CL002,
             // and its later save has to notice the difference.
             SavePackageLinks(c, {{linkPCI, {QStringLiteral("PKG-PCI"), QStringLiteral("CL003"), QStringLiteral("A")}}},
                              ReadBasis(c, PackageLinksBasis({linkPCI})), QStringLiteral("CL002"), QStringLiteral("CL"));
         },
         [&] {
             // A package that is missing from the list gives a word instead of a read from row -1,
             // so the comparison fails with a clear message.
             const int r = pciRow();
             return r < 0 ? QStringLiteral("none") : frmControlPanel::existing()->grdPackage->TextMatrix(r, 1);
         },
         [&](int answer) {
             frmControlPanel* cp = frmControlPanel::existing();
             cp->cmdSave->click(); // Edit
             // The edit changes the status and not the procedure. After Yes the link is therefore
             // stored as "CL002/I": the window writes back the procedure it shows together with
             // its own I.
             cp->grdPackage->setCurrentCell(pciRow(), 3);
             retype(cp->txtEntry, QStringLiteral("I"));
             QTest::keyClick(cp->txtEntry, Qt::Key_Return);
             queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
             UiScript::queueAnswer(answer);
             cp->cmdSave->click();
         },
         QStringLiteral("The link of package PKG-PCI to CL002 was changed at another workstation after this window read it."),
         [&] {
             return text(QStringLiteral("SELECT NurseItemCode || '/' || TRIM(Status) FROM STATION..tbCLPackage_CodeLink WHERE LinkID = ?"),
                         {linkPCI});
         },
         QStringLiteral("CL002"), QStringLiteral("CL003/A"), QStringLiteral("CL002/I")},
    };
    for (const Case& k : cases) {
        // No must leave the other's save as it is and Yes must replace it. Each answer starts from
        // a fresh prepare, since the first pass has changed the stored record.
        for (const int answer : {vbNo, vbYes}) {
            SCOPED_TRACE(std::string(k.name) + (answer == vbYes ? ", Yes" : ", No"));
            closeWindows();
            // closeWindows does not know this window, which is held by the pointer here, so it is
            // released separately before the next prepare.
            markups.reset();
            k.prepare();
            UiScript::reset();
            auto other = TestDatabase::openAnother();
            // The other's save is written but not committed when the window starts to read.
            // CommitWhileRead then runs the read and commits in the course of it, using the
            // table's name to recognise the window's statements.
            other->beginTrans();
            k.elsewhere(*other);
            CommitWhileRead(*other, conn(), QString::fromLatin1(k.table), 2, k.read);
            // If the window already showed the other's value, the commit came too early and the
            // save would rightly ask nothing. This check separates a mistimed commit from a save
            // that missed the change.
            EXPECT_EQ(k.shown(), k.before); // the record as it stood when the window began to read it
            k.save(answer);
            const QStringList said = UiScript::texts();
            bool asked = false;
            // The danger here is a window that shows the old record but takes the new one as the
            // state to check against: its save would find no difference and replace the other's
            // work without a word. The question must therefore come although the commit preceded
            // the window's save by a whole edit.
            for (const QString& t : said) asked = asked || t.startsWith(k.question);
            EXPECT_TRUE(asked) << said.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(k.stored(), answer == vbYes ? k.mine : k.theirs) << said.join(QStringLiteral(" | ")).toStdString();
            // Checked after the stored value, so that neither a No nor a completed save leaves a
            // transaction open on the connection that the next case uses.
            EXPECT_FALSE(conn().inTransaction());
        }
    }
    markups.reset();
}

} // namespace
