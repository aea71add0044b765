#pragma once
// The ledger of the demo hospital's admissions followed through the real windows that post to it:
// the workspace, the charging entry with its posted list, the returns, the receivable update, the
// cash assessment and its credit memo, the exam orders; each driven as a nurse drives it with its
// dialogs scripted. Also the rows and revocations the charging window hands its posting functions,
// for the workstations that post at once without windows. The fixed story and the random walks
// of tests/ledger share it.
#include "access/AccessTestSupport.h"
#include "charging/ChargingComponents.h"
#include "support/LedgerCheck.h"
#include "support/ListItems.h"
#include "support/RegistrationEntry.h"
#include "support/ScriptedValidation.h"
#include "support/TestDatabase.h"
#include "receivables/ReceivableTest.h"
#include "returns/ReturnsFixture.h"

#include "assessment/CashCMData.h"
#include "assessment/frmCashAssessment.h"
#include "assessment/frmCashCM.h"
#include "charging/ChargeEntryRow.h"
#include "charging/ChargePostedList.h"
#include "charging/ChargeRevocation.h"
#include "charging/ChargeSave.h"
#include "charging/frmCharge.h"
#include "components/patient_search/clsPatientSearch.h"
#include "exam_requests/frmRequest.h"
#include "medication_requests/frmPharmacyRequest.h"
#include "ordering/frmRemarks.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportLog.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "registration/frmRegistration.h"
#include "returns/frmReturn.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/patient/PatientContext.h"
#include "shared/search/frmSearchCodes.h"
#include "workspace/frmFinal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

class LedgerWindows : public ReturnsTest {
protected:
    // The demo in-patient the nurse charges (no clearance, charged on account).
    static inline const QString kInPatient = QStringLiteral("2026000015");
    // A demo in-patient whose account is under cash basis: assessed, then paid at the cashier's.
    static inline const QString kCashBasis = QStringLiteral("2026000014");
    // A demo stay discharged and billed, open to late charges.
    static inline const QString kDischarged = QStringLiteral("2026000901");

    void SetUp() override
    {
        ReturnsTest::SetUp();
        StationParameters().LoadParameters();
        setHospitalFlag(QStringLiteral("IsShowAmount"), 1);
        setHospitalFlag(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
        m_components = std::make_unique<ChargingComponents>(conn());
        m_search = std::make_unique<clsPatientSearch>(QStringLiteral("MasterSearch.clsPatientSearch"));
        m_search->InitConnection(&conn(), QString());
        Session.PatientSearch = m_search.get();
    }
    void TearDown() override
    {
        delete frmCharge::existing();
        delete frmRegistration::existing();
        delete frmCashAssessment::existing();
        delete frmRecievable::existing();
        frmSearchRecievable::Unload();
        delete frmFinal::existing();
        Session.PatientSearch = nullptr;
        m_search.reset();
        m_components.reset();
        ReturnsTest::TearDown();
    }

    // The workspace opened on an admission as the patient lists hand it over.
    frmFinal* workspace(const QString& id)
    {
        delete frmFinal::existing();
        const bool out = id.endsWith(QLatin1Char('B'));
        Selection.SelectedIDNum = id;
        Selection.SelectedHospNum = hospNumOf(id);
        Selection.SelectedPatientType = out ? QStringLiteral("O") : QStringLiteral("I");
        PatientContext patient;
        patient.HospNum = Selection.SelectedHospNum;
        patient.IDNum = id;
        patient.PatientType = Selection.SelectedPatientType;
        frmFinal* w = frmFinal::instance();
        w->setPatient(patient);
        return w;
    }
    QString hospNumOf(const QString& id)
    {
        return DbValue::text(conn().scalar(QStringLiteral("SELECT HospNum FROM %1 WHERE IDNum = ?")
                                               .arg(id.endsWith(QLatin1Char('B')) ? QStringLiteral("PATIENT_DATA..TBOUTPATIENT")
                                                                                  : QStringLiteral("PATIENT_DATA..tbPatient")),
                                           {id}));
    }

    // ---- the charging entry, opened from the workspace's action bar ----
    frmCharge* charging(const QString& id)
    {
        delete frmCharge::existing();
        UiScript::reset();
        workspace(id)->cmdNextPatient_Click(5);
        EXPECT_TRUE(frmCharge::isLoaded()) << UiScript::lastText().toStdString();
        return frmCharge::isLoaded() ? frmCharge::existing() : nullptr;
    }
    // Types into the box floated over a grid, as a nurse does, then Enter.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void type(const QString& text) { typeInto(frmCharge::existing()->txtEntry, text); }
    // Department, item and (for a row that asks for it) quantity typed as a nurse does, then Enter
    // through what the row offers after it (the unit price where it may be edited) to the next row.
    void charge(const QString& dept, const QString& item, const QString& qty = QString())
    {
        type(dept);
        type(item);
        if (qty.isEmpty()) return;
        type(qty);
        EntryGrid* grid = frmCharge::existing()->mshflexEntry;
        for (int n = 0; n < 4 && grid->Col() != ChargeEntryRow::Dept; ++n)
            QTest::keyClick(frmCharge::existing()->txtEntry, Qt::Key_Return);
    }
    // The next stock item picker (opened by letters typed for an item) chooses the item of this code.
    static void queueStockPickOf(const QString& code)
    {
        UiScript::queueDialog(QStringLiteral("frmSearchCodes"), [code](QDialog* d) {
            auto* f = static_cast<frmSearchCodes*>(d);
            QTableWidget* g = f->grdDispWindow;
            for (int r = 0; r < g->rowCount(); ++r)
                for (int col = 0; col < g->columnCount(); ++col)
                    if (g->item(r, col) && g->item(r, col)->text().trimmed() == code) {
                        g->setCurrentCell(r, 1);
                        QTest::mouseClick(f->cmdSelect, Qt::LeftButton);
                        return;
                    }
        });
    }
    // Save, confirmed, validated; the requesting doctor left as the workspace gave it.
    QString saveCharges()
    {
        frmCharge* w = frmCharge::existing();
        const QString before = w->CurrentSlipNumber;
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->Command1[0]->click();
        return w->CurrentSlipNumber == before ? QString() : w->CurrentSlipNumber;
    }
    // The row of the posted list holding the charge of an item (not a reversal), under the slip
    // (as any program spelled it) and the department when they are given; 0 when there is none.
    static int postedRow(const ListGrid* list, const QString& item, const QString& slip = QString(), const QString& dept = QString())
    {
        for (int r = 1; r < list->Rows(); ++r)
            if (SameKey(list->TextMatrix(r, PostedChargeRow::ItemCode), item) && !list->TextMatrix(r, PostedChargeRow::Amount).startsWith(QLatin1Char('-'))
                && (slip.isEmpty() || SameKey(list->TextMatrix(r, PostedChargeRow::ChargeSlip), slip))
                && (dept.isEmpty() || list->TextMatrix(r, PostedChargeRow::Dept) == dept))
                return r;
        return 0;
    }
    // Revokes the posted line of an item (its charge, not a reversal; the one under the slip and
    // the department when given) with Revoke, confirmed and validated with a reason.
    void revoke(const QString& item, const QString& slip = QString(), const QString& dept = QString())
    {
        frmCharge* w = frmCharge::existing();
        ListGrid* list = w->MSHFlexList;
        const int row = postedRow(list, item, slip, dept);
        ASSERT_GT(row, 0) << item.toStdString() << " is not in the posted list";
        list->setRow(row);
        UiScript::reset();
        AccessTest::queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("NOT USED"));
        // where the hospital asks for a supervisor on revocations
        AccessTest::queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdOption[1]->click();
        EXPECT_EQ(UiScript::texts().value(0), QStringLiteral("Are you sure you want to revoke %1?").arg(list->TextMatrix(row, PostedChargeRow::Description)))
            << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    }

    // Opens the returns window of the admission through the workspace's pharmacy (or central
    // supply) menu, "Post Returned Medicines" ("Post Returned Supplies"), and hands it to `use`.
    void openReturns(const QString& id, bool supplies, const std::function<void(frmReturn*)>& use)
    {
        UiScript::queueDialog(QStringLiteral("frmPharmacyRequest"), [](QDialog* d) {
            QPushButton* post = static_cast<frmPharmacyRequest*>(d)->cmdRequest[3];
            EXPECT_TRUE(post->isEnabled());
            post->click();
        });
        UiScript::queueDialog(QStringLiteral("frmReturn"), [use](QDialog* d) { use(static_cast<frmReturn*>(d)); });
        workspace(id)->cmdNextPatient_Click(supplies ? 2 : 1);
    }
    // Returns some of a medicine (or supply) issued to the admission (on the slip, when given),
    // validated with a reason.
    void returnIssued(const QString& id, bool supplies, const QString& item, const QString& slip, const QString& quantity)
    {
        UiScript::reset();
        openReturns(id, supplies, [item, slip, quantity](frmReturn* r) {
            queuePick(item, slip);
            QTest::keyClick(r->txtEntry, Qt::Key_Return);
            r->txtEntry->selectAll();
            QTest::keyClicks(r->txtEntry, quantity);
            QTest::keyClick(r->txtEntry, Qt::Key_Return);
            queueValidationWithReason(QStringLiteral("NOT USED"));
            AccessTest::queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            r->cmdPrintSave->click();
        });
        EXPECT_EQ(UiScript::dialogsRun().mid(0, 4),
                  QStringList({"frmPharmacyRequest", "frmReturn", "frmCodeSearchList", "frmTransaction_UserValidation"}))
            << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    }
    void returnMedicine(const QString& id, const QString& item, const QString& quantity) { returnIssued(id, false, item, QString(), quantity); }
    // What the returns window of the admission offers for return, as its list of issued items
    // shows it ("code slip issued", the slip by the key rule); the list is closed unchosen.
    QStringList offeredForReturn(const QString& id, bool supplies = false)
    {
        QStringList offered;
        UiScript::reset();
        openReturns(id, supplies, [&offered](frmReturn* r) {
            UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [&offered](QDialog* d) {
                const QTableWidget* g = static_cast<frmCodeSearchList*>(d)->grdList;
                for (int row = 0; row < g->rowCount(); ++row)
                    offered << QStringLiteral("%1 %2 %3").arg(g->item(row, 0)->text(), KeyText(g->item(row, 2)->text()), g->item(row, 3)->text());
            });
            QTest::keyClick(r->txtEntry, Qt::Key_Return);
        });
        return offered;
    }

    // The receivable update on a discharged admission picked through its search, shown.
    frmRecievable* receivable(const QString& id)
    {
        frmRecievable* w = frmRecievable::instance();
        w->show();
        ReceivableTest::pickThroughSearch(id, id.endsWith(QLatin1Char('B')));
        return w;
    }
    // A late charge typed on the receivable update for a discharged admission picked through its
    // search, saved, confirmed and validated.
    void lateCharge(const QString& id, const QString& dept, const QString& item, const QString& qty)
    {
        UiScript::reset();
        frmRecievable* w = receivable(id);
        for (const QString& typed : {dept, item, qty}) typeInto(w->txtEntry, typed);
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        UiScript::queueAnswer(vbYes); // the confirmation
        UiScript::queueAnswer(vbYes); // the pre-printed form
        w->Command1[0]->click();
    }
    // A new person registered as an out-patient on the registration window; gives the visit's number.
    QString registerOutPatient(const QString& lastName)
    {
        UiScript::reset();
        NewPersonEntry(lastName)->cmdSave->click();
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Successfully registered as Cathlab patient.")});
        return DbValue::text(conn().scalar(QStringLiteral("SELECT MAX(O.IDNum) FROM PATIENT_DATA..TBOUTPATIENT O JOIN PATIENT_DATA..tbMaster M "
                                                          "ON M.HospNum = O.HospNum WHERE M.LastName = ?"),
                                           {lastName}));
    }
    // A laboratory exam searched from the workspace ("Search Laboratory Exams"), Enter through
    // its STAT and remarks, accepted into the orders grid, then the grid saved and validated.
    // Gives the exam the orders grid took.
    QString orderExamTaken(const QString& id, const QString& exam)
    {
        UiScript::reset();
        frmFinal* w = workspace(id);
        UiScript::queueDialog(QStringLiteral("frmRequest"), [exam](QDialog* d) {
            auto* r = static_cast<frmRequest*>(d);
            UiScript::queueDialog(QStringLiteral("frmRemarks"), [](QDialog* remarks) { static_cast<frmRemarks*>(remarks)->Command1->click(); });
            QTest::keyClicks(r->txtEntry, exam);
            for (int i = 0; i < 3; ++i) QTest::keyClick(r->txtEntry, Qt::Key_Return); // code, STAT, remarks
            r->cmdOption[0]->click();
        });
        w->cmdLabMore->click();
        const QString taken = w->mshflexOrders->TextMatrix(1, 2);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdSave->click();
        return taken;
    }
    void orderExam(const QString& id, const QString& exam)
    {
        EXPECT_EQ(orderExamTaken(id, exam), exam) << id.toStdString() << ": " << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    }
    int ordered(const QString& id, const QString& exam)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = ?"), {id, exam});
    }
    // A row of a list chosen as a click on it chooses it.
    static void clickRow(QTableWidget* list, int row)
    {
        list->setCurrentCell(row, 1);
        Q_EMIT list->cellClicked(row, 1);
    }

    // ---- the cash assessment, the cashier's payment and the cash credit memo ----
    // A service assessed on the cash assessment opened from the workspace, saved and validated.
    // Gives the assessment's number ("" when nothing was saved).
    QString cashAssessment(const QString& id, const QString& dept, const QString& item, const QString& qty = QStringLiteral("1"))
    {
        UiScript::reset();
        workspace(id)->cmdNextPatient_Click(7);
        EXPECT_TRUE(frmCashAssessment::isLoaded()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        if (!frmCashAssessment::isLoaded()) return QString();
        frmCashAssessment* w = frmCashAssessment::existing();
        for (const QString& typed : {dept, item, qty}) typeInto(w->txtEntry, typed);
        const QString number = QStringLiteral("SELECT MAX(AssessNum) FROM STATION..tbCLAssessment WHERE IDNum = ? AND ItemID = ?");
        const QString before = DbValue::text(conn().scalar(number, {id, item}));
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        w->Command1[0]->click();
        const QString assessed = DbValue::text(conn().scalar(number, {id, item}));
        EXPECT_NE(assessed, before) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        return assessed == before ? QString() : assessed;
    }
    // The cashier's counter takes the payment of an assessment under a receipt (outside the station).
    void payAtTheCashier(const QString& assessNum, const QString& receipt)
    {
        conn().execute(QStringLiteral("UPDATE STATION..tbCLAssessment SET Status = 'PAID', ORNumber = ?, PaidDate = ? WHERE AssessNum = ?"),
                       {receipt, conn().serverDateTime(), assessNum});
    }
    // The nurse credits paid items of a receipt back with the cash credit memo, opened from the
    // cash assessment on the paid line. Gives the messages shown.
    QStringList cashCreditMemo(const QString& id, const QString& receipt, const QStringList& items)
    {
        UiScript::reset();
        if (!frmCashAssessment::isLoaded()) workspace(id)->cmdNextPatient_Click(7);
        EXPECT_TRUE(frmCashAssessment::isLoaded()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        if (!frmCashAssessment::isLoaded()) return UiScript::texts();
        frmCashAssessment* w = frmCashAssessment::existing();
        w->LoadAssessments();
        FlexGrid* list = w->MSHFlexList;
        int row = 0;
        for (int r = 1; r < list->Rows() && !row; ++r)
            if (list->TextMatrix(r, 11).trimmed() == receipt) row = r;
        EXPECT_GT(row, 0) << receipt.toStdString() << " is not in the assessments entered";
        if (!row) return UiScript::texts();
        clickRow(list, row);
        UiScript::reset();
        UiScript::queueDialog(QStringLiteral("frmCashCM"), [items](QDialog* d) {
            auto* cm = static_cast<frmCashCM*>(d);
            for (int r = 1; r < cm->mshFlexCashCM->Rows(); ++r)
                if (items.contains(cm->mshFlexCashCM->TextMatrix(r, CashCMColumn::Item))) clickRow(cm->mshFlexCashCM, r);
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            cm->lblExit[1]->click();
        });
        w->cmdCashCM->click();
        return UiScript::texts();
    }
    // A service assessed, paid and credited back. Gives the receipt.
    QString cashAssessmentAndCreditMemo(const QString& id, const QString& dept, const QString& item)
    {
        const QString assessed = cashAssessment(id, dept, item);
        const QString receipt = QStringLiteral("OR770001");
        payAtTheCashier(assessed, receipt);
        const QStringList shown = cashCreditMemo(id, receipt, {item});
        EXPECT_EQ(shown.isEmpty() ? QString() : shown.last(), QStringLiteral("Item(s) Successfully Saved!"));
        return receipt;
    }
    int returned(const QString& item)
    {
        return count(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = ? AND CreditMemoNum IS NOT NULL"),
                     {kInPatient, item});
    }

    // The ledger of an admission, said in full when it disagrees.
    void expectLedger(const QString& id, const char* step)
    {
        const QStringList wrong = LedgerCheck::Discrepancies(conn(), id);
        EXPECT_TRUE(wrong.isEmpty()) << "after \"" << step << "\", " << id.toStdString() << ":\n  "
                                     << wrong.join(QStringLiteral("\n  ")).toStdString();
    }
    // What the ledger check says of the admission now beyond what it said before the test.
    void expectLedgerAsBefore(const QString& id, const QStringList& before, const char* step)
    {
        QStringList wrong;
        for (const QString& d : LedgerCheck::Discrepancies(conn(), id))
            if (!before.contains(d)) wrong << d;
        EXPECT_TRUE(wrong.isEmpty()) << "after \"" << step << "\", " << id.toStdString() << ":\n  " << wrong.join(QStringLiteral("\n  ")).toStdString();
    }
    // The rows of a statement reading a code, a quantity and an amount, each as one text.
    QStringList linesOf(const QString& sql, const QVariantList& values)
    {
        const Recordset rs = conn().query(sql, values);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << QStringLiteral("%1 %2 %3")
                       .arg(DbValue::text(rs.valueAt(r, 0)).trimmed(), QString::number(DbValue::toDouble(rs.valueAt(r, 1))),
                            Money::fromStored(rs.valueAt(r, 2)).plain());
        return out;
    }
    double billed(const QString& id, const QString& item)
    {
        return DbValue::toDouble(conn().scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM %1 WHERE IDNum = ? AND ItemID = ?")
                                                   .arg(id.endsWith(QLatin1Char('B')) ? QStringLiteral("BILLING..tbBillOPDailyOut")
                                                                                      : QStringLiteral("BILLING..tbBillDailyBill")),
                                               {id, item}));
    }

    // ---- a slip as the bill, its reprint and the stock rooms keep it ----
    // A row of a stock item whose code, typed, opens the picker of its department's room, where
    // the nurse chooses it.
    void chargeItem(const QString& dept, const QString& item, const QString& qty)
    {
        queueStockPickOf(item);
        charge(dept, item, qty);
    }
    double onHand(const QString& room, const QString& item)
    {
        return DbValue::toDouble(conn().scalar(QStringLiteral("SELECT COALESCE(SUM(OnHand), 0) FROM INVENTORY..tbInvLocationStock "
                                                              "WHERE LocationID = ? AND ItemID = ?"),
                                               {room, item}));
    }
    // The slip's lines as the reprint made them (of the item, when given): department, quantity and amount.
    QStringList reprintedLines(const QString& slip, const QString& item = QString())
    {
        if (item.isEmpty())
            return linesOf(QStringLiteral("SELECT RevenueID, Quantity, Amount FROM STATION..tbCLChargePrint WHERE ChargeSlip = ? ORDER BY LineID"),
                           {slip});
        return linesOf(QStringLiteral("SELECT RevenueID, Quantity, Amount FROM STATION..tbCLChargePrint "
                                      "WHERE ChargeSlip = ? AND ItemID = ? ORDER BY LineID"),
                       {slip, item});
    }
    // Reprint of the slip from the posted list's line of the item under the department.
    QString reprint(const QString& item, const QString& slip, const QString& dept)
    {
        frmCharge* w = frmCharge::existing();
        const int row = postedRow(w->MSHFlexList, item, slip, dept);
        EXPECT_GT(row, 0);
        w->MSHFlexList->setRow(row);
        const int before = int(ReportLog::calls().size());
        w->ReprintChargeSlip();
        EXPECT_EQ(int(ReportLog::calls().size()), before + 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        return ReportLog::calls().isEmpty() ? QString() : LastReportCall().text;
    }
    // The slip's net on the bill: its lines and the credits of the returns of its items.
    Money slipNet(const QString& id, const QString& slip)
    {
        const QString table = id.endsWith(QLatin1Char('B')) ? QStringLiteral("BILLING..tbBillOPDailyOut") : QStringLiteral("BILLING..tbBillDailyBill");
        const Recordset rs = conn().query(QStringLiteral("SELECT Amount FROM %1 WHERE IDNum = ? AND (Refnum = ? OR Refnum IN "
                                                         "(SELECT CreditMemoNum FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND RefNum = ?))")
                                              .arg(table),
                                          {id, slip, id, slip});
        Money net;
        for (int r = 0; r < rs.recordCount(); ++r) net += rs.moneyAt(r, QStringLiteral("Amount"));
        return net;
    }

    // ---- what the charging window hands its posting functions ----
    // The stay the rows are charged to, as the window's header gives it.
    struct Stay {
        QString idNum, room, patientType;
    };
    static Stay inPatient() { return {kInPatient, QStringLiteral("316"), QStringLiteral("I")}; }
    // A charge row as the entry window reads it from its grid.
    static ChargeEntryLine chargeRow(const QString& dept, const QString& item, const QString& description, const QString& qty,
                                     const QString& price, const QString& location = QString())
    {
        ChargeEntryLine line;
        line.dept = dept;
        line.itemCode = item;
        line.description = description;
        line.quantity = Fmt::val(qty);
        line.unitPrice = Money::fromText(price);
        line.amount = line.unitPrice.times(line.quantity);
        line.location = location;
        return line;
    }
    // The save of rows on the stay, as the charging window sends it.
    static ChargeSaveInput chargeInput(const QString& hospNum, const QString& user, const ChargeEntryLine& row, const Stay& stay = inPatient())
    {
        ChargeSaveInput in;
        in.hospNum = hospNum;
        in.idNum = stay.idNum;
        in.room = stay.room;
        in.stationCode = in.counterStation = QStringLiteral("CL");
        in.patientType = stay.patientType;
        in.userId = user;
        in.lines = {row};
        return in;
    }
    // The revocation of a posted line of the stay, as the charging window sends it.
    static ChargeRevocation::Reversal reversal(Connection& c, const QString& hospNum, const QString& user, const QString& reason,
                                               const ChargeEntryLine& row, const QString& amountListed, const QString& slip,
                                               const Stay& stay = inPatient())
    {
        ChargeRevocation::Reversal r;
        r.hospNum = hospNum;
        r.idNum = stay.idNum;
        r.room = stay.room;
        r.patientType = stay.patientType;
        r.userID = user;
        r.reason = reason;
        r.when = c.serverDateTime();
        r.charge = {row.dept, row.itemCode, row.description, QString::number(row.quantity), amountListed, slip, row.location, QString()};
        return r;
    }

    std::unique_ptr<ChargingComponents> m_components;
    std::unique_ptr<clsPatientSearch> m_search;
};
