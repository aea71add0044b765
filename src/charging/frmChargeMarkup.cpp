// The consigned mark-up panel of the charging window: once the quantity of a consigned row is
// taken, the hospital's consigned mark-up factors are offered; a double-click multiplies that
// row's amount by the factor chosen, "X" leaves it.
#include "charging/frmCharge.h"

#include "charging/ChargeEntryRow.h"
#include "charging/ChargePricing.h"
#include "charging/ChargeSave.h"
#include "shared/orders/ExamPricing.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ChargeEntryRow;

namespace {
enum MarkupColumn { MarkupID = 1, MarkupName = 2, MarkupFactor = 3 };

bool isConsignedDepartment(const QString& department)
{
    const clsParameters& p = StationParameters();
    for (const QString& code : {p.CLConsignedMedicinesRev(), p.CLConsignedSuppliesRev(), p.ConsignedPackagesRevenueID()})
        if (IsStationDepartment(department, code)) return true;
    return false;
}

// The panel closed: the window's controls come back, then the box over the current cell takes the
// focus (it cannot while the grid it floats over is still disabled).
void closeMarkupPanel(frmCharge& w)
{
    w.pctMarkup->hide();
    w.EnableChargingControls(true);
    if (w.txtEntry->isVisible()) w.txtEntry->setFocus();
}
} // namespace

void frmCharge::buildMarkupPanel()
{
    pctMarkup = new QFrame(this);
    pctMarkup->setObjectName(QStringLiteral("pctMarkup"));
    pctMarkup->setFrameShape(QFrame::Panel);
    pctMarkup->setFrameShadow(QFrame::Raised);
    pctMarkup->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(pctMarkup);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Consigned Mark-Up"), pctMarkup), 1);
    cmdHideMarkUp = new QPushButton(QStringLiteral("X"), pctMarkup);
    cmdHideMarkUp->setObjectName(QStringLiteral("cmdHideMarkUp"));
    cmdHideMarkUp->setAutoDefault(false);
    cmdHideMarkUp->setFixedWidth(28);
    top->addWidget(cmdHideMarkUp);
    layout->addLayout(top);
    grdMarkup = new FlexGrid(pctMarkup);
    grdMarkup->setObjectName(QStringLiteral("grdMarkup"));
    grdMarkup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMarkup->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grdMarkup, 1);
    connect(cmdHideMarkUp, &QPushButton::clicked, this, [this] { cmdHideMarkUp_Click(); });
    connect(grdMarkup, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 1) grdMarkup_DblClick();
    });
    // the list holds the keys while the panel is open: Return chooses the mark-up the arrows went to
    connect(grdMarkup, &FlexGrid::EnterPressed, this, [this] { grdMarkup_DblClick(); });
    pctMarkup->resize(380, 220);
    pctMarkup->hide();
}

void frmCharge::OpenConsignedMarkup(int row)
{
    if (StationParameters().EnableOldPackageCharging() || !isConsignedDepartment(cell(row, Dept))) return;
    EnableChargingControls(false);
    try {
        LoadMarkupList();
    } catch (const std::exception& e) {
        ShowErrorNotice(e); // the row keeps its amount; the window comes back below
    }
    txtEntry->hide();
    if (!pctMarkup->isHidden()) {
        grdMarkup->setFocus();
        MarkupRow = row;
    } else {
        EnableChargingControls(true);
    }
}

void frmCharge::LoadMarkupList()
{
    const QList<ConsignedMarkup> markups = ReadConsignedMarkups(SharedConnection());
    if (markups.isEmpty()) return;
    FlexGrid& g = *grdMarkup;
    g.setRows(1);
    g.setCols(4);
    g.setRows(markups.size() + 1);
    g.setTextMatrix(0, MarkupName, QStringLiteral("Mark-Up"));
    g.setTextMatrix(0, MarkupFactor, QStringLiteral("Factor"));
    for (int r = 0; r < markups.size(); ++r) {
        g.setTextMatrix(r + 1, MarkupID, markups[r].id);
        g.setTextMatrix(r + 1, MarkupName, markups[r].name);
        g.setTextMatrix(r + 1, MarkupFactor, Fmt::shortNumber(markups[r].factor));
    }
    for (int c : {0, int(MarkupID)}) g.setColWidth(c, 1);
    g.setColWidth(MarkupName, 4000);
    // the factor beside each name, so the user sees what a choice does to the amount
    g.setColWidth(MarkupFactor, 900);
    g.setCurrentCell(1, MarkupName);
    const QPoint at = mshflexEntry->mapTo(this, QPoint(mshflexEntry->width() / 3, 70));
    pctMarkup->move(qMax(0, qMin(at.x(), width() - pctMarkup->width())), qMax(0, qMin(at.y(), height() - pctMarkup->height())));
    pctMarkup->raise();
    pctMarkup->show();
}

void frmCharge::EnableChargingControls(bool enabled)
{
    // "Package Returned Items" too: it acts on the list of charges, which the panel holds still
    for (QWidget* w : std::initializer_list<QWidget*>{fraList, fraCharges, Command1[0], Command1[2], cmdRefresh, Command1[4], Command1[5],
                                                      cmdOption[0], cmdOption[1], cmdReturned, mshflexEntry})
        w->setEnabled(enabled);
    txtEntry->setVisible(enabled);
}

void frmCharge::grdMarkup_DblClick()
{
    try {
        const int row = grdMarkup->currentRow();
        if (row < 1 || MarkupRow < 1 || MarkupRow >= mshflexEntry->Rows()) return;
        const Money amount = Money::fromText(cell(MarkupRow, Amount));
        const double factor = LeadingNumber(grdMarkup->TextMatrix(row, MarkupFactor));
        // the amount alone: unit price and quantity keep their values; rounded once, here
        const Money marked = amount.times(factor);
        setCell(MarkupRow, Amount, AmountText(marked));
        // A package is totalled and billed at its own amount: the row's mark-up goes onto it, so
        // that the row, the total and the bill agree.
        const Key package(cell(MarkupRow, PackageCode));
        if (!package.isEmpty()) {
            const Money packageAmount = Money::fromText(cell(MarkupRow, PackageAmount)) + (marked - amount);
            for (int r = 1; r < mshflexEntry->Rows(); ++r)
                if (Key(cell(r, PackageCode)) == package) setCell(r, PackageAmount, AmountText(packageAmount));
        }
        ComputeTotals();
        closeMarkupPanel(*this);
    } catch (const std::exception& e) {
        MsgBox(ErrorDescription(e), vbInformation, QStringLiteral("Notification"));
    }
}

void frmCharge::cmdHideMarkUp_Click() { closeMarkupPanel(*this); }
