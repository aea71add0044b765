// The workspace acts on the patient handed to it, whatever a patient list selects afterwards.
#include "support/ListItems.h"
#include "support/EventCounter.h"
#include "charging/ChargeEntryRow.h"
#include "platform/ui/EntryGrid.h"
#include "WorkspaceFixture.h"

#include "assessment/frmAssessmentClinical.h"
#include "charging/frmCharge.h"
#include "charging/ChargePostedList.h"
#include "hospital/ChargePostings.h"
#include "platform/text/Money.h"
#include "platform/ui/ListGrid.h"
#include "components/patient_search/clsPatientSearch.h"
#include "medication_requests/RequestEntryWindow.h"
#include "ordering/ExamOrderingData.h"
#include "ordering/OrdersGrid.h"
#include "ordering/PickList.h"
#include "ordering/frmRemarks.h"
#include "patients/PatientSelection.h"
#include "patients/WorkspaceHandOff.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "registration/frmDischargeMenu.h"
#include "registration/frmHBPS.h"
#include "shared/doctors/frmRequestingDoctor.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/OrderRow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <utility>

namespace {

class WorkspacePatient : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        search = new clsPatientSearch(QStringLiteral("MasterSearch.clsPatientSearch"));
        search->InitConnection(&conn(), QString());
        Session.PatientSearch = search;
        setRights("|1|2|3|4|5|6|9");
        // A: a stay that may order and charge (no clearance, open account, every section on the
        // account), in a room whose chest x-ray costs other than an out-patient's.
        for (int n = 0; n < 20 && a.isEmpty(); ++n) {
            const QString id = admission(n);
            if (count("SELECT COUNT(*) FROM STATION..tbNurseDeptClearance WHERE IDNum = ?", {id}) == 0 &&
                count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND BillingDate IS NULL", {id}) == 1 &&
                count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ?", {id}) == 0 &&
                xray(PatientContextData::Load(conn(), hospNumOf(id), id, QString()).RoomClass) != xray("A"))
                a = id;
        }
        ASSERT_FALSE(a.isEmpty());
        conn().execute("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {a});
        b = visit(1);
    }
    void TearDown() override
    {
        delete frmCharge::existing();
        delete frmAssessmentClinical::existing();
        Session.PatientSearch = nullptr;
        delete search;
        WorkspaceTest::TearDown();
    }
    QString xray(const QString& roomClass) { return ExamOrderingData::ExamAmount(conn(), "XR", roomClass, "CXRPA"); }
    // The list selects the patient and hands it off; then it selects B.
    frmFinal* handOffAThenSelectB()
    {
        PatientSelection::SelectRow(hospNumOf(a), a, 1, PatientSelection::Kind::InPatient, false, false);
        WorkspaceHandOff::OpenFromList(hospNumOf(a), a);
        frmFinal* w = frmFinal::existing();
        PatientSelection::SelectRow(hospNumOf(b), b, 2, PatientSelection::Kind::OutPatient, false, false);
        EXPECT_EQ(Selection.SelectedIDNum, b);
        EXPECT_EQ(Selection.SelectedPatientType, "O");
        UiScript::reset();
        return w;
    }
    static void answerRemarks(const char* transplant)
    {
        UiScript::queueDialog(QStringLiteral("frmRemarks"), [transplant](QDialog* d) {
            auto* r = static_cast<frmRemarks*>(d);
            r->cboTransplant->setEditText(QString::fromLatin1(transplant));
            QTest::mouseClick(r->Command1, Qt::LeftButton);
        });
    }
    QString a, b;
    clsPatientSearch* search = nullptr;
};

TEST_F(WorkspacePatient, EveryActionActsOnThePatientHandedOver)
{
    struct Case {
        const char* action;
        std::function<QString(frmFinal*)> patientActedOn; // the admission the action took
    };
    const Case cases[] = {
        {"price an exam",
         [&](frmFinal* w) {
             answerRemarks("Non-Transplant");
             PickList::Find(w->lstListXray, "XR", "CXRPA")->setCheckState(Qt::Checked);
             // A's room class priced it, not the visit's
             EXPECT_EQ(w->mshflexOrders->TextMatrix(1, OrderRow::Amount),
                       xray(PatientContextData::Load(conn(), hospNumOf(a), a, QString()).RoomClass));
             return w->Patient.IDNum;
         }},
        {"remarks start from the patient's file",
         [&](frmFinal* w) {
             conn().execute("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, transplantID, dialysisID, VIP, OkeyXray) VALUES (?, '1', '2', 0, 1)", {a});
             delete frmFinal::existing(); // handed off afresh: the header load reads the file
             w = handOffAThenSelectB();
             QString texts;
             UiScript::queueDialog(QStringLiteral("frmRemarks"), [&texts](QDialog* d) {
                 auto* r = static_cast<frmRemarks*>(d);
                 texts = r->cboTransplant->currentText() + "|" + r->cboDialysis->currentText();
                 QTest::mouseClick(r->Command1, Qt::LeftButton);
             });
             PickList::Find(w->lstListXray, "XR", "CXRPA")->setCheckState(Qt::Checked);
             conn().execute("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {a});
             EXPECT_EQ(texts, "Transplant|Post-Dialysis") << UiScript::lastText().toStdString();
             return texts == "Transplant|Post-Dialysis" ? w->Patient.IDNum : texts;
         }},
        {"save the orders",
         [&](frmFinal* w) {
             // A transplant patient's order, chosen before the list moved on, is saved as one.
             conn().execute("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum IN (?, ?)", {a, b});
             UiScript::reset();
             answerRemarks("Transplant");
             PickList::Find(w->lstListXray, "XR", "CXRPA")->setCheckState(Qt::Checked);
             PatientSelection::SelectRow(hospNumOf(b), b, 2, PatientSelection::Kind::OutPatient, false, false);
             UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* d) {
                 QTest::keyClicks(d->findChild<QLineEdit*>("txtUserID"), "CL001");
                 QLineEdit* code = d->findChild<QLineEdit*>("txtAccessCode");
                 QTest::keyClicks(code, "CATH1");
                 QTest::keyClick(code, Qt::Key_Return);
             });
             w->cmdSave_Click();
             EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ?", {b}), 0);
             const Recordset rs = conn().query("SELECT IDNum, TransplantID FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ?", {a});
             EXPECT_EQ(rs.recordCount(), 1);
             EXPECT_EQ(rs.text("TransplantID").trimmed(), "1");
             return rs.text("IDNum");
         }},
        {"requesting doctor of the order save",
         [&](frmFinal* w) {
             const QString doctorOfA = PatientContextData::Load(conn(), hospNumOf(a), a, QString()).AttendingDoctorCode;
             EXPECT_FALSE(doctorOfA.isEmpty());
             conn().execute("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum IN (?, ?)", {a, b});
             answerRemarks("Non-Transplant");
             PickList::Find(w->lstListXray, "XR", "CXRPA")->setCheckState(Qt::Checked);
             UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* d) {
                 QTest::keyClicks(d->findChild<QLineEdit*>("txtUserID"), "CL001");
                 QLineEdit* code = d->findChild<QLineEdit*>("txtAccessCode");
                 QTest::keyClicks(code, "CATH1");
                 QTest::keyClick(code, Qt::Key_Return);
             });
             QString shown;
             UiScript::queueDialog("frmRequestingDoctor", [&](QDialog* d) {
                 shown = static_cast<frmRequestingDoctor*>(d)->txtRequestingDoctor[1]->text();
                 d->reject();
             });
             w->cmdSave_Click();
             EXPECT_TRUE(UiScript::dialogsRun().contains("frmRequestingDoctor")) << UiScript::dialogsRun().join(',').toStdString();
             return shown == doctorOfA ? a : shown;
         }},
        {"charging entry",
         [](frmFinal* w) {
             w->cmdNextPatient_Click(5);
             EXPECT_TRUE(frmCharge::isLoaded());
             return frmCharge::isLoaded() ? frmCharge::existing()->txtID->text() : QString();
         }},
        {"clinical assessment",
         [](frmFinal* w) {
             w->cmdNextPatient_Click(9);
             return frmAssessmentClinical::isLoaded() ? frmAssessmentClinical::existing()->Patient.IDNum : QString();
         }},
        {"pharmacy entry",
         [](frmFinal* w) {
             QString id;
             UiScript::queueDialog("frmPHEntry", [&](QDialog* d) {
                 id = static_cast<RequestEntryWindow*>(d)->Patient.IDNum;
                 d->reject();
             });
             w->Form_KeyDown(117); // F6
             return id;
         }},
        {"central supply entry",
         [](frmFinal* w) {
             QString id;
             UiScript::queueDialog("frmCSREntry", [&](QDialog* d) {
                 id = static_cast<RequestEntryWindow*>(d)->Patient.IDNum + "|" + static_cast<RequestEntryWindow*>(d)->Patient.PatientType;
                 d->reject();
             });
             w->Form_KeyDown(118); // F7
             EXPECT_TRUE(id.endsWith("|I")) << id.toStdString();
             return id.section('|', 0, 0);
         }},
        {"statement of account (F11)",
         [&](frmFinal* w) {
             setRights("|1|2|3|4|5|6|9|19");
             ReportLog::clear();
             w->Form_KeyDown(122);
             EXPECT_EQ(ReportLog::calls().size(), 1) << UiScript::lastText().toStdString();
             return ReportLog::calls().isEmpty() ? QString() : LastReportCall().params.value(0).toString();
         }},
        {"discharge",
         [](frmFinal* w) {
             QString id;
             UiScript::queueDialog("frmDischargeMenu", [&](QDialog* d) {
                 auto* dialog = static_cast<frmDischargeMenu*>(d);
                 EXPECT_EQ(dialog->txtOldRoom->text(), w->txtRoom->text());
                 id = dialog->Patient.IDNum;
                 d->reject();
             });
             w->cmdNextPatient_Click(4);
             return id;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        frmFinal* w = handOffAThenSelectB();
        EXPECT_EQ(c.patientActedOn(w), a);
        delete frmCharge::existing();
        delete frmAssessmentClinical::existing();
        delete frmFinal::existing();
    }
}

} // namespace

namespace {

// The discharge dialog and the discharge order read the stay of the workspace's patient by its
// number: the list selecting another in-patient (which the patient search component then holds)
// gives them neither that stay's admission date, nor its limits, nor its final diagnosis.
TEST_F(WorkspacePatient, TheDischargeWindowsReadTheStayOfThePatientHandedOver)
{
    QString c;
    for (int n = 0; n < 20 && c.isEmpty(); ++n)
        if (admission(n) != a) c = admission(n);
    ASSERT_FALSE(c.isEmpty());
    const QDate today = GetServerDate().date();
    const QDateTime admittedA(today.addDays(-3), QTime(8, 30)), admittedC(today.addDays(-10), QTime(14, 5));
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET AdmDate = ? WHERE IDNum = ?", {admittedA, a});
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET AdmDate = ? WHERE IDNum = ?", {admittedC, c});
    for (const auto& [id, diagnosis] : {std::pair{a, QStringLiteral("A'S FINAL DIAGNOSIS")}, std::pair{c, QStringLiteral("C'S FINAL DIAGNOSIS")}}) {
        conn().execute("DELETE FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?", {id});
        conn().execute("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, FinalDiagnosis, Procedures) VALUES (?, ?, 'NONE')", {id, diagnosis});
    }
    conn().execute("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?", {a});

    PatientSelection::SelectRow(hospNumOf(a), a, 1, PatientSelection::Kind::InPatient, false, false);
    WorkspaceHandOff::OpenFromList(hospNumOf(a), a);
    frmFinal* w = frmFinal::existing();
    ASSERT_NE(w, nullptr);
    // the list's next row click: another in-patient
    ASSERT_EQ(PatientSelection::SelectRow(hospNumOf(c), c, 2, PatientSelection::Kind::InPatient, false, false),
              PatientSelection::Result::Selected);
    UiScript::reset();

    QString admDate;
    QDate earliest;
    UiScript::queueDialog("frmDischargeMenu", [&](QDialog* d) {
        auto* dialog = static_cast<frmDischargeMenu*>(d);
        admDate = dialog->txtAdmDate->text() + " " + dialog->txtADMTime->text();
        earliest = dialog->dtpDCR0->minimumDate();
        d->reject();
    });
    w->cmdNextPatient_Click(4);
    EXPECT_EQ(admDate, admittedA.toString("MM/dd/yyyy hh:mm:ss AP"));
    EXPECT_EQ(earliest, admittedA.date());

    QString diagnosis;
    UiScript::queueDialog("frmHBPS", [&](QDialog* d) {
        diagnosis = static_cast<frmHBPS*>(d)->txtMedDiagnosis->toPlainText();
        d->reject();
    });
    w->cmdNextPatient_Click(6);
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({"frmDischargeMenu", "frmHBPS"})) << UiScript::lastText().toStdString();
    EXPECT_EQ(diagnosis, "A'S FINAL DIAGNOSIS");
    delete frmFinal::existing();
}

// A hand-off reads each thing of the patient once: the header, the account flags and the doctors'
// names are not read again by what follows the header's load. The account flags still close the
// sections of a stay on cash basis.
TEST_F(WorkspacePatient, AHandOffReadsEachThingOnce)
{
    conn().execute("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyLab, OkeyXray, OkeyUltra, OkeyPH, OkeyCS, OkeyCT, OkeyPT, "
                   "OkeyHS, OkeyRTS, OkeyNU, OkeyAU) VALUES (?, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)",
                   {a});
    const struct {
        QString from, to;
        bool labOpen;
    } cases[] = {{b, a, false}, {a, b, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        WorkspaceHandOff::OpenFromList(hospNumOf(c.from), c.from);
        QList<QPair<QString, QVariantList>> reads;
        conn().setStatementObserver([&](const QString& sql, const QVariantList& values) {
            if (sql.trimmed().startsWith("SELECT", Qt::CaseInsensitive)) reads.append({sql, values});
        });
        WorkspaceHandOff::OpenFromList(hospNumOf(c.to), c.to);
        conn().setStatementObserver({});
        frmFinal* w = frmFinal::existing();
        ASSERT_EQ(w->Patient.IDNum, c.to);
        EXPECT_FALSE(w->txtPatient->text().isEmpty());
        EXPECT_EQ(on(w->lstListLaboratory), c.labOpen);
        for (int i = 0; i < reads.size(); ++i)
            EXPECT_EQ(reads.indexOf(reads[i]), i) << "read again: " << reads[i].first.left(120).toStdString();
    }
}

// The workspace's Charging Entry handed an admission while it held another patient: the
// admission's list of charges is read in one statement, the same the entry's own list then shows.
// On PostgreSQL it goes to the server before the entry makes itself ready (Connection::sendAhead)
// and the list takes its answer; nothing read in between may let it go and send it again.
TEST_F(WorkspacePatient, TheChargingEntryHandedAnotherAdmissionReadsItsListOfChargesOnce)
{
    for (const int minutes : {0, 1}) {
        BillingLine l;
        l.HospNum = hospNumOf(a);
        l.IDNum = a;
        l.RevenueID = QStringLiteral("HS");
        l.ItemID = QStringLiteral("TST01");
        l.RefNum = QStringLiteral("C9001\u00C3");
        l.UserID = QStringLiteral("CL002");
        l.TransDate = QDateTime(QDate(2026, 12, 10), QTime(9, 15 + minutes));
        l.Quantity = 1;
        l.Amount = Money::fromDouble(1500);
        l.DrCr = QStringLiteral("D");
        TransactionGuard tx(conn());
        InsertBillingLine(tx, l);
        tx.commit();
    }
    // the entry lists A's charges, then B's
    for (const QString& id : {a, b}) {
        WorkspaceHandOff::OpenFromList(hospNumOf(id), id);
        frmFinal::existing()->cmdNextPatient_Click(5);
        ASSERT_TRUE(frmCharge::isLoaded());
        ASSERT_EQ(frmCharge::existing()->Patient.IDNum, id);
    }
    WorkspaceHandOff::OpenFromList(hospNumOf(a), a);
    QStringList statements, sent;
    conn().setStatementObserver([&](const QString& sql, const QVariantList& values) {
        statements << sql;
        QStringList texts;
        for (const QVariant& v : values) texts << v.toString();
        sent << sql + QLatin1Char('|') + texts.join(QLatin1Char('|'));
    });
    frmFinal::existing()->cmdNextPatient_Click(5);
    conn().setStatementObserver({});
    frmCharge* entry = frmCharge::existing();
    ASSERT_EQ(entry->Patient.IDNum, a) << UiScript::lastText().toStdString();
    EXPECT_EQ(statements.filter(QStringLiteral("AS ChargeSlip")).size(), 1) << statements.join(QStringLiteral("\n\n")).toStdString();
    // the stock card and the records paired with the lines, read once each too
    for (const char* table : {"tbInvStockCard", "tbNurseLogbook"})
        EXPECT_EQ(statements.filter(QString::fromLatin1(table), Qt::CaseInsensitive).size(), 1) << table;
    const QStringList once(QSet<QString>(sent.cbegin(), sent.cend()).values());
    EXPECT_EQ(once.size(), sent.size()) << sent.join(QStringLiteral("\n\n")).toStdString();
    const Recordset listed = LoadPostedCharges(conn(), a);
    ASSERT_GE(listed.recordCount(), 2);
    ASSERT_EQ(entry->MSHFlexList->Rows(), listed.recordCount() + 1);
    for (int r = 0; r < listed.recordCount(); ++r)
        EXPECT_EQ(entry->MSHFlexList->TextMatrix(r + 1, 2), DbValue::text(listed.valueAt(r, 1))) << r;
}

// The workspace's Charging Entry handed another admission starts it afresh with its entry box where
// it stood, in the first row's department cell: emptied of what was typed there, with the row's
// cells and whatever was set on them gone, but never hidden and shown again (each showing asks the
// display server where the pointer is). A box standing in another cell goes there; rows entered and
// not saved go once the user lets them go (the question answered Yes), the total with them.
TEST_F(WorkspacePatient, TheChargingEntryHandedAnotherAdmissionKeepsItsEntryBoxInPlace)
{
    using namespace ChargeEntryRow;
    enum Start { InPlace, Elsewhere, RowsEntered };
    for (const Start start : {InPlace, Elsewhere, RowsEntered}) {
        const bool elsewhere = start != InPlace;
        WorkspaceHandOff::OpenFromList(hospNumOf(a), a);
        frmFinal::existing()->cmdNextPatient_Click(5);
        ASSERT_TRUE(frmCharge::isLoaded()) << start << " " << UiScript::lastText().toStdString();
        frmCharge* entry = frmCharge::existing();
        EntryGrid& g = *entry->mshflexEntry;
        QLineEdit* box = g.txtEntry;
        ASSERT_TRUE(box->isVisible());
        ASSERT_EQ(g.Row(), 1);
        ASSERT_EQ(g.Col(), int(Dept));
        if (start == Elsewhere) g.MoveTo(1, ItemCode);
        if (start == RowsEntered) {
            // two rows as a save would take them, the box in the third
            g.setRows(4);
            for (int r : {1, 2})
                for (const auto& [col, text] : {std::pair{Dept, "CL"}, {ItemCode, "CL001"}, {Description, "CORONARY ANGIOGRAPHY"},
                                                {Qty, "1"}, {UnitPrice, "45000.00"}, {Amount, "45000.00"}})
                    g.setTextMatrix(r, col, QString::fromLatin1(text));
            entry->ComputeTotals();
            ASSERT_NE(entry->txtGross->text(), QStringLiteral("0.00"));
            g.MoveTo(3, Dept);
        }
        QTest::keyClicks(box, QStringLiteral("H"));
        g.item(1, Description)->setForeground(QColor(200, 0, 0));
        EventCounter shown(QEvent::Show), hidden(QEvent::Hide);
        box->installEventFilter(&shown);
        box->installEventFilter(&hidden);
        if (start == RowsEntered) UiScript::queueAnswer(vbYes); // let the rows go
        WorkspaceHandOff::OpenFromList(hospNumOf(b), b);
        frmFinal::existing()->cmdNextPatient_Click(5);
        box->removeEventFilter(&shown);
        box->removeEventFilter(&hidden);
        ASSERT_EQ(entry->Patient.IDNum, b) << UiScript::lastText().toStdString();
        if (start == RowsEntered) EXPECT_TRUE(UiScript::lastText().contains(QStringLiteral("was not yet saved"))) << UiScript::lastText().toStdString();
        if (!elsewhere) {
            EXPECT_EQ(shown.count, 0);
            EXPECT_EQ(hidden.count, 0);
        }
        EXPECT_TRUE(box->isVisible()) << elsewhere;
        EXPECT_EQ(box->text(), QString()) << elsewhere;
        EXPECT_EQ(box->geometry(), g.BoxRect(1, Dept)) << elsewhere;
        EXPECT_EQ(g.Rows(), 2) << elsewhere;
        EXPECT_EQ(g.Row(), 1) << elsewhere;
        EXPECT_EQ(g.Col(), int(Dept)) << elsewhere;
        EXPECT_EQ(g.TextMatrix(1, Number), QStringLiteral(" 1")) << elsewhere;
        for (int c = Dept; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(1, c), QString()) << elsewhere << " column " << c;
        EXPECT_FALSE(g.item(1, Description) && g.item(1, Description)->data(Qt::ForegroundRole).isValid()) << elsewhere;
        EXPECT_EQ(entry->txtGross->text(), QStringLiteral("0.00")) << elsewhere;
        delete entry;
    }
}

// A change of patient as the lists make it (the row's selection, then the double-click's hand-off)
// reads each record of the stay in as few statements as the screen needs: the stay with its
// master record, flags, history, diet, doctors, accounts, membership and package notes at once for
// the header, the stay with its history and the master record at once for the lists' selection.
// It reads nothing of an out-patient visit for an admission.
TEST_F(WorkspacePatient, AChangeOfPatientReadsTheStayInFewStatements)
{
    conn().execute("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyLab, OkeyXray, OkeyUltra, OkeyPH, OkeyCS, OkeyCT, OkeyPT, "
                   "OkeyHS, OkeyRTS, OkeyNU, OkeyAU) VALUES (?, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)",
                   {a});
    WorkspaceHandOff::OpenFromList(hospNumOf(b), b); // the workspace holds another patient
    const QString hospNum = hospNumOf(a);
    QStringList statements;
    conn().setStatementObserver([&](const QString& sql, const QVariantList&) { statements << sql; });
    ASSERT_EQ(PatientSelection::SelectRow(hospNum, a, 1, PatientSelection::Kind::InPatient, false, false),
              PatientSelection::Result::Selected);
    WorkspaceHandOff::OpenFromList(hospNum, a);
    conn().setStatementObserver({});
    frmFinal* w = frmFinal::existing();
    ASSERT_EQ(w->Patient.IDNum, a);
    EXPECT_FALSE(w->txtPatient->text().isEmpty());
    EXPECT_FALSE(w->txtDateAdmitted->text().isEmpty());
    const struct {
        const char* table;
        int most; // statements that read it
    } tables[] = {
        // the selection, the header (with the membership's admission type and the senior citizen's dates)
        {"PATIENT_DATA..tbPatient", 2},
        // the header (with the package notes)
        {"PATIENT_DATA..tbPatient2", 1},
        // the selection, the header (with the precautions)
        {"PATIENT_DATA..tbPatientHistory", 2},
        // the selection, the header
        {"PATIENT_DATA..tbMaster", 2},
        {"MEDICARE..tbPHICMembership", 1},
        {"BUILD_FILE..tbCoDoctor", 1},
        {"PATIENT_DATA..TBOUTPATIENT", 0},
        // the operating rooms' day is read by its own page, not with the patient
        {"SCHEDULE..tbORRooms", 0},
        {"SCHEDULE..tbORApplication", 0},
        {"SCHEDULE..tbORSchedule", 0},
    };
    for (const auto& t : tables) {
        const QString name = Dialect::tableName(conn().engine(), QString::fromLatin1(t.table));
        const QRegularExpression reads(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name)), QRegularExpression::CaseInsensitiveOption);
        const QStringList reading = statements.filter(reads);
        EXPECT_LE(reading.size(), t.most) << t.table << ":\n" << reading.join(QStringLiteral("\n")).toStdString();
    }
    delete frmFinal::existing();
}

} // namespace
