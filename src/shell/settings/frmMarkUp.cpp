/*
 * Asks the user for one additional mark-up and hands it back as an optional MarkupChoice. The
 * constructor builds the dialog with the grid and OK disabled, and the first showing runs
 * Form_Load, which reads the server date and fills the grid. Each grid row carries its value and
 * operation in zero-width columns, and cmdOption_Click turns the current row into the answer. The
 * answer comes from the grid alone; the holiday tick and the rate stay in their own widgets.
 */
#include "shell/settings/frmMarkUp.h"

#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shell/settings/MarkupData.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmMarkUp::frmMarkUp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMarkUp"));
    setWindowTitle(QString());
    lblHeading = new QLabel(QStringLiteral("Mark-Up Entry"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setStyleSheet(QStringLiteral("font-size:15px; font-weight:bold; color:#1b3a5b;"));
    chkHoliday = new QCheckBox(QStringLiteral("Is this Day a Holiday ?"), this);
    chkHoliday->setObjectName(QStringLiteral("chkHoliday"));
    // The clicked signal comes from the user only, not from setChecked, so code that unticks the
    // box must also switch the two rate options itself.
    connect(chkHoliday, &QCheckBox::clicked, this, &frmMarkUp::chkHoliday_Click);
    const char* captions[] = {"30% for Scheduled", "60% for STAT"};
    for (int i = 0; i < 2; ++i) {
        opt30[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        opt30[i]->setAutoExclusive(false); // both may be cleared
        opt30[i]->setObjectName(QStringLiteral("opt30_%1").arg(i));
        // With auto-exclusion off, this handler keeps at most one rate on. Clearing the other
        // option raises toggled(false) there, which does nothing, so the two do not call each
        // other endlessly.
        connect(opt30[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) opt30[1 - i]->setChecked(false);
        });
    }
    chkMarkup = new QCheckBox(QStringLiteral("With Additional Mark-Up?"), this);
    chkMarkup->setObjectName(QStringLiteral("chkMarkup"));
    connect(chkMarkup, &QCheckBox::clicked, this, &frmMarkUp::chkMarkup_Click);
    Label1 = new QLabel(QStringLiteral(" Mark-up Type"), this);
    mshFlexMarkUp = new FlexGrid(this);
    mshFlexMarkUp->setObjectName(QStringLiteral("mshFlexMarkUp"));
    mshFlexMarkUp->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshFlexMarkUp->setMinimumHeight(140);
    cmdOption = new QPushButton(QStringLiteral("OK"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOption, &QPushButton::clicked, this, &frmMarkUp::cmdOption_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMarkUp::cmdCancel_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(chkHoliday);
    auto* rateRow = new QHBoxLayout;
    rateRow->addSpacing(20);
    rateRow->addWidget(opt30[0]);
    rateRow->addWidget(opt30[1]);
    layout->addLayout(rateRow);
    layout->addWidget(chkMarkup);
    layout->addWidget(Label1);
    layout->addWidget(mshFlexMarkUp, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(330, 330);

    // OK and the grid open together when chkMarkup is ticked.
    cmdOption->setEnabled(false);
    mshFlexMarkUp->setEnabled(false);
}

void frmMarkUp::showEvent(QShowEvent* event)
{
    // Dropped before the load test, because Form_Load runs for the first showing only and a later
    // one would otherwise still hold the previous answer.
    m_answer.reset();
    QDialog::showEvent(event);
    if (!m_loaded) Form_Load();
}

void frmMarkUp::clearRateOptions()
{
    opt30[0]->setChecked(false);
    opt30[1]->setChecked(false);
}

void frmMarkUp::Form_Load()
{
    // Set before anything can fail: a load that went wrong is told once and not tried again at the
    // next showing.
    m_loaded = true;
    m_answer.reset();
    clearRateOptions();
    try {
        // A failure here does not stop the load. The Sunday test below then uses whatever
        // Session.ServerDate holds, and an invalid date counts as a weekday.
        GetServerDate();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    chkHoliday->setChecked(false);
    opt30[0]->setEnabled(false);
    opt30[1]->setEnabled(false);
    // Sunday by the server's clock counts as a holiday without asking
    const bool sunday = Session.ServerDate.isValid() && Session.ServerDate.date().dayOfWeek() == Qt::Sunday;
    // On a Sunday the box is locked and both rates are open at once; on other days the rates wait
    // for the tick.
    chkHoliday->setEnabled(!sunday);
    opt30[0]->setEnabled(sunday);
    opt30[1]->setEnabled(sunday);

    mshFlexMarkUp->clearContents();
    // The heading and one blank row. With no mark-ups stored the blank row stays, and OK on it
    // answers no mark-up.
    mshFlexMarkUp->setRows(2);
    mshFlexMarkUp->setCols(4);
    mshFlexMarkUp->setTextMatrix(0, 1, QStringLiteral("Mark-Up Type"));
    // Only the type is visible. Columns 2 and 3 hold the value and the operation for
    // cmdOption_Click, so they must be filled although nobody sees them.
    const int widths[] = {0, 3800, 0, 0};
    for (int c = 0; c < 4; ++c) mshFlexMarkUp->setColWidth(c, widths[c]);
    try {
        Recordset rows = LoadActiveMarkups(SharedConnection());
        if (!rows.isEmpty()) {
            mshFlexMarkUp->setRows(1 + rows.recordCount());
            for (int r = 1; !rows.eof(); rows.moveNext(), ++r) {
                mshFlexMarkUp->setTextMatrix(r, 1, rows.text(QStringLiteral("MarkUpType")));
                mshFlexMarkUp->setTextMatrix(r, 2, MarkupValueText(rows.value(QStringLiteral("MarkUp"))));
                mshFlexMarkUp->setTextMatrix(r, 3, rows.text(QStringLiteral("Operation")));
            }
        }
        // Makes the first mark-up current, so OK without a click in the grid takes that one.
        mshFlexMarkUp->setCurrentCell(1, 1);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmMarkUp::chkHoliday_Click()
{
    const bool on = chkHoliday->isChecked();
    if (!on) clearRateOptions();
    opt30[0]->setEnabled(on);
    opt30[1]->setEnabled(on);
}

void frmMarkUp::chkMarkup_Click()
{
    const bool on = chkMarkup->isChecked();
    mshFlexMarkUp->setEnabled(on);
    cmdOption->setEnabled(on);
}

void frmMarkUp::cmdOption_Click()
{
    // No current cell (-1) or the heading row (0) falls back to the first data row.
    const int row = mshFlexMarkUp->currentRow() < 1 ? 1 : mshFlexMarkUp->currentRow();
    MarkupChoice choice;
    if (row < mshFlexMarkUp->Rows() && !mshFlexMarkUp->TextMatrix(row, 1).isEmpty()) {
        bool numeric = false;
        // The text is read with a point as the decimal mark and without group separators. "0.10"
        // with "*" answers {1, 0.1}, "50" with "+" answers {2, 50}, and "1,000" is not numeric and
        // leaves the choice at its default.
        const double value = mshFlexMarkUp->TextMatrix(row, 2).trimmed().toDouble(&numeric);
        const QString op = mshFlexMarkUp->TextMatrix(row, 3).trimmed();
        // a value that is not a number gives no mark-up
        if (numeric && op == QLatin1String("*")) choice = {1, value};
        else if (numeric && op == QLatin1String("+")) choice = {2, value};
    }
    // Set even when no mark-up came out, so the caller can tell OK without a mark-up from a
    // cancelled dialog.
    m_answer = choice;
    accept();
}

void frmMarkUp::cmdCancel_Click()
{
    clearRateOptions();
    chkHoliday->setChecked(false);
    opt30[0]->setEnabled(false);
    opt30[1]->setEnabled(false);
    m_answer.reset();
    reject();
}
