// The ledger explored in any order: seeded random walks of a ward's day through the real windows
// (charges by every road, returns, revocations, late charges and their revocations, package
// returned items, cash assessments with their payments and credit memos, exam orders and their
// revocations) over a few in-patients and an out-patient. Each step looks at what the ledger holds
// now to choose what it does (what is still charged, still issued, still paid), so the walk takes
// the turns a ward takes: a return and then a revocation of the same line, a revocation and then a
// return, one item charged on one slip under two departments from two stock rooms with one line
// returned and the other revoked in either order, one item twice on one slip under one department
// (typed and of a package) with each line revoked by itself in either order. After every step the ledger of every patient of the walk is checked; a walk that finds a
// fault stops and says its seed and its steps (each stock room's on hand is checked against its
// stock card too), and replays with
//   CATHLAB_LEDGER_SEED=<seed> test_ledger --gtest_filter='*LedgerWalk*'
// CATHLAB_LEDGER_WALKS=N walks seeds 1 to N (3 by default); CATHLAB_LEDGER_STEPS=M steps each (25).
#include "LedgerWindows.h"

#include "charging/PackageItemPanel.h"
#include "charging/frmPackageReturnedItems.h"
#include "charging/pickers/frmListPackage.h"
#include "components/Component.h"
#include "components/Drugs.h"
#include "hospital/StayTables.h"
#include "platform/text/Money.h"
#include "receivables/ReceivableRevocation.h"
#include "receivables/ReceivableSave.h"
#include "receivables/ReceivableSaveSlip.h"
#include "returns/ReturnPosting.h"
#include "shared/doctors/frmDoctorsFee.h"
#include "shared/search/frmSearchCodes.h"
#include "support/Workstations.h"

#include <QCoreApplication>
#include <QFrame>
#include <QSet>

#include <functional>
#include <optional>
#include <random>

namespace {

// The seeds and the length of the walks, from the environment.
std::vector<unsigned> WalkSeeds()
{
    bool one = false;
    const unsigned seed = qEnvironmentVariable("CATHLAB_LEDGER_SEED").toUInt(&one);
    if (one) return {seed};
    const int walks = qEnvironmentVariableIntValue("CATHLAB_LEDGER_WALKS");
    std::vector<unsigned> seeds;
    for (unsigned s = 1; s <= unsigned(walks > 0 ? walks : 3); ++s) seeds.push_back(s);
    return seeds;
}

int WalkSteps()
{
    const int steps = qEnvironmentVariableIntValue("CATHLAB_LEDGER_STEPS");
    return steps > 0 ? steps : 25;
}

// A line of the ledger the walk may act on.
struct Charged {
    QString id, dept, item, slip;
    double net = 0; // what the bill holds of it under its slip
};
struct Issued {
    QString id, location, slip, item;
    int quantity = 0; // still issued on the slip
};

class LedgerWalk : public LedgerWindows, public ::testing::WithParamInterface<unsigned> {
protected:
    // Another demo in-patient charged on account, and a demo out-patient visit charged on its HMO.
    static inline const QString kSecondInPatient = QStringLiteral("2026000011");
    static inline const QString kOutPatient = QStringLiteral("900102B");

    void SetUp() override
    {
        LedgerWindows::SetUp();
        // the item lists as start-up makes them: connected only where the hospital lists by generic
        m_itemList.reset(ComponentFactory::createAs<clsListDrugs>(QStringLiteral("prjListDrugs.clsListDrugs")));
        if (Session.HospitalInfo.Bygeneric) m_itemList->InitConnection(conn().connectionString());
        m_itemList->setDrugsORCSR(false);
        Session.DrugListCSR = m_itemList.get();
    }
    void TearDown() override
    {
        if (frmListPackage::isLoaded()) delete frmListPackage::instance();
        Session.DrugListCSR = nullptr;
        m_itemList.reset();
        LedgerWindows::TearDown();
    }

    // ---- chance ----
    int pick(int n) { return n <= 1 ? 0 : int(m_rng() % unsigned(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    template <class T> const T& any(const QList<T>& list) { return list[pick(int(list.size()))]; }
    QString anyOf(std::initializer_list<const char*> texts)
    {
        QStringList list;
        for (const char* t : texts) list << QString::fromLatin1(t);
        return any(list);
    }
    QString chargedPatient() { return any(QStringList{kInPatient, kSecondInPatient, kOutPatient}); }

    // ---- what the ledger holds now ----
    QString slipColumn(const QString& id) const
    {
        return id.endsWith(QLatin1Char('B')) ? QStringLiteral("COALESCE(NULLIF(B.ChargeSlip, ''), B.Refnum)") : QStringLiteral("B.Refnum");
    }
    // The charges of the station's departments listed for the patients, with what the bill holds of
    // each under its slip (reversals counted, returns under their credit memos not).
    QList<Charged> chargedLines(const QStringList& ids)
    {
        QList<Charged> out;
        for (const QString& id : ids) {
            const Recordset rs = conn().query(
                QStringLiteral("SELECT B.RevenueID, B.ItemID, %1 AS Slip, "
                               "SUM(CASE WHEN B.DrCr = 'C' AND B.Amount > 0 THEN -B.Amount ELSE B.Amount END) AS Net "
                               "FROM %2 B WHERE B.IDNum = ? AND B.RevenueID IN (SELECT RevenueID FROM STATION..tbCLChargingCodes) "
                               "GROUP BY B.RevenueID, B.ItemID, %1 HAVING MAX(B.Amount) > 0 ORDER BY 3, 1, 2")
                    .arg(slipColumn(id), StayTables::Of(id).charges),
                {id});
            for (int r = 0; r < rs.recordCount(); ++r)
                out.append({id, rs.textAt(r, QStringLiteral("RevenueID")).trimmed(), rs.textAt(r, QStringLiteral("ItemID")).trimmed(),
                            rs.textAt(r, QStringLiteral("Slip")).trimmed(), DbValue::toDouble(rs.valueAt(r, QStringLiteral("Net")))});
        }
        return out;
    }
    // What the returns window lists for the patients: medicines and supplies still issued on a slip.
    QList<Issued> issuedItems(const QStringList& ids)
    {
        QList<Issued> out;
        for (const QString& id : ids) {
            const Recordset rs = conn().query(QStringLiteral("SELECT LocationID, RefNum, ItemID, -SUM(Quantity) AS Issued FROM INVENTORY..tbInvStockCard "
                                                             "WHERE IDNum = ? AND LocationID IN ('20', '21') AND COALESCE(RefNum, '') <> '' "
                                                             "GROUP BY LocationID, RefNum, ItemID HAVING SUM(Quantity) < 0 ORDER BY 1, 2, 3"),
                                              {id});
            for (int r = 0; r < rs.recordCount(); ++r)
                out.append({id, rs.textAt(r, QStringLiteral("LocationID")).trimmed(), rs.textAt(r, QStringLiteral("RefNum")).trimmed(),
                            rs.textAt(r, QStringLiteral("ItemID")).trimmed(), int(DbValue::toDouble(rs.valueAt(r, QStringLiteral("Issued"))))});
        }
        return out;
    }
    bool isPackage(const QString& item)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLPackage_CodeLink WHERE ? IN (PackageCode, NurseItemCode)"), {item})
               + count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLOtherPackageLink WHERE ? IN (PackageCode, NurseItemCode)"), {item})
               > 0;
    }

    // ---- the steps ----
    // What a step did, for the walk's log.
    QString shownDuring() const
    {
        QStringList texts;
        for (const ShownMessage& m : UiScript::shown()) texts << m.text.simplified();
        return texts.isEmpty() ? QString() : QStringLiteral(" [") + texts.join(QStringLiteral(" | ")) + QLatin1Char(']');
    }
    // The error notices shown so far in the step: a posting that failed.
    void noteErrors()
    {
        for (const ShownMessage& m : UiScript::shown())
            if (AccessTest::isErrorNotice(m)) m_errors << m.text.simplified();
    }

    // The markup panel, when it opened: one of its factors, or "X".
    QString answerMarkup()
    {
        frmCharge* w = frmCharge::existing();
        if (!w->pctMarkup->isVisible()) return QString();
        const int rows = w->grdMarkup->Rows();
        if (rows > 1 && chance(70)) {
            const int r = 1 + pick(rows - 1);
            w->grdMarkup->setCurrentCell(r, 2);
            const QString factor = w->grdMarkup->TextMatrix(r, 3);
            w->grdMarkup_DblClick();
            return QStringLiteral(" marked up x") + factor;
        }
        w->cmdHideMarkUp->click();
        return QStringLiteral(" (mark-up left)");
    }
    // One row typed on the charging entry: department, item (chosen in the picker a queued
    // handler answers), the quantity where the row asks for it, then Enter to the next row (or,
    // after a mark-up, now and then a click on the next row). Gives what the row became.
    QString enterRow(const QString& dept, const QString& item, const QString& qty)
    {
        frmCharge* w = frmCharge::existing();
        EntryGrid* g = w->mshflexEntry;
        const int row = g->Row();
        type(dept);
        if (g->Col() != ChargeEntryRow::ItemCode) return QStringLiteral("%1 (not taken)").arg(dept);
        type(item);
        QString markup;
        for (int n = 0; n < 6; ++n) {
            const QString answered = answerMarkup();
            markup += answered;
            if (answered.startsWith(QStringLiteral(" marked")) && g->Row() == row && row + 1 < g->Rows() && chance(50)) {
                g->MoveTo(row + 1, ChargeEntryRow::Dept);
                markup += QStringLiteral(", next row clicked");
                break;
            }
            if (g->Row() != row) break;
            if (g->Col() == ChargeEntryRow::ItemCode || g->Col() == ChargeEntryRow::Dept) break;
            if (g->Col() == ChargeEntryRow::Qty) type(qty);
            else QTest::keyClick(w->txtEntry, Qt::Key_Return);
        }
        const QString code = g->TextMatrix(row, ChargeEntryRow::ItemCode);
        if (code.isEmpty()) {
            g->MoveTo(row, ChargeEntryRow::Dept); // the nurse goes back to the row's department
            return QStringLiteral("%1 %2 (not taken)").arg(dept, item);
        }
        return QStringLiteral("%1 %2 x%3 = %4%5")
            .arg(g->TextMatrix(row, ChargeEntryRow::Dept), code, g->TextMatrix(row, ChargeEntryRow::Qty), g->TextMatrix(row, ChargeEntryRow::Amount),
                 markup);
    }
    // The next stock picker chooses one of its rows.
    void queueStockPick()
    {
        UiScript::queueDialog(QStringLiteral("frmSearchCodes"), [this](QDialog* d) {
            auto* f = static_cast<frmSearchCodes*>(d);
            if (f->GridRows() < 2) return;
            f->grdDispWindow->setCurrentCell(pick(f->GridRows() - 1), 1); // the list's rows, without its header
            QTest::mouseClick(f->cmdSelect, Qt::LeftButton);
        });
    }
    // The next doctor's fee picker chooses one of its fees.
    void queueFeePick()
    {
        UiScript::queueDialog(QStringLiteral("frmDoctorsFee"), [this](QDialog* d) {
            auto* f = static_cast<frmDoctorsFee*>(d);
            if (f->mshFlexDoctorsFee->Rows() < 2) return;
            f->mshFlexDoctorsFee->setCurrentCell(1 + pick(f->mshFlexDoctorsFee->Rows() - 1), 1);
            QTest::keyClick(f->mshFlexDoctorsFee, Qt::Key_Return);
        });
    }
    // The next item list (of the consigned items' panel) chooses one of its items.
    void queueListPick()
    {
        UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [this](QDialog* d) {
            auto* l = static_cast<frmCodeSearchList*>(d);
            if (l->grdList->rowCount() < 1) return;
            l->grdList->setCurrentCell(pick(l->grdList->rowCount()), 0);
            l->cmdSelect_Click();
        });
    }
    QString qty() { return QString::number(1 + pick(3)); }

    // Rows of ordinary charges, each by a road of its own: a service's code typed, a stock item's
    // code typed, a stock item chosen in the list its letters open, a doctor's fee.
    QString chargeRows()
    {
        const QString id = chargedPatient();
        if (!charging(id)) return QStringLiteral("charging entry of %1 did not open%2").arg(id, shownDuring());
        QStringList rows;
        const int n = 1 + pick(3);
        for (int i = 0; i < n; ++i) {
            QString row;
            // the choices drawn one by one, so a seed walks the same on every compiler
            const int road = pick(4);
            if (road == 0) {
                const QString item = anyOf({"HS001", "HS002", "HS003"});
                row = enterRow(QStringLiteral("HS"), item, qty());
            } else if (road == 1) {
                const QString dept = anyOf({"PH", "PH", "CS", "SR"});
                const QString code = dept == QLatin1String("PH") ? anyOf({"20101", "20102", "20103", "20104"})
                                     : dept == QLatin1String("CS") ? anyOf({"30101", "30102", "30103"})
                                                                   : QStringLiteral("100101");
                row = enterRow(dept, code, qty());
            } else if (road == 2) {
                // the first letters of items each department's stock room holds
                const QString dept = anyOf({"PH", "CS", "CM", "CU", "SR"});
                const QString letters = dept == QLatin1String("PH")   ? anyOf({"PARA", "HEP", "LIDO", "A", "I", "CLOP"})
                                        : dept == QLatin1String("CS") ? anyOf({"GAUZE", "SYR", "IV", "GUIDE", "I"})
                                        : dept == QLatin1String("SR") ? anyOf({"GUIDE", "HEP", "ANGIO", "DRUG", "I"})
                                                                      : anyOf({"HEP", "DRUG", "H", "D"});
                queueStockPick();
                row = enterRow(dept, letters, qty());
            } else {
                const QString doctor = anyOf({"D001", "D004", "D007"});
                queueFeePick();
                row = enterRow(QStringLiteral("MD"), doctor, QStringLiteral("1"));
            }
            rows << row;
        }
        const bool taken = !frmCharge::existing()->mshflexEntry->TextMatrix(1, ChargeEntryRow::ItemCode).isEmpty();
        const QString slip = taken ? saveCharges() : QString();
        return QStringLiteral("charge %1 to %2 -> slip %3%4").arg(rows.join(QStringLiteral(", ")), id, slip, shownDuring());
    }

    // A package: its item code typed (or chosen in "&View Packages"), at times with the quantity of
    // one of its items lowered before the save.
    QString chargePackage()
    {
        const QString id = chargedPatient();
        if (!charging(id)) return QStringLiteral("charging entry of %1 did not open%2").arg(id, shownDuring());
        frmCharge* w = frmCharge::existing();
        EntryGrid* g = w->mshflexEntry;
        QString how;
        if (chance(70)) {
            const QString code = anyOf({"CL101", "CL001", "CL002"});
            how = QStringLiteral("typed ") + code;
            type(QStringLiteral("CL"));
            type(code);
        } else {
            UiScript::queueDialog(QStringLiteral("frmListPackage"), [this, &how](QDialog* d) {
                auto* p = static_cast<frmListPackage*>(d);
                if (p->mshflexPackage->Rows() < 2) return;
                const int row = 1 + pick(p->mshflexPackage->Rows() - 1);
                how = QStringLiteral("picked ") + p->mshflexPackage->TextMatrix(row, 1);
                p->mshflexPackage_Click(row);
                p->cmdOption_Click(1);
            });
            w->Command1[1]->click();
        }
        QString lowered;
        QList<int> many;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, ChargeEntryRow::Qty).toDouble() >= 2) many << r;
        if (!many.isEmpty() && chance(40)) {
            const int r = any(many);
            g->MoveTo(r, ChargeEntryRow::Qty);
            type(QStringLiteral("1"));
            lowered = QStringLiteral(", %1 lowered to %2").arg(g->TextMatrix(r, ChargeEntryRow::ItemCode), g->TextMatrix(r, ChargeEntryRow::Qty));
            answerMarkup();
        }
        const bool rows = !g->TextMatrix(1, ChargeEntryRow::ItemCode).isEmpty();
        const QString slip = rows ? saveCharges() : QString();
        return QStringLiteral("charge package %1%2 to %3 -> slip %4%5").arg(how, lowered, id, slip, shownDuring());
    }

    // A consigned package: CP101 with its items and a mark-up on its consigned row, or CP103 with
    // the consigned items used entered in its panel (chosen in the list the letters open).
    QString chargeConsignedPackage()
    {
        const QString id = chargedPatient();
        if (!charging(id)) return QStringLiteral("charging entry of %1 did not open%2").arg(id, shownDuring());
        frmCharge* w = frmCharge::existing();
        EntryGrid* g = w->mshflexEntry;
        QString what;
        if (chance(50)) {
            type(QStringLiteral("CP"));
            type(QStringLiteral("CP101"));
            what = QStringLiteral("CP101");
            for (int r = 1; r < g->Rows(); ++r)
                if (g->TextMatrix(r, ChargeEntryRow::Dept) == QLatin1String("CU")) {
                    g->MoveTo(r, ChargeEntryRow::Qty);
                    type(g->TextMatrix(r, ChargeEntryRow::Qty));
                    what += QStringLiteral(" %1%2").arg(g->TextMatrix(r, ChargeEntryRow::ItemCode), answerMarkup());
                }
        } else {
            what = enterRow(QStringLiteral("CP"), QStringLiteral("CP103"), QStringLiteral("1"));
            w->LoadConsignedItems();
            PackageItemPanel* panel = w->pctConsigned;
            QStringList used;
            for (int i = 0, n = 1 + pick(2); i < n; ++i) {
                const int row = panel->grid->Row();
                typeInto(panel->box, anyOf({"CU", "CM"}));
                queueListPick();
                typeInto(panel->box, anyOf({"DRUG", "HEP", "D", "H"}));
                if (panel->grid->Col() == PackageItemPanel::Qty) typeInto(panel->box, qty());
                if (!panel->grid->TextMatrix(row, PackageItemPanel::ItemCode).isEmpty())
                    used << QStringLiteral("%1 x%2").arg(panel->grid->TextMatrix(row, PackageItemPanel::ItemCode),
                                                        panel->grid->TextMatrix(row, PackageItemPanel::Qty));
            }
            what += QStringLiteral(" using ") + (used.isEmpty() ? QStringLiteral("nothing the list gave") : used.join(QStringLiteral(", ")));
        }
        const QString slip = saveCharges();
        if (slip.isEmpty() && !g->TextMatrix(1, ChargeEntryRow::ItemCode).isEmpty()) {
            UiScript::queueAnswer(vbYes);
            w->Command1[5]->click(); // "&Ignore All": what could not be saved leaves the grid
        }
        return QStringLiteral("charge consigned package %1 to %2 -> slip %3%4").arg(what, id, slip, shownDuring());
    }

    // Revoke, on the charging entry's posted list, a line still charged (at times one already
    // revoked, or one whose items came back: the window must refuse what is not left).
    QString revokeCharge()
    {
        const QList<Charged> lines = chargedLines({kInPatient, kSecondInPatient, kOutPatient});
        if (lines.isEmpty()) return QString();
        QList<Charged> standing;
        for (const Charged& l : lines)
            if (l.net > 0) standing << l;
        Charged line;
        const bool lastReturned = !m_lastReturn.slip.isEmpty() && (m_following || chance(30));
        bool found = false;
        if (lastReturned)
            for (const Charged& l : lines)
                if (l.id == m_lastReturn.id && l.slip == m_lastReturn.slip && l.item == m_lastReturn.item) {
                    line = l;
                    found = true;
                }
        if (!found) line = !standing.isEmpty() && chance(85) ? any(standing) : any(lines);
        if (!charging(line.id)) return QStringLiteral("charging entry of %1 did not open%2").arg(line.id, shownDuring());
        revokeListed(line.item, line.slip, line.dept);
        m_lastRevocation = line;
        return QStringLiteral("revoke %1 %2 of %3 under %4%5%6")
            .arg(line.dept, line.item, line.id, line.slip, found ? QStringLiteral(" (returned before)") : QString(), shownDuring());
    }
    void revokeListed(const QString& item, const QString& slip, const QString& dept)
    {
        frmCharge* w = frmCharge::existing();
        ListGrid* list = w->MSHFlexList;
        const int row = postedRow(list, item, slip, dept);
        if (row == 0) {
            m_errors << QStringLiteral("%1 %2 under %3 is not in the posted list").arg(dept, item, slip);
            return;
        }
        list->setRow(row);
        UiScript::reset();
        AccessTest::queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("NOT USED"));
        AccessTest::queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdOption[1]->click();
    }

    // Return some or all of what is still issued (at times the item just revoked: the window must
    // not offer it).
    QString returnItems()
    {
        const QList<Issued> issued = issuedItems({kInPatient, kSecondInPatient, kOutPatient});
        const bool stockLine = m_lastRevocation.dept == QLatin1String("PH") || m_lastRevocation.dept == QLatin1String("CS");
        if (stockLine && (m_following || chance(20))) {
            const Charged r = m_lastRevocation;
            const bool supplies = r.dept == QLatin1String("CS");
            QStringList offered;
            UiScript::reset();
            openReturns(r.id, supplies, [&offered](frmReturn* w) {
                UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [&offered](QDialog* d) {
                    auto* l = static_cast<frmCodeSearchList*>(d);
                    for (int i = 0; i < l->grdList->rowCount(); ++i)
                        offered << l->grdList->item(i, 0)->text() + QLatin1Char('|') + l->grdList->item(i, 2)->text();
                });
                QTest::keyClick(w->txtEntry, Qt::Key_Return);
                w->cmdClose->click();
            });
            int stillIssued = 0;
            for (const Issued& i : issued)
                if (i.id == r.id && i.slip == r.slip && i.item == r.item) stillIssued = i.quantity;
            const bool listed = offered.contains(r.item + QLatin1Char('|') + r.slip);
            if (listed != (stillIssued > 0))
                m_errors << QStringLiteral("the returns window %1 %2 under %3, of which %4 is still issued")
                                .arg(listed ? QStringLiteral("offers") : QStringLiteral("does not offer"), r.item, r.slip)
                                .arg(stillIssued);
            return QStringLiteral("look for the revoked %1 under %2 among the items to return of %3: %4")
                .arg(r.item, r.slip, r.id, listed ? QStringLiteral("offered") : QStringLiteral("not offered"));
        }
        if (issued.isEmpty()) return QString();
        const Issued i = any(issued);
        const int quantity = chance(40) ? i.quantity : 1 + pick(i.quantity);
        returnIssued(i.id, i.location == QLatin1String("21"), i.item, i.slip, QString::number(quantity));
        m_lastReturn = {i.id, QString(), i.item, i.slip, 0};
        return QStringLiteral("return %1 of %2 %3 under %4 of %5%6").arg(quantity).arg(i.quantity).arg(i.item, i.slip, i.id, shownDuring());
    }

    // One item charged on one slip under two departments, each from its own stock room: a supply
    // from central supply and from the cath lab's stock room, a medicine from the pharmacy and from
    // the consignment (the consigned row marked up, or not). The turns that
    // follow return the line of the room the returns window takes back into and revoke the other,
    // in either order, each on its own line.
    QString chargeTwoRooms()
    {
        struct Pair {
            const char *returnable, *other, *item;
        };
        static const Pair pairs[] = {{"CS", "SR", "SUP0002"}, {"PH", "CM", "MED0201"}};
        const Pair& p = pairs[pick(int(std::size(pairs)))];
        const QString id = chargedPatient();
        if (!charging(id)) return QStringLiteral("charging entry of %1 did not open%2").arg(id, shownDuring());
        QStringList depts{QString::fromLatin1(p.returnable), QString::fromLatin1(p.other)};
        if (chance(50)) depts.swapItemsAt(0, 1);
        QStringList rows;
        for (const QString& dept : std::as_const(depts)) {
            queueStockPickOf(QString::fromLatin1(p.item)); // the code's letters open the room's list
            rows << enterRow(dept, QString::fromLatin1(p.item), qty());
        }
        EntryGrid* g = frmCharge::existing()->mshflexEntry;
        const bool both = !g->TextMatrix(1, ChargeEntryRow::ItemCode).isEmpty() && !g->TextMatrix(2, ChargeEntryRow::ItemCode).isEmpty();
        const QString slip = !g->TextMatrix(1, ChargeEntryRow::ItemCode).isEmpty() ? saveCharges() : QString();
        m_twin = both && !slip.isEmpty() ? Twin{id, slip, QString::fromLatin1(p.item), QString::fromLatin1(p.returnable), QString::fromLatin1(p.other)}
                                         : Twin{};
        return QStringLiteral("charge %1 to %2 -> slip %3%4").arg(rows.join(QStringLiteral(", ")), id, slip, shownDuring());
    }
    QString twoRoomsTurn()
    {
        if (m_twin.slip.isEmpty() || (m_twin.returned && m_twin.revoked)) return QString();
        const Twin& t = m_twin;
        if (!t.returned && (t.revoked || chance(50))) {
            m_twin.returned = true;
            const bool supplies = t.returnable == QLatin1String("CS");
            int stillIssued = 0;
            for (const Issued& i : issuedItems({t.id}))
                if (i.slip == t.slip && i.item == t.item && i.location == (supplies ? QLatin1String("21") : QLatin1String("20"))) stillIssued = i.quantity;
            if (stillIssued == 0) return QStringLiteral("return %1 %2 under %3 of %4: nothing left to return").arg(t.returnable, t.item, t.slip, t.id);
            const int quantity = chance(60) ? stillIssued : 1 + pick(stillIssued);
            returnIssued(t.id, supplies, t.item, t.slip, QString::number(quantity));
            m_lastReturn = {t.id, t.returnable, t.item, t.slip, 0};
            return QStringLiteral("return %1 of %2 %3 %4 under %5 of %6%7")
                .arg(quantity)
                .arg(stillIssued)
                .arg(t.returnable, t.item, t.slip, t.id, shownDuring());
        }
        m_twin.revoked = true;
        if (!charging(t.id)) return QStringLiteral("charging entry of %1 did not open%2").arg(t.id, shownDuring());
        revokeListed(t.item, t.slip, t.other);
        m_lastRevocation = {t.id, t.other, t.item, t.slip, 0};
        return QStringLiteral("revoke %1 %2 of %3 under %4 (the other room's line)%5").arg(t.other, t.item, t.id, t.slip, shownDuring());
    }

    // The same item twice on one slip under one department and from one stock room: lidocaine
    // typed by hand and the package that holds two ampoules of it chosen in "&View Packages", in
    // the charging entry (older package charging) or in the receivable update. The turns that
    // follow revoke one line, then the other, in either order, each chosen on the posted list; now
    // and then a line already revoked is chosen again (the window must refuse it).
    QString chargeTwice()
    {
        const bool late = chance(50);
        const QString id = late ? kDischarged : chargedPatient();
        const QString quantity = qty();
        auto acceptPackage = [](QPushButton* viewPackages) {
            UiScript::queueDialog(QStringLiteral("frmListPackage"), [](QDialog* d) {
                auto* p = static_cast<frmListPackage*>(d);
                for (int r = 1; r < p->mshflexPackage->Rows(); ++r)
                    if (p->mshflexPackage->TextMatrix(r, 1) == QLatin1String("PKG-CAG")) p->mshflexPackage_Click(r);
                p->cmdOption_Click(1);
            });
            viewPackages->click();
        };
        QString slip;
        if (late) {
            UiScript::reset();
            frmRecievable* w = receivable(id);
            queuePick(QStringLiteral("MED0401")); // the letters typed open the pharmacy's list, where the nurse chooses it
            for (const QString& typed : {QStringLiteral("PH"), QStringLiteral("MED0401"), quantity}) typeInto(w->txtEntry, typed);
            acceptPackage(w->Command1[1]);
            const QString before = lastSlipOf(id);
            queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
            UiScript::queueAnswer(vbYes); // the confirmation
            UiScript::queueAnswer(vbYes); // the pre-printed form
            w->Command1[0]->click();
            slip = lastSlipOf(id) == before ? QString() : lastSlipOf(id);
        } else {
            // the older package charging, for this save only
            setStationParameter(QStringLiteral("CLEnableOldPackageCharging"), QStringLiteral("1"));
            StationParameters().LoadParameters();
            if (charging(id)) {
                queueStockPickOf(QStringLiteral("MED0401"));
                charge(QStringLiteral("PH"), QStringLiteral("MED0401"), quantity);
                acceptPackage(frmCharge::existing()->Command1[1]);
                slip = saveCharges();
            }
            setStationParameter(QStringLiteral("CLEnableOldPackageCharging"), QStringLiteral("0"));
            StationParameters().LoadParameters();
        }
        m_twice = slip.isEmpty() ? Twice{} : Twice{id, slip, late};
        return QStringLiteral("%1 PH MED0401 x%2 typed and PKG-CAG picked for %3 -> slip %4%5")
            .arg(late ? QStringLiteral("late charge") : QStringLiteral("charge"), quantity, id, slip, shownDuring());
    }
    QString lastSlipOf(const QString& id)
    {
        return DbValue::text(conn().scalar(QStringLiteral("SELECT MAX(Refnum) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = 'MED0401'"), {id}));
    }
    QString twiceTurn()
    {
        if (m_twice.slip.isEmpty()) return QString();
        Twice& t = m_twice;
        // the line not yet revoked, either one first; at times one already revoked
        bool packageLine = t.typedRevoked ? true : t.packageRevoked ? false : chance(50);
        if (t.typedRevoked && t.packageRevoked) {
            if (!chance(30)) return QString();
            packageLine = chance(50);
        } else if (chance(10) && (t.typedRevoked || t.packageRevoked)) {
            packageLine = t.packageRevoked;
        }
        ListGrid* list = nullptr;
        if (t.late) {
            UiScript::reset();
            list = receivable(t.id)->MSHFlexList;
        } else {
            if (!charging(t.id)) return QStringLiteral("charging entry of %1 did not open%2").arg(t.id, shownDuring());
            list = frmCharge::existing()->MSHFlexList;
        }
        int row = 0;
        for (int r = 1; r < list->Rows() && !row; ++r)
            if (list->TextMatrix(r, PostedChargeRow::ItemCode) == QLatin1String("MED0401") && list->TextMatrix(r, PostedChargeRow::ChargeSlip) == t.slip
                && !list->TextMatrix(r, PostedChargeRow::Amount).startsWith(QLatin1Char('-'))
                && !list->TextMatrix(r, PostedChargeRow::PackageID).trimmed().isEmpty() == packageLine)
                row = r;
        const QString which = packageLine ? QStringLiteral("the package's") : QStringLiteral("the typed");
        if (row == 0) {
            m_errors << QStringLiteral("%1 line of MED0401 under %2 is not in the posted list").arg(which, t.slip);
            return QStringLiteral("revoke %1 line of MED0401 under %2: not listed").arg(which, t.slip);
        }
        const bool again = packageLine ? t.packageRevoked : t.typedRevoked;
        list->setRow(row);
        UiScript::reset();
        if (t.late) {
            Q_EMIT list->Click();
            Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
            AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("ENTERED TWICE"));
            frmRecievable::existing()->cmdOption[1]->click();
        } else {
            AccessTest::queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("NOT USED"));
            AccessTest::queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            frmCharge::existing()->cmdOption[1]->click();
        }
        const QString refused = t.late ? QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!")
                                       : QStringLiteral("Can't revoke this item. The Total Amount is already zero (0)!");
        const bool wasRefused = UiScript::texts().contains(refused);
        if (wasRefused != again)
            m_errors << QStringLiteral("%1 line of MED0401 under %2, %3, was %4").arg(which, t.slip,
                                                                                   again ? QStringLiteral("revoked before") : QStringLiteral("still charged"),
                                                                                   wasRefused ? QStringLiteral("refused") : QStringLiteral("revoked"));
        (packageLine ? t.packageRevoked : t.typedRevoked) = true;
        return QStringLiteral("revoke %1 line of MED0401 under %2 of %3%4%5")
            .arg(which, t.slip, t.id, again ? QStringLiteral(" (revoked before)") : QString(), shownDuring());
    }

    // A late charge on the discharged stay, and the revocation of one of its lines.
    QString lateChargeStep()
    {
        const QString dept = anyOf({"HS", "HS", "PH", "CS"});
        const QString item = dept == QLatin1String("HS") ? anyOf({"HS001", "HS002"})
                             : dept == QLatin1String("PH") ? anyOf({"20101", "20102"})
                                                           : anyOf({"30101", "30102"});
        const QString quantity = qty();
        lateCharge(kDischarged, dept, item, quantity);
        return QStringLiteral("late charge %1 %2 x%3 to %4%5").arg(dept, item, quantity, kDischarged, shownDuring());
    }
    QString lateRevocation()
    {
        const QList<Charged> lines = chargedLines({kDischarged});
        if (lines.isEmpty()) return QString();
        QList<Charged> standing;
        for (const Charged& l : lines)
            if (l.net > 0) standing << l;
        const Charged line = !standing.isEmpty() && chance(85) ? any(standing) : any(lines);
        UiScript::reset();
        frmRecievable* w = receivable(line.id);
        const int row = postedRow(w->MSHFlexList, line.item, line.slip);
        if (row == 0) return QStringLiteral("late revocation: %1 under %2 not listed%3").arg(line.item, line.slip, shownDuring());
        w->MSHFlexList->setRow(row);
        Q_EMIT w->MSHFlexList->Click();
        Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false; // the window read the hospital's settings
        AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("ENTERED TWICE"));
        w->cmdOption[1]->click();
        return QStringLiteral("revoke late %1 %2 of %3 under %4%5").arg(line.dept, line.item, line.id, line.slip, shownDuring());
    }

    // "Package Returned Items" of a package still charged: some of its items marked (or unmarked).
    QString packageReturned()
    {
        QList<Charged> packages;
        for (const Charged& l : chargedLines({kInPatient, kSecondInPatient, kOutPatient}))
            if (l.net > 0 && l.dept == QLatin1String("CL") && isPackage(l.item)) packages << l;
        if (packages.isEmpty()) return QString();
        const Charged p = any(packages);
        if (!charging(p.id)) return QStringLiteral("charging entry of %1 did not open%2").arg(p.id, shownDuring());
        frmCharge* w = frmCharge::existing();
        const int row = postedRow(w->MSHFlexList, p.item, p.slip);
        if (row == 0) return QStringLiteral("package %1 under %2 not listed").arg(p.item, p.slip);
        w->MSHFlexList->setRow(row);
        QStringList marked;
        UiScript::queueDialog(QStringLiteral("frmPackageReturnedItems"), [this, &marked](QDialog* d) {
            auto* r = static_cast<frmPackageReturnedItems*>(d);
            FlexGrid* g = r->mshflexPackageItems;
            for (int i = 1; i < g->Rows(); ++i)
                if (chance(40)) r->mshflexPackageItems_Click(i, 1);
            for (int i = 1; i < g->Rows(); ++i)
                if (g->TextMatrix(i, 8).trimmed() == QLatin1String("1")) marked << g->TextMatrix(i, 3) + QStringLiteral(" x") + g->TextMatrix(i, 5);
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            r->cmdOption[1]->click();
        });
        w->cmdReturned->click();
        return QStringLiteral("package returned items of %1 under %2 of %3: %4%5")
            .arg(p.item, p.slip, p.id, marked.isEmpty() ? QStringLiteral("none") : marked.join(QStringLiteral(", ")), shownDuring());
    }

    // The cash-basis patient: a service assessed, an assessment paid at the cashier's, paid items
    // credited back with the cash credit memo.
    QString cashAssess()
    {
        const QString dept = QStringLiteral("HS");
        const QString item = anyOf({"HS001", "HS002", "HS003"});
        const QString quantity = qty();
        const QString assessed = cashAssessment(kCashBasis, dept, item, quantity);
        return QStringLiteral("cash assessment %1 %2 x%3 of %4 -> %5%6").arg(dept, item, quantity, kCashBasis, assessed, shownDuring());
    }
    QString cashPay()
    {
        const Recordset rs = conn().query(QStringLiteral("SELECT DISTINCT AssessNum FROM STATION..tbCLAssessment WHERE IDNum = ? AND AssessType = 'CASH' "
                                                         "AND Status = 'PENDING' ORDER BY AssessNum"),
                                          {kCashBasis});
        if (rs.isEmpty()) return QString();
        const QString assessNum = rs.textAt(pick(rs.recordCount()), QStringLiteral("AssessNum")).trimmed();
        const QString receipt = QStringLiteral("OR77%1").arg(++m_receipts, 4, 10, QLatin1Char('0'));
        payAtTheCashier(assessNum, receipt);
        return QStringLiteral("pay assessment %1 under receipt %2").arg(assessNum, receipt);
    }
    QString cashCredit()
    {
        const Recordset rs = conn().query(
            QStringLiteral("SELECT A.ORNumber, A.ItemID, A.Quantity - COALESCE((SELECT SUM(M.Quantity) FROM BILLING..tbCashCMAdvise M "
                           "WHERE M.ORNumber = A.ORNumber AND M.ItemID = A.ItemID), 0) AS Creditable "
                           "FROM (SELECT ORNumber, ItemID, SUM(Quantity) AS Quantity FROM STATION..tbCLAssessment WHERE IDNum = ? "
                           "AND AssessType = 'CASH' AND Status = 'PAID' GROUP BY ORNumber, ItemID) A ORDER BY 1, 2"),
            {kCashBasis});
        if (rs.isEmpty()) return QString();
        QList<int> open;
        for (int r = 0; r < rs.recordCount(); ++r)
            if (DbValue::toDouble(rs.valueAt(r, QStringLiteral("Creditable"))) > 0) open << r;
        // now and then a nurse clicks an item already credited
        const int chosen = !open.isEmpty() && chance(85) ? any(open) : pick(rs.recordCount());
        const QString receipt = rs.textAt(chosen, QStringLiteral("ORNumber")).trimmed();
        QStringList items{rs.textAt(chosen, QStringLiteral("ItemID")).trimmed()};
        for (int r = 0; r < rs.recordCount(); ++r)
            if (r != chosen && rs.textAt(r, QStringLiteral("ORNumber")).trimmed() == receipt && chance(30))
                items << rs.textAt(r, QStringLiteral("ItemID")).trimmed();
        const QStringList shown = cashCreditMemo(kCashBasis, receipt, items);
        return QStringLiteral("cash credit memo of %1 on receipt %2 [%3]").arg(items.join(QStringLiteral(", ")), receipt, shown.join(QStringLiteral(" | ")));
    }

    // An exam ordered from the workspace, and a pending one revoked from its request status page.
    QString orderExamStep()
    {
        const QString id = chargedPatient();
        const QString exam = anyOf({"CBC", "PLT", "ESR"});
        const QString taken = orderExamTaken(id, exam);
        return QStringLiteral("order %1 for %2%3%4").arg(exam, id, taken == exam ? QString() : QStringLiteral(" (not taken)"), shownDuring());
    }
    QString revokeExam()
    {
        const QString id = chargedPatient();
        UiScript::reset();
        frmFinal* w = workspace(id);
        ListGrid* pending = w->mshflexProcessed[1];
        if (!pending->isEnabled() || pending->TextMatrix(1, 1).trimmed().isEmpty()) return QString();
        const int row = 1 + pick(pending->Rows() - 1);
        const QString exam = pending->TextMatrix(row, 1);
        pending->setRow(row);
        UiScript::queueAnswer(vbYes);
        AccessTest::queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("ORDERED TWICE"));
        w->mshflexProcessed_DblClick(1);
        return QStringLiteral("revoke exam %1 of %2%3").arg(exam, id, shownDuring());
    }

    // Every patient of the walk, checked; what disagrees, with the patient, beyond what the demo
    // hospital's own stored lines left before the walk.
    QStringList discrepancies()
    {
        QStringList out;
        for (const QString& id : {kInPatient, kSecondInPatient, kOutPatient, kCashBasis, kDischarged})
            for (const QString& d : LedgerCheck::Discrepancies(conn(), id))
                if (!m_before.contains(id + QStringLiteral(": ") + d)) out << id + QStringLiteral(": ") + d;
        if (m_balances) out << LedgerCheck::OnHandDiscrepancies(conn(), *m_balances);
        return out;
    }
    // What the check says before the walk is the demo hospital's own; from then on every stock
    // room's on hand follows its stock card.
    void startChecking()
    {
        for (const QString& d : discrepancies()) m_before.insert(d);
        m_balances = LedgerCheck::StockRoomBalances(conn());
    }

    // One item charged under two departments on one slip, and which of its halves was done.
    struct Twin {
        QString id, slip, item, returnable, other;
        bool returned = false, revoked = false;
    };

    // One item twice on one slip, typed and of a package, and which of its lines were revoked.
    struct Twice {
        QString id, slip;
        bool late = false, typedRevoked = false, packageRevoked = false;
    };

    std::mt19937 m_rng;
    QSet<QString> m_before; // what the check said before the walk
    std::optional<LedgerCheck::RoomBalances> m_balances;
    Twin m_twin;
    Twice m_twice;
    std::unique_ptr<clsListDrugs> m_itemList;
    QStringList m_errors;       // what a step showed that a sound program never shows
    Charged m_lastReturn, m_lastRevocation; // the lines last returned and last revoked
    bool m_following = false;               // this step follows up the one before on its line
    int m_receipts = 0;
};

TEST_P(LedgerWalk, EveryOrderOfActionsKeepsTheLedger)
{
    const unsigned seed = GetParam();
    m_rng.seed(seed);
    startChecking();
    struct Action {
        const char* name;
        int weight;
        std::function<QString()> act; // what it did; "" when nothing was there to act on
        // the turn a ward often takes next (on the same line, the same assessment), and how often
        const char* then = nullptr;
        int thenPercent = 0;
    };
    const Action actions[] = {
        {"charge", 24, [this] { return chargeRows(); }},
        {"package", 7, [this] { return chargePackage(); }},
        {"consigned package", 6, [this] { return chargeConsignedPackage(); }},
        {"return", 16, [this] { return returnItems(); }, "revoke", 40},
        {"revoke", 16, [this] { return revokeCharge(); }, "return", 30},
        {"two rooms", 8, [this] { return chargeTwoRooms(); }, "two rooms turn", 80},
        {"two rooms turn", 0, [this] { return twoRoomsTurn(); }, "two rooms turn", 80},
        {"twice on one slip", 6, [this] { return chargeTwice(); }, "twice turn", 80},
        {"twice turn", 0, [this] { return twiceTurn(); }, "twice turn", 70},
        {"late charge", 5, [this] { return lateChargeStep(); }},
        {"late revocation", 5, [this] { return lateRevocation(); }},
        {"package returned items", 5, [this] { return packageReturned(); }},
        {"cash assessment", 5, [this] { return cashAssess(); }, "payment", 50},
        {"payment", 4, [this] { return cashPay(); }, "cash credit memo", 60},
        {"cash credit memo", 4, [this] { return cashCredit(); }},
        {"exam order", 3, [this] { return orderExamStep(); }},
        {"exam revocation", 2, [this] { return revokeExam(); }},
    };
    int total = 0;
    for (const Action& a : actions) total += a.weight;
    QStringList steps;
    const int length = WalkSteps();
    const Action* next = nullptr;
    while (steps.size() < length) {
        const Action* a = next;
        m_following = next != nullptr;
        next = nullptr;
        if (!a) {
            int r = pick(total);
            for (a = actions; r >= a->weight; ++a) r -= a->weight;
        }
        // between two actions the program is back in its event loop: windows closed are gone
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UiScript::reset();
        m_errors.clear();
        const QString did = a->act();
        if (did.isEmpty()) continue; // nothing to act on yet: another turn
        if (a->then && chance(a->thenPercent))
            for (const Action& t : actions)
                if (QLatin1String(t.name) == QLatin1String(a->then)) next = &t;
        noteErrors();
        steps << QStringLiteral("%1. %2").arg(steps.size() + 1).arg(did);
        QStringList wrong = discrepancies();
        for (const QString& e : std::as_const(m_errors)) wrong << QStringLiteral("shown: ") + e;
        if (!wrong.isEmpty() || HasFailure()) {
            ADD_FAILURE() << "The walk of seed " << seed << " went wrong at step " << steps.size() << " ("
                          << (TestDatabase::usingPostgres() ? "PostgreSQL" : "SQLite") << "); replay it with CATHLAB_LEDGER_SEED=" << seed
                          << ".\nSteps:\n  " << steps.join(QStringLiteral("\n  ")).toStdString() << "\nWhat is wrong:\n  "
                          << wrong.join(QStringLiteral("\n  ")).toStdString();
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LedgerWalk, ::testing::ValuesIn(WalkSeeds()),
                         [](const ::testing::TestParamInfo<unsigned>& info) { return "seed_" + std::to_string(info.param); });

// The same walk from two workstations at once, at the posting functions the windows call: each
// round both workstations are let go together from the starting line, on connections of their
// own, with the same turn (both charge, both return the same line, both revoke it) or with the
// turns crossed on one line (one returns it while the other revokes it); then the ledger is
// checked. A turn refused because the other workstation took the line first is no fault.
class LedgerWalkTogether : public LedgerWalk {
protected:
    // A turn of one workstation: what it posts, as the window would hand it over.
    struct Turn {
        enum Kind { Charge, Return, Revoke, LateCharge, LateRevoke } kind = Charge;
        QString what;
        ChargeSaveInput charge;
        ReturnPosting::Return back;
        ChargeRevocation::Reversal reversal;
        ReceivableSaveInput late;
    };
    struct Item {
        const char *dept, *code, *name;
        double price;
        const char* location;
    };
    static Stay stayOf(const QString& id) { return {id, id == kInPatient ? QStringLiteral("316") : QStringLiteral("312"), QStringLiteral("I")}; }

    Turn chargeTurn()
    {
        static const Item items[] = {{"HS", "HS001", "ECG 12 LEADS", 450, ""},
                                     {"PH", "20101", "PARACETAMOL 500MG TAB", 4.5, "20"},
                                     {"PH", "20103", "CLOPIDOGREL 75MG TAB", 38, "20"},
                                     {"CS", "30101", "GAUZE PAD 4X4 STERILE", 12, "21"},
                                     {"CS", "30102", "SYRINGE 10CC", 8.5, "21"}};
        const Stay stay = stayOf(any(QStringList{kInPatient, kSecondInPatient}));
        if (chance(25)) {
            // one item under two departments, each from its own stock room
            const QString first = qty(), second = qty();
            Turn t;
            t.kind = Turn::Charge;
            t.charge = chargeInput(hospNumOf(stay.idNum), QStringLiteral("CL001"),
                                   chargeRow(QStringLiteral("CS"), QStringLiteral("SUP0002"), QStringLiteral("INTRODUCER SHEATH 6FR"), first,
                                             QStringLiteral("2400"), QStringLiteral("21")),
                                   stay);
            t.charge.lines << chargeRow(QStringLiteral("SR"), QStringLiteral("SUP0002"), QStringLiteral("INTRODUCER SHEATH 6FR"), second,
                                       QStringLiteral("2400"), QStringLiteral("35"));
            t.what = QStringLiteral("charge CS SUP0002 x%1 and SR SUP0002 x%2 to %3").arg(first, second, stay.idNum);
            return t;
        }
        const Item& i = items[pick(int(std::size(items)))];
        const QString quantity = qty();
        Turn t;
        t.kind = Turn::Charge;
        t.charge = chargeInput(hospNumOf(stay.idNum), QStringLiteral("CL001"),
                               chargeRow(QString::fromLatin1(i.dept), QString::fromLatin1(i.code), QString::fromLatin1(i.name), quantity,
                                         QString::number(i.price), QString::fromLatin1(i.location)),
                               stay);
        t.what = QStringLiteral("charge %1 %2 x%3 to %4").arg(QString::fromLatin1(i.dept), QString::fromLatin1(i.code), quantity, stay.idNum);
        return t;
    }
    Turn returnTurn(const Issued& i, int quantity)
    {
        // the line's amount as the returns window makes it: the issue's unit amount times the quantity
        const Recordset issue = conn().query(QStringLiteral("SELECT SUM(Amount) AS Amount, SUM(Quantity) AS Quantity FROM BILLING..tbBillDailyBill "
                                                            "WHERE IDNum = ? AND Refnum = ? AND ItemID = ? AND Amount > 0"),
                                             {i.id, i.slip, i.item});
        const double unit = DbValue::toDouble(issue.value(QStringLiteral("Amount"))) / qMax(1.0, DbValue::toDouble(issue.value(QStringLiteral("Quantity"))));
        Turn t;
        t.kind = Turn::Return;
        ReturnPosting::Return& r = t.back;
        r.supplies = i.location == QLatin1String("21");
        r.hospNum = hospNumOf(i.id);
        r.idNum = i.id;
        r.room = stayOf(i.id).room;
        r.userID = QStringLiteral("CL001");
        r.reason = QStringLiteral("NOT USED");
        r.stationID = QStringLiteral("CL");
        r.when = conn().serverDateTime();
        r.lines = {{i.slip, i.item, i.item, double(i.quantity), double(quantity), Money::fromDouble(unit).times(quantity),
                    QString()}};
        t.what = QStringLiteral("return %1 of %2 %3 under %4 of %5").arg(quantity).arg(i.quantity).arg(i.item, i.slip, i.id);
        return t;
    }
    // The revocation of a line as the posted list shows it (quantity and amount as listed).
    Turn revokeTurn(const Charged& line, bool late)
    {
        const Recordset listed = conn().call(QStringLiteral("STATION..List_All_CLCharges"), {hospNumOf(line.id), line.id, QStringLiteral("CL")});
        Turn t;
        t.kind = late ? Turn::LateRevoke : Turn::Revoke;
        for (int r = 0; r < listed.recordCount(); ++r) {
            auto text = [&](int f) { return DbValue::text(listed.valueAt(r, f)).trimmed(); };
            if (text(1) != line.item || text(5) != line.slip || text(4).startsWith(QLatin1Char('-'))
                || (!line.dept.isEmpty() && text(0) != line.dept))
                continue;
            ChargeRevocation::Reversal& v = t.reversal;
            v.hospNum = hospNumOf(line.id);
            v.idNum = line.id;
            v.room = late ? QStringLiteral("205") : stayOf(line.id).room;
            v.patientType = QStringLiteral("I");
            v.userID = QStringLiteral("CL001");
            v.reason = QStringLiteral("NOT USED");
            v.when = conn().serverDateTime();
            v.charge = {text(0), text(1), text(2), text(3), text(4), text(5), text(8), text(9), text(11)};
            v.lateCharge = late;
            break;
        }
        t.what = QStringLiteral("revoke %1%2 %3 of %4 under %5")
                     .arg(late ? QStringLiteral("late ") : QString(), t.reversal.charge.dept, line.item, line.id, line.slip);
        return t;
    }
    Turn lateChargeTurn()
    {
        const bool service = chance(50);
        ReceivableEntryRow row;
        row.gridRow = 1;
        row.dept = service ? QStringLiteral("HS") : QStringLiteral("CS");
        row.itemCode = service ? QStringLiteral("HS002") : QStringLiteral("30102");
        row.description = service ? QStringLiteral("TREADMILL STRESS TEST") : QStringLiteral("SYRINGE 10CC");
        row.qty = qty();
        row.unitPrice = service ? QStringLiteral("3500") : QStringLiteral("8.5");
        row.amount = Money::fromDouble(row.unitPrice.toDouble()).times(row.qty.toDouble()).plain();
        row.location = service ? QString() : QStringLiteral("21");
        row.arCode = QStringLiteral("1101-CL");
        Turn t;
        t.kind = Turn::LateCharge;
        t.late = {hospNumOf(kDischarged), kDischarged, QStringLiteral("205"), QStringLiteral("CL002"), QStringLiteral("CL"), QString(), {row}, {}};
        t.what = QStringLiteral("late charge %1 %2 x%3 to %4").arg(row.dept, row.itemCode, row.qty, kDischarged);
        return t;
    }

    // The turns of a round, one per workstation, drawn from what the ledger holds now.
    std::array<Turn, 2> round()
    {
        const int kind = pick(100);
        if (kind < 30) {
            const Turn t = chargeTurn();
            return {t, t};
        }
        if (kind < 55) {
            const QList<Issued> issued = issuedItems({kInPatient, kSecondInPatient});
            if (issued.isEmpty()) return round();
            const Issued i = any(issued);
            const int quantity = chance(50) ? i.quantity : 1 + pick(i.quantity);
            const Turn back = returnTurn(i, quantity);
            // now and then the other workstation revokes the very line being returned
            if (chance(50)) return {back, revokeTurn({i.id, QString(), i.item, i.slip, 0}, false)};
            return {back, back};
        }
        if (kind < 80) {
            QList<Charged> standing;
            for (const Charged& l : chargedLines({kInPatient, kSecondInPatient}))
                if (l.net > 0) standing << l;
            if (standing.isEmpty()) return round();
            const Turn revoke = revokeTurn(any(standing), false);
            return {revoke, revoke};
        }
        if (kind < 90) {
            const Turn t = lateChargeTurn();
            return {t, t};
        }
        QList<Charged> late;
        for (const Charged& l : chargedLines({kDischarged}))
            if (l.net > 0) late << l;
        if (late.isEmpty()) return round();
        const Turn revoke = revokeTurn(any(late), true);
        return {revoke, revoke};
    }

    // Posts a turn on the workstation's own connection; says how it went.
    static QString post(Connection& c, const Turn& t)
    {
        try {
            switch (t.kind) {
            case Turn::Charge:
                return t.what + QStringLiteral(" -> slip ") + SaveChargeRows(c, t.charge).slipNumber;
            case Turn::Return:
                return t.what + QStringLiteral(" -> credit memo ") + ReturnPosting::Post(c, t.back);
            case Turn::LateCharge:
                return t.what + QStringLiteral(" -> slip ") + SaveReceivableRows(c, t.late).slipNumber;
            case Turn::Revoke:
            case Turn::LateRevoke: {
                if (t.reversal.charge.IsBlank()) return t.what + QStringLiteral(" (not listed)");
                ChargeRevocation::PackageReversals packages;
                if (t.kind == Turn::LateRevoke) {
                    ReceivableSlipHeader header;
                    header.hospNum = t.reversal.hospNum;
                    header.idNum = t.reversal.idNum;
                    header.room = t.reversal.room;
                    packages = LateChargePackageReversals(header);
                }
                return t.what + (ChargeRevocation::Post(c, t.reversal, packages) == ChargeRevocation::Outcome::Revoked
                                     ? QStringLiteral(" -> revoked")
                                     : QStringLiteral(" -> nothing left"));
            }
            }
        } catch (const ReturnPosting::Refused& refused) {
            return t.what + QStringLiteral(" -> refused: ") + refused.message;
        }
        return t.what;
    }
};

TEST_P(LedgerWalkTogether, TwoWorkstationsWalkingAtOnceKeepTheLedger)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "two workstations at once need the server database";
    const unsigned seed = GetParam();
    m_rng.seed(seed);
    startChecking();
    QStringList rounds;
    const int length = WalkSteps();
    for (int n = 1; n <= length; ++n) {
        const std::array<Turn, 2> turns = round();
        const std::vector<QStringList> did =
            RunWorkstationsAtOnce(2, [&turns](Connection& c, int k) { return QStringList{post(c, turns[size_t(k)])}; });
        rounds << QStringLiteral("%1. first: %2; second: %3").arg(n).arg(did[0].value(0), did[1].value(0));
        const QStringList wrong = discrepancies();
        if (!wrong.isEmpty() || HasFailure()) {
            ADD_FAILURE() << "The walk of two workstations of seed " << seed << " went wrong at round " << n
                          << "; replay it with CATHLAB_LEDGER_SEED=" << seed << ".\nRounds:\n  " << rounds.join(QStringLiteral("\n  ")).toStdString()
                          << "\nWhat is wrong:\n  " << wrong.join(QStringLiteral("\n  ")).toStdString();
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LedgerWalkTogether, ::testing::ValuesIn(WalkSeeds()),
                         [](const ::testing::TestParamInfo<unsigned>& info) { return "seed_" + std::to_string(info.param); });

} // namespace
