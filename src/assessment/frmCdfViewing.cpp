/*
 * Shows five money figures in read-only boxes. The constructor builds the boxes; ShowModal then
 * copies the public Money members into them through FigureText before the dialog runs, so a member
 * changed later is not seen until the next load.
 */
#include "assessment/frmCdfViewing.h"

#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmCdfViewing::frmCdfViewing(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCdfViewing"));
    setWindowTitle(QStringLiteral("CDF"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("CDF Details"), this);
    auto* form = new QFormLayout(frame);
    // Each row pairs the address of a member pointer with its object name and caption, so the loop
    // can create the box and store it in that member. A further figure needs a row here and a line
    // in Form_Load.
    const struct {
        QLineEdit** box;
        const char *name, *caption;
    } rows[] = {{&txtHospBill, "txtHospBill", "Hospital Bill :"},
                {&txtTotalCDF, "txtTotalCDF", "Total CDF :"},
                {&txtPaidCDF, "txtPaidCDF", "Utilized CDF :"},
                {&txtCDFBalance, "txtCDFBalance", "CDF Balance :"},
                {&txtNetHospBill, "txtNetHospBill", "Net Hosp. Bill After CDF :"}};
    for (const auto& r : rows) {
        *r.box = new QLineEdit(frame);
        (*r.box)->setObjectName(QString::fromLatin1(r.name));
        (*r.box)->setReadOnly(true);
        (*r.box)->setAlignment(Qt::AlignRight);
        form->addRow(QString::fromLatin1(r.caption), *r.box);
    }
    outer->addWidget(frame);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    outer->addWidget(cmdClose, 0, Qt::AlignRight);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

QString frmCdfViewing::FigureText(Money value)
{
    // The sign is dropped before formatting, so the parentheses alone carry it: -1234.5 becomes
    // "1,234.50", then "(1,234.50)". Zero is not below Money() and stays plain.
    const QString text = (value < Money() ? -value : value).text();
    return value < Money() ? QStringLiteral("(") + text + QStringLiteral(")") : text;
}

void frmCdfViewing::Form_Load()
{
    txtHospBill->setText(FigureText(HospBill));
    txtTotalCDF->setText(FigureText(TotalCDF));
    txtPaidCDF->setText(FigureText(PaidCDF));
    txtCDFBalance->setText(FigureText(CDFBalance));
    txtNetHospBill->setText(FigureText(NetHospBill));
}

void frmCdfViewing::ShowModal()
{
    Form_Load();
    runModal(this);
}
