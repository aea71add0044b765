/*
 * Offers two layouts of one report for a single case and opens the chosen one in a modal viewer.
 * The three numbers arrive through the setters before the dialog is shown, and they stay in the
 * members until they are set again. Each View builds the parameters afresh from those members and
 * from the radio button checked at that moment, so both layouts can be viewed one after the other.
 */
#include "patients/frmCensusFormat.h"

#include "platform/ui/MessageBox.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmCensusFormat::frmCensusFormat()
{
    setObjectName(QStringLiteral("frmCensusFormat"));
    setWindowTitle(QStringLiteral("Census Form Type"));
    Frame1 = new QGroupBox(QStringLiteral("Select Form Type"), this);
    // Both radio buttons have Frame1 as parent, which makes Qt treat them as one exclusive pair;
    // cmdView_Click can therefore test optNew alone.
    Option1 = new QRadioButton(QStringLiteral("&Old Form"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    optNew = new QRadioButton(QStringLiteral("&New Form"), Frame1);
    optNew->setObjectName(QStringLiteral("optNew"));
    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(Option1);
    options->addWidget(optNew);
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdView, &QPushButton::clicked, this, &frmCensusFormat::cmdView_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCensusFormat::cmdClose_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
}

void frmCensusFormat::showEvent(QShowEvent* event)
{
    optNew->setChecked(true); // each opening starts on the new layout
    QDialog::showEvent(event);
}

QString frmCensusFormat::reportFile(bool newForm)
{
    return newForm ? QStringLiteral("NHICensusCharging_New.rpt") : QStringLiteral("NHICensusCharging.rpt");
}

void frmCensusFormat::cmdView_Click()
{
    // The setter trims, so a reference number of blanks counts as empty here too. The other two
    // numbers are not checked and go to the report as they are.
    if (m_refNo.isEmpty()) {
        MsgBox(QStringLiteral("Please select patient case to print."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        return;
    }
    try {
        const QVariantList three{m_idNo, m_hospNo, m_refNo};
        QList<SubreportJob> subreports;
        // These strings are subreport names, not words for the user: their spelling has to match
        // the report's own, odd as it looks. Each takes the same three values in the order ID,
        // hospital, reference number.
        for (const char* sub : {"AddtionalSupplies.rpt", "AddtionalSupplies.rpt - 02", "AddtionalSupplies.rpt - 01",
                                "NHICensussUBrEPORT.rpt", "AddtionalSupplies.rpt - 01 - 01",
                                "AddtionalSupplies.rpt - 01 - 02", "AddtionalSupplies.rpt - 01 - 03"})
            subreports.append({QString::fromLatin1(sub), three});
        // This subreport takes two values, without the hospital number, so it stays out of the
        // loop.
        subreports.append({QStringLiteral("SubReturnedItems.rpt"), {m_idNo, m_refNo}});
        ShowReport({.file = reportFile(optNew->isChecked()), .params = three, .subreports = subreports,
                    .view = ReportView::ModalViewer, .caption = QStringLiteral("NHI Census Charging")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e); // the dialog stays open
    }
}

void frmCensusFormat::cmdClose_Click() { close(); }
