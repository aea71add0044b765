#include "charging/ChargePostedList.h"

#include "shared/EntryWindowParts.h"
#include "shared/LedgerNotice.h"
#include "charging/ChargeSave.h"
#include "charging/frmCharge.h"
#include "hospital/procedures/station/CLPostedChargesProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/text/Twips.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/ListGrid.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr qint64 kReversalColour = 0x0000FF; // red, &HBBGGRR
const QString kPostedListHeader = QStringLiteral("  |<Dept. |<Item. #|< Item   Description    |<QTY|<Amount |<ChargeSlip #");
} // namespace

Recordset LoadPostedCharges(Connection& c, const QString& idNum)
{
    return StationDb::List_All_CLCharges(c, idNum);
}

namespace {
// The width and the amount the list was last laid out for, kept on the grid.
const char* const kLaidOutFor = "cathlab-posted-list-layout";
QString postedListLayout(const ListGrid& grid, bool showAmount) { return QStringLiteral("%1:%2").arg(grid.width()).arg(showAmount); }
} // namespace

bool PostedChargesGridShows(const ListGrid& grid, const Recordset& lines, bool showAmount)
{
    return lines.recordCount() > 0 && grid.property(kLaidOutFor).toString() == postedListLayout(grid, showAmount) && grid.showsBound(lines);
}

bool FillPostedChargesGrid(ListGrid& grid, const Recordset& lines, bool showAmount)
{
    grid.setProperty(kLaidOutFor, postedListLayout(grid, showAmount));
    // Drawing off until the new lines are in: the view is reset and its columns fitted once, so a
    // reload neither measures the old lines nor shows the list empty in between.
    grid.setRedraw(false);
    grid.setRows(2);
    grid.Clear();
    grid.setCols(8);
    grid.setFormatString(kPostedListHeader);
    // Widths follow the grid's own width, as twips.
    const int w = PixelsToTwips(grid.width());
    const int dept = w / 15;
    grid.setColWidth(0, 1);
    grid.setColWidth(PostedChargeRow::Dept, dept);
    grid.setColWidth(PostedChargeRow::ItemCode, w / 13);
    grid.setColWidth(PostedChargeRow::Description, int(Fmt::roundHalfEven(dept * 7.5)));
    grid.setColWidth(PostedChargeRow::Qty, w / 20);
    grid.setColWidth(PostedChargeRow::Amount, showAmount ? dept * 2 + 60 : 0);
    grid.setColWidth(PostedChargeRow::ChargeSlip, dept * 2 + 160);
    grid.setColWidth(PostedChargeRow::PostedAt, 2000);
    const bool any = lines.recordCount() > 0;
    if (any) grid.bind(lines); // the grid keeps the result and reads its cells as they are drawn
    // the line's key is for the revocation, not for the eye
    if (grid.Cols() > PostedChargeRow::LineID) grid.setColWidth(PostedChargeRow::LineID, 0);
    grid.setRedraw(true);
    if (!any) return false;
    // Red in every column of a line whose amount starts with a minus sign: a reversal. A line is
    // coloured when it is first shown or read, as the patient lists colour theirs.
    ListGrid* list = &grid;
    grid.setRowRule([list](int r) {
        QString holder;
        const QAnyStringView amount = list->TextView(r, PostedChargeRow::Amount, holder);
        if (!amount.isEmpty() && amount.front() == QLatin1Char('-')) list->setRowColours(r, kReversalColour, -1);
    });
    return true;
}

// ---- the list on the charging window ----

void frmCharge::SetupPostedList()
{
    txtMessage = new QLineEdit(QStringLiteral("No Charges Entered"), MSHFlexList->parentWidget());
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setFocusPolicy(Qt::ClickFocus); // a notice over the list, no Tab stop
    txtMessage->setAlignment(Qt::AlignCenter);
    if (auto* box = qobject_cast<QVBoxLayout*>(MSHFlexList->parentWidget()->layout())) box->insertWidget(0, txtMessage);
    MSHFlexList->setMinimumHeight(TwipsToPixels(2250)); // five lines in view whatever the entry grid takes
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    for (int i = 0; i < 2; ++i) connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(MSHFlexList, &ListGrid::Click, this, [this] { MSHFlexList_Click(); });
    RowChoiceKeys(MSHFlexList, [this] { MSHFlexList_Click(); }); // the arrows' line chosen by Enter or Space
    connect(MSHFlexList, &ListGrid::DblClick, this, [this] { RevokeCharge(); });
    // the buttons follow the line the user moves to, by the arrows as by a click
    connect(MSHFlexList, &ListGrid::RowColChange, this, [this] {
        MSHFlexList_EnterCell();
        MSHFlexList_Click();
    });
    // what any window (or this one) posted to this admission: a save, a return, a revocation, a late charge
    LedgerNotice::followLedger(this, [this](const QString& idNum) {
        if (LedgerNotice::isFor(idNum, Patient.IDNum)) ReloadPostedList(false);
    });
}

void frmCharge::Get_Charges()
{
    const Recordset lines = LoadPostedCharges(SharedConnection(), Patient.IDNum);
    // Every activation reloads the list, also the one a click into the window makes: the same
    // admission's list keeps its selected line and its scroll, so the click lands on the line
    // under the pointer and a revocation acts on the line the user chose.
    const bool sameAdmission = SameAdmissionNumber(m_postedListOf, Patient.IDNum);
    const int row = MSHFlexList->Row(), col = MSHFlexList->Col();
    const int top = MSHFlexList->verticalScrollBar()->value(), left = MSHFlexList->horizontalScrollBar()->value();
    // the same admission's list read again unchanged (every activation reads it) is left as it is:
    // nothing reset, measured or drawn again, its line and scroll kept
    const bool showAmount = Session.HospitalInfo.IsShowAmount;
    const bool unchanged = sameAdmission && PostedChargesGridShows(*MSHFlexList, lines, showAmount);
    const bool any = unchanged || FillPostedChargesGrid(*MSHFlexList, lines, showAmount);
    m_postedListOf = Patient.IDNum;
    MSHFlexList->setEnabled(any);
    txtMessage->setVisible(!any);
    if (any && sameAdmission && !unchanged) {
        MSHFlexList->doItemsLayout(); // the scroll ranges of the new rows, before the old place is restored
        if (row >= 1 && row < MSHFlexList->Rows()) {
            MSHFlexList->setCol(qMax(1, col));
            MSHFlexList->setRow(row);
        }
        MSHFlexList->verticalScrollBar()->setValue(top);
        MSHFlexList->horizontalScrollBar()->setValue(left);
    }
    MSHFlexList_EnterCell(); // the line now current may be another
    // and the buttons follow it: another admission's first line, or another line under the same row
    if (!unchanged) {
        if (any) MSHFlexList_Click();
        else cmdReturned->hide();
    }
}

void frmCharge::ReloadPostedList(bool onActivation)
{
    // An activation after the notice of a failed load would show it again at once, and again: a
    // failure is shown once until a load succeeds, the user asks with "Refresh" or the window is
    // handed a patient. A list not read shows no lines: those shown before may be another admission's.
    if (onActivation && m_postedListFailed) return;
    m_postedListFailed = !ReadPatientList(
        txtMessage, QStringLiteral("No Charges Entered"),
        [this] {
            Get_Charges();
            return MSHFlexList->isEnabled();
        },
        [this] {
            FillPostedChargesGrid(*MSHFlexList, Recordset(), Session.HospitalInfo.IsShowAmount);
            m_postedListOf.clear();
            MSHFlexList->setEnabled(false);
            for (QPushButton* b : cmdOption) b->setEnabled(false);
            cmdReturned->hide();
        });
}

void frmCharge::cmdRefresh_Click()
{
    // the list read again, and the rules its revocations rest on
    CheckDatabaseRulesAgain(SharedConnection());
    ReloadPostedList(false);
}

void frmCharge::MSHFlexList_Click()
{
    cmdOption[0]->setEnabled(Session.HospitalInfo.IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->setVisible(true);
    const clsParameters& p = StationParameters();
    const int row = MSHFlexList->Row();
    cmdReturned->setVisible(!p.EnableOldPackageCharging() && row >= 1
                            && IsStationDepartment(MSHFlexList->TextMatrix(row, 1), p.MainRevenueID()));
}

// The selection keeps the text colour of the cell entered: a reversal stays red while selected.
void frmCharge::MSHFlexList_EnterCell()
{
    MSHFlexList->setForeColorSel(MSHFlexList->CellForeColor(MSHFlexList->Row(), qMax(1, MSHFlexList->Col())));
}

void frmCharge::cmdOption_Click(int index)
{
    if (index == 0) ReprintChargeSlip();
    else RevokeCharge();
}

