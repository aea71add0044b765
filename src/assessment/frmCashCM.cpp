/*
 * Shows the paid items of one patient's receipt, lets the user mark the ones to credit, saves the
 * marked ones as one advice and prints its slip. The State text of a row decides its picture, its
 * colour and what a click does: "0" can be marked and unmarked, "1" is fixed, and any other value
 * offers the reprint menu. Clicks write the Mark column, and the save collects its rows from
 * there. IDNum, ORNumber and Patient must be set before ShowModal, because the load reads them and
 * fills the two header labels that the save and the slip read back.
 */
#include "assessment/frmCashCM.h"

#include "assessment/CashCMData.h"
#include "assessment/ClinicalAssessmentData.h"
#include "access/UserValidation.h"
#include "hospital/procedures/billing/CashCMAdvice.h"
#include "platform/db/Recordset.h"
#include "platform/text/Money.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WholeColumns.h"
#include "platform/ui/MessageBox.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace CM = CashCMColumn;

namespace {
const QString kMessage = QStringLiteral("Message");

// Unselected is drawn as an empty grey square and the other pictures as filled circles, so an open
// choice differs in shape as well as colour. The green and red match the text colours in
// colourRow; change them together.
QIcon pictureIcon(int picture)
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor colour = picture == frmCashCM::Selected    ? QColor(0, 128, 0)
                          : picture == frmCashCM::Processed ? QColor(255, 0, 0)
                          : picture == frmCashCM::Pending   ? QColor(192, 192, 0)
                                                            : QColor(Qt::gray);
    p.setPen(colour);
    if (picture == frmCashCM::Unselected) {
        p.drawRect(1, 1, 11, 11);
    } else {
        p.setBrush(colour);
        p.drawEllipse(1, 1, 11, 11);
    }
    return QIcon(pm);
}

} // namespace

frmCashCM::frmCashCM(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCashCM"));
    setWindowTitle(QStringLiteral("Cash Credit Memo"));
    auto* v = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        lblPatient[i] = new QLabel(this);
        lblPatient[i]->setObjectName(QStringLiteral("lblPatient%1").arg(i));
        head->addWidget(new QLabel(i == 0 ? QStringLiteral("Patient :") : QStringLiteral("OR # :"), this));
        head->addWidget(lblPatient[i], i == 0 ? 1 : 0);
    }
    v->addLayout(head);
    mshFlexCashCM = new FlexGrid(this);
    mshFlexCashCM->setObjectName(QStringLiteral("mshFlexCashCM"));
    mshFlexCashCM->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshFlexCashCM->setMinimumSize(460, 220);
    v->addWidget(mshFlexCashCM, 1);
    v->addWidget(new QLabel(QStringLiteral("Guideline: Click on the item to Select/Unselect........."), this));
    auto* legends = new QHBoxLayout;
    legends->addWidget(new QLabel(QStringLiteral("LEGEND:"), this));
    // The legend takes its icons from the same function as the grid rows, so a changed colour or
    // shape shows in both.
    for (const auto& [picture, caption] : {std::pair{int(Selected), "Selected Item"}, std::pair{int(Processed), "Processed CM by Cashier"},
                                           std::pair{int(Pending), "Pending CM"}}) {
        auto* icon = new QLabel(this);
        icon->setPixmap(pictureIcon(picture).pixmap(14, 14));
        legends->addWidget(icon);
        legends->addWidget(new QLabel(QString::fromLatin1(caption), this));
    }
    legends->addStretch(1);
    v->addLayout(legends);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const char* captions[] = {"Exit", "Save/Print"};
    // Save/Print is added first and so stands left of Exit, while the indexes stay 0 for Exit and
    // 1 for Save/Print, as lblExit_Click expects.
    for (int i : {1, 0}) {
        lblExit[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        lblExit[i]->setObjectName(QStringLiteral("lblExit%1").arg(i));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // Save/Print or Exit unintended.
        lblExit[i]->setAutoDefault(false);
        buttons->addWidget(lblExit[i]);
        connect(lblExit[i], &QPushButton::clicked, this, [this, i] { lblExit_Click(i); });
    }
    v->addLayout(buttons);
    mnuReprint = new QMenu(QStringLiteral("Reprint CM"), this);
    mnuReprintCM = mnuReprint->addAction(QStringLiteral("Re-print CM"));
    connect(mnuReprintCM, &QAction::triggered, this, &frmCashCM::mnuReprintCM_Click);
    // The signal's row and column are dropped because the slot takes no arguments; the handler
    // works from the grid's current row instead.
    connect(mshFlexCashCM, &QTableWidget::cellClicked, this, &frmCashCM::mshFlexCashCM_Click);
}

void frmCashCM::ShowModal()
{
    LoadPaidItems();
    runModal(this);
}

// The picture number is kept in the cell's user data, since an icon cannot be compared. A cell
// without an item gives 0.
int frmCashCM::RowPicture(int row) const
{
    const QTableWidgetItem* it = mshFlexCashCM->item(row, CM::Picture);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

void frmCashCM::setPicture(int row, int picture)
{
    // Setting the empty text comes first: it clears any text in the cell and makes sure there is
    // an item, which the next lines use without a null check.
    mshFlexCashCM->setTextMatrix(row, CM::Picture, QString());
    QTableWidgetItem* it = mshFlexCashCM->item(row, CM::Picture);
    it->setIcon(pictureIcon(picture));
    it->setData(Qt::UserRole, picture);
}

// Green needs both State "0" and Mark "1"; an unmarked "0" row takes the palette's normal text
// colour, "1" is red, and any other state is dark yellow.
void frmCashCM::colourRow(int row)
{
    const QString state = mshFlexCashCM->TextMatrix(row, CM::State);
    const QColor colour = state == QLatin1String("0")
                              ? (mshFlexCashCM->TextMatrix(row, CM::Mark) == QLatin1String("1") ? QColor(0, 128, 0)
                                                                                           : palette().color(QPalette::WindowText))
                          : state == QLatin1String("1") ? QColor(255, 0, 0)
                                                        : QColor(192, 192, 0);
    for (int c = 1; c < mshFlexCashCM->Cols(); ++c) {
        // A cell never written has no item to colour, so an empty one is made first.
        if (!mshFlexCashCM->item(row, c)) mshFlexCashCM->setTextMatrix(row, c, QString());
        mshFlexCashCM->item(row, c)->setForeground(colour);
    }
}

void frmCashCM::LoadPaidItems()
{
    FlexGrid& g = *mshFlexCashCM;
    g.setUpdatesEnabled(false);
    g.clear();
    g.setRows(2);
    g.setCols(CM::Count);
    // the amount shows: the nurse sees what each item credits
    const int widths[] = {0, 300, 1000, 1000, 4000, 500, 1200, 0, 0, 0, 0};
    // One width is read per column up to CM::Count, so a new column needs its own entry in the
    // array. Columns of width 0 are hidden but their text can still be read.
    for (int c = 0; c < CM::Count; ++c) g.setColWidth(c, widths[c]);
    try {
        const Recordset rs = CashCMPaidItems(SharedConnection(), IDNum, ORNumber);
        // Field f of the query lands in column f + 1, leaving column 0 empty. The order of the
        // query's fields must therefore follow the CashCMColumn positions.
        for (int f = 0; f < qMin(rs.fieldCount(), CM::Count - 1); ++f) g.setTextMatrix(0, f + 1, rs.fieldName(f));
        // Three records give four rows, heading included. No records still give two, and the blank
        // second row gets no picture and ignores clicks because its Item is empty.
        g.setRows(qMax(2, rs.recordCount() + 1));
        for (int r = 0; r < rs.recordCount(); ++r)
            for (int f = 0; f < qMin(rs.fieldCount(), CM::Count - 1); ++f)
                g.setTextMatrix(r + 1, f + 1, f + 1 == CM::Amount ? AssessmentAmountText(Money::fromStored(rs.valueAt(r, f))) : DbValue::text(rs.valueAt(r, f)));
        for (int r = 1; r <= rs.recordCount(); ++r) {
            g.setRowHeight(r, 280 / 15);
            const QString state = g.TextMatrix(r, CM::State);
            setPicture(r, state == QLatin1String("0") ? Unselected : state == QLatin1String("1") ? Processed : Pending);
            colourRow(r);
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    // The catch above does not return, so a failed read also reaches this line; otherwise the grid
    // would stay frozen.
    g.setUpdatesEnabled(true);
    AskRoomForColumns(&g); // the amount and quantity show whole without scrolling
    lblPatient[0]->setText(Patient + QStringLiteral(" "));
    lblPatient[1]->setText(ORNumber + QStringLiteral(" "));
}

void frmCashCM::mshFlexCashCM_Click()
{
    FlexGrid& g = *mshFlexCashCM;
    const int row = g.currentRow();
    if (row < 1 || g.TextMatrix(row, CM::Item).isEmpty()) return;
    const QString state = g.TextMatrix(row, CM::State);
    // A row already advised cannot be marked again. popup returns at once, and the reprint later
    // takes whichever row is current when the menu entry is chosen.
    if (state != QLatin1String("0") && state != QLatin1String("1")) {
        mnuReprint->popup(QCursor::pos());
        return;
    }
    if (state == QLatin1String("0")) {
        // Any text in Mark counts as selected here: the first click writes "1", the second empties
        // it. The save accepts only "1".
        const bool selected = !g.TextMatrix(row, CM::Mark).isEmpty();
        g.setTextMatrix(row, CM::Mark, selected ? QString() : QStringLiteral("1"));
        setPicture(row, selected ? Unselected : Selected);
    }
    g.setUpdatesEnabled(false);
    for (int r = 1; r < g.Rows(); ++r) colourRow(r);
    g.setCurrentCell(row, g.currentColumn());
    g.setUpdatesEnabled(true);
}

void frmCashCM::SaveCashCreditMemo()
{
    FlexGrid& g = *mshFlexCashCM;
    QList<CashCMItem> items;
    // The item values are taken from the grid's text, hidden columns included, not read again from
    // the database.
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, CM::Mark).trimmed() == QLatin1String("1"))
            items.append({g.TextMatrix(r, CM::Item), g.TextMatrix(r, CM::Department), g.TextMatrix(r, CM::Description), g.TextMatrix(r, CM::Quantity),
                          g.TextMatrix(r, CM::Amount), g.TextMatrix(r, CM::Line)});
    if (items.isEmpty()) {
        MsgBox(QStringLiteral("Please select item(s) to Process Cash Credit Memo!"), vbInformation, kMessage);
        return;
    }
    // Every item is checked before anything is asked or written.
    for (const CashCMItem& i : items) {
        const QString refusal = CashCMItemRefusal(i);
        if (!refusal.isEmpty()) {
            MsgBox(refusal, vbInformation, kMessage);
            return;
        }
    }
    const std::optional<ValidatedUser> user =
        ValidateUser({.retryQuestion = QStringLiteral("Selected item(s) to be Cash CM will not be saved! ") + QStringLiteral("\r\n")
                                       + QStringLiteral("Are you sure you want to save this item(s) for Cash CM?"),
                      .retryTitle = kMessage});
    // Without a validated user nothing is written, and the marks stay for another try.
    if (!user) return;
    // The labels were filled with a trailing space, which is trimmed off here and for the
    // patient's name.
    const QString receipt = lblPatient[1]->text().trimmed();
    QString advice;
    try {
        advice = SaveCashCMAdvice(SharedConnection(), IDNum, receipt, lblPatient[0]->text().trimmed(), user->userID, items);
    } catch (const CashCMAdvisedBefore& refused) {
        // rolled back: told in the window's words, as its other refusals; the items are read again,
        // so that the line advised elsewhere shows pending, not still chosen for this advice
        MsgBox(refused.description(), vbInformation, kMessage);
        LoadPaidItems();
        return;
    } catch (const std::exception& e) {
        ReadAgainIfKept(this, [this] { LoadPaidItems(); }); // its answer lost and found kept: the paid items as they now stand
        ShowErrorNotice(e); // rolled back: the selection stays on screen
        return;
    }
    LastAdviceNumber = advice;
    MsgBox(QStringLiteral("Item(s) Successfully Saved!"), vbInformation, kMessage);
    // The reload comes before printing, so the grid shows the saved state even if the slip fails.
    // printSlip catches its own errors, and the advice can be printed again from the row's menu.
    LoadPaidItems();
    printSlip(advice);
}

void frmCashCM::printSlip(const QString& adviceNumber)
{
    try {
        // The report takes its parameters by position: the receipt number, then the advice number.
        ShowReport({.file = QStringLiteral("CashCM_Slip.rpt"), .params = {lblPatient[1]->text().trimmed(), adviceNumber},
                    .view = ReportView::DirectPrint, .caption = QStringLiteral("CASH CREDIT MEMO PRINTING")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmCashCM::mnuReprintCM_Click()
{
    const int row = mshFlexCashCM->currentRow();
    if (row < 1) return;
    printSlip(mshFlexCashCM->TextMatrix(row, CM::Advice).trimmed());
}

void frmCashCM::lblExit_Click(int index)
{
    if (index == 1)
        SaveCashCreditMemo();
    else
        accept();
}
