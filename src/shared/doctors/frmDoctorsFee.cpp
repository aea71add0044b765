/*
 * Shows one doctor's fee items in a grid and returns the amount of the chosen row. ShowModal
 * stores the request, fills the grid and runs the dialog; a double click or Enter reads the amount
 * back from the current row and accepts, which ends the modal run. The grid's text is thus the
 * source of the answer, and m_fee stays empty on any other way of closing.
 */
#include "shared/doctors/frmDoctorsFee.h"

#include "platform/text/Format.h"
#include "platform/text/Twips.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/doctors/DoctorFees.h"
#include "shared/modGlobals.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

frmDoctorsFee::frmDoctorsFee()
{
    setWindowTitle(QStringLiteral("Professional Fees"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblDoctor = new QLabel(this);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    QFont bold = lblDoctor->font();
    bold.setBold(true);
    lblDoctor->setFont(bold);
    layout->addWidget(lblDoctor);
    mshFlexDoctorsFee = new FlexGrid(this);
    mshFlexDoctorsFee->setObjectName(QStringLiteral("mshFlexDoctorsFee"));
    mshFlexDoctorsFee->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshFlexDoctorsFee->setSelectionMode(QAbstractItemView::SingleSelection);
    mshFlexDoctorsFee->setMinimumSize(TwipsToPixels(5300), TwipsToPixels(2500));
    layout->addWidget(mshFlexDoctorsFee, 1);
    fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    lblMsg = new QLabel(QStringLiteral("Double click the list to select the professional fee of the doctor or Use the arrow keys "
                                       "Up/Down to choose then press Enter Key....."),
                        fraMessage);
    lblMsg->setWordWrap(true);
    (new QVBoxLayout(fraMessage))->addWidget(lblMsg);
    layout->addWidget(fraMessage);
    mshFlexDoctorsFee->installEventFilter(this);
    connect(mshFlexDoctorsFee, &QTableWidget::cellDoubleClicked, this, [this] { mshFlexDoctorsFee_DblClick(); });
}

std::optional<Money> frmDoctorsFee::ShowModal(const DoctorFeeRequest& request)
{
    // Only this showing's pick counts.
    m_request = request;
    m_fee.reset();
    LoadDoctorFees();
    runModal(this);
    return m_fee;
}

void frmDoctorsFee::showEvent(QShowEvent* event)
{
    // however it is opened, a showing starts without an answer
    m_fee.reset();
    QDialog::showEvent(event);
}

void frmDoctorsFee::LoadDoctorFees()
{
    FlexGrid& g = *mshFlexDoctorsFee;
    // The dialog is kept between showings, so the rows of the previous doctor have to go before
    // the new list is set up.
    g.clear();
    g.setCols(3);
    g.setRows(2);
    g.setFormatString(QStringLiteral("|<Description|>Amount"));
    // Column 0 is folded away, which leaves the description in column 1 and the amount in column
    // 2. The pick reads column 2, so the layout and the pick have to change together.
    g.setColWidth(0, 0);
    g.setColWidth(1, 4000);
    g.setColWidth(2, 1000);
    const QList<DoctorFeeItem> items = DoctorFeeItems(SharedConnection(), m_request.doctorCode);
    if (items.isEmpty()) {
        g.setTextMatrix(1, 1, QString());
        g.setTextMatrix(1, 2, QString());
    } else {
        // One row more than there are items: three items give four rows, with the first item in
        // row 1 below the heading.
        g.setRows(int(items.size()) + 1);
        for (int i = 0; i < items.size(); ++i) {
            g.setTextMatrix(i + 1, 1, items[i].Description);
            // no grouping: the pick reads the cell back as a number
            g.setTextMatrix(i + 1, 2, items[i].Amount.plain());
            g.item(i + 1, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        g.setCurrentCell(1, 1);
    }
    // An empty list leaves one blank row in a disabled grid. The pick tests the enabled state, so
    // that blank amount is never taken as a fee.
    g.setEnabled(!items.isEmpty());
    lblDoctor->setText(QStringLiteral("List of Professional Fees of ") + m_request.doctorName);
}

void frmDoctorsFee::mshFlexDoctorsFee_DblClick()
{
    const int row = mshFlexDoctorsFee->currentRow();
    // A row below 1 is either the heading row or the -1 that Qt gives when no cell is current.
    if (!mshFlexDoctorsFee->isEnabled() || row < 1) return;
    m_fee = Money::fromText(mshFlexDoctorsFee->TextMatrix(row, 2));
    accept();
}

bool frmDoctorsFee::eventFilter(QObject* watched, QEvent* event)
{
    // Enter is consumed here, so it picks the row and goes no further. Other keys pass on, which
    // leaves the arrow keys to move the selection.
    if (watched == mshFlexDoctorsFee && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mshFlexDoctorsFee_DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
