/*
 * Runs a modal dialog that takes a tank number and two pressure readings, and writes its answer
 * into a grid row. The tank's look-up opens the reading boxes, Enter checks each box in turn, and
 * Save checks everything again before it builds the answer. m_lookedUpTank and m_tankRead tie the
 * readings to the tank they were taken for, so a changed number leads back to the look-up instead
 * of a save. Each showing resets the fields through Form_Load, which needs Code and Description
 * set beforehand.
 */
#include "shared/oxygen/frmPSIReading.h"

#include "platform/text/Format.h"
#include "platform/text/NumberRange.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/JudgedLineEdit.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/oxygen/OxygenTanks.h"
#include "platform/ui/TextLimit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kTankRequired = QStringLiteral("Please enter the tank number.");
const QString kInitialNotAboveZero = QStringLiteral("INVALID Initial Reading! It should be > 0");
const QString kLastBelowZero = QStringLiteral("INVALID Last Reading! It should be >= 0");
const QString kWhatAReadingIs = QStringLiteral("A reading is the gauge's pressure in PSI, a number such as 2000, 1,845 or 1845.5");
// The consumed pressure becomes the row's quantity, a whole number of at most 32767: an initial
// reading above that could consume more than the quantity holds.
constexpr double kMaxReading = 32767;

// Fifteen significant digits drop the noise of binary subtraction: 1845.3 less 1200.1 shows as
// 645.2. Whole readings such as 2000 come out without decimals or an exponent.
QString plainNumber(double v) { return QString::number(v, 'g', 15); }
} // namespace

frmPSIReading::frmPSIReading()
{
    setObjectName(QStringLiteral("frmPSIReading"));
    setWindowTitle(QStringLiteral("PSI READING"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    lblCode = new QLabel(this);
    lblDescription = new QLabel(this);
    lblDescription->setWordWrap(true);
    lblDescription->setMinimumWidth(240); // an item's description on one line
    txtTank = new QLineEdit(this);
    // A pasted reading is taken whole ("2,000" is two thousand) or refused: never read as its leading
    // digits. A negative number is refused with the box's Enter message, any other text with what a
    // reading is.
    const auto readingBox = [this](const QString& negative, const QString& notANumber) {
        auto* box = new JudgedLineEdit(this);
        box->setJudge([this, box, negative, notANumber](const QString& before, QString& text, int& pos) {
            if (KeepPlainNumber(before, text, pos)) return true;
            // Only the inserted piece is judged for the wording of the refusal, not the whole box.
            // Pasting "-50" gives the message on negative readings, since what follows the sign is
            // a number; pasting "abc" gives the one that explains what a reading is.
            const auto [front, size] = InsertedBetween(before, text);
            const QString put = text.mid(front, size).trimmed();
            const QString refusal = put.startsWith(QLatin1Char('-')) && PlainNumberText(put.mid(1)) ? negative : notANumber;
            // once the box has taken back the change it refused
            QMetaObject::invokeMethod(this, [this, box, refusal] { refuse(refusal, box, true); }, Qt::QueuedConnection);
            return false;
        });
        return box;
    };
    txtInitialReading = readingBox(kInitialNotAboveZero, QStringLiteral("INVALID Initial Reading! ") + kWhatAReadingIs);
    txtLastReading = readingBox(kLastBelowZero, QStringLiteral("INVALID Last Reading! ") + kWhatAReadingIs);
    lblConsumed = new QLabel(this);
    const struct {
        const char* caption;
        QWidget* field;
        const char* name;
    } rows[] = {{"Code", lblCode, "lblCode"},
                {"Description", lblDescription, "lblDescription"},
                {"Tank #", txtTank, "txtTank"},
                {"Initial Reading", txtInitialReading, "txtInitialReading"},
                {"Last Reading", txtLastReading, "txtLastReading"},
                {"Qty. Consumed", lblConsumed, "lblConsumed"}};
    int r = 0;
    for (const auto& row : rows) {
        row.field->setObjectName(QString::fromLatin1(row.name));
        form->addWidget(new QLabel(QString::fromLatin1(row.caption), this), r, 0);
        form->addWidget(row.field, r, 1);
        ++r;
    }
    layout->addLayout(form);
    // the tank number fits its column; a reading's size is checked on Enter and on Save
    SetMaxLength(txtTank, 20);
    SetMaxLength(txtInitialReading, 9);
    SetMaxLength(txtLastReading, 9);
    // Only line edits get this filter, and eventFilter relies on that when it casts the watched
    // object to QLineEdit.
    for (QLineEdit* box : {txtTank, txtInitialReading, txtLastReading}) box->installEventFilter(this);
    setTabOrder(txtTank, txtInitialReading);
    setTabOrder(txtInitialReading, txtLastReading);

    auto* buttons = new QHBoxLayout;
    imgLegend = new QToolButton(this);
    imgLegend->setObjectName(QStringLiteral("imgLegend"));
    imgLegend->setText(QStringLiteral("?"));
    imgLegend->setToolTip(QStringLiteral("Exit"));
    imgLegend->setFocusPolicy(Qt::NoFocus);
    // Closes without touching m_answer, which then holds neither a reading nor an exit.
    // WritePSIReading leaves the row as it was in that case, unlike after the Exit button.
    connect(imgLegend, &QToolButton::clicked, this, [this] { reject(); });
    buttons->addWidget(imgLegend);
    buttons->addStretch(1);
    // After the last reading Tab (or its Enter) goes on to Save, then Exit; Enter or Space on
    // either presses it, and Alt+S or Alt+E from anywhere in the dialog.
    const char* captions[] = {"&Exit", "&Save"};
    // Save is built first so that it stands before Exit. The index is also what lblExit_Click
    // receives: 1 saves, 0 exits.
    for (int i : {1, 0}) {
        lblExit[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        lblExit[i]->setObjectName(QStringLiteral("lblExit%1").arg(i));
        lblExit[i]->setAutoDefault(true);
        connect(lblExit[i], &QPushButton::clicked, this, [this, i] { lblExit_Click(i); });
        buttons->addWidget(lblExit[i]);
    }
    layout->addLayout(buttons);
    setTabOrder(txtLastReading, lblExit[1]);
    setTabOrder(lblExit[1], lblExit[0]);
}

void frmPSIReading::showEvent(QShowEvent* event)
{
    Form_Load(); // every showing starts afresh
    QDialog::showEvent(event);
}

PSIReadingAnswer frmPSIReading::Read(const QString& code, const QString& description)
{
    frmPSIReading* d = instance();
    // Set before runModal, because the labels are filled from these two while the dialog is being
    // shown.
    d->Code = code;
    d->Description = description;
    d->m_answer = {};
    runModal(d);
    return d->m_answer;
}

// Handles three outcomes: a reading fills its columns, an exit resets the row, and an answer with
// neither changes nothing.
void WritePSIReading(FlexGrid& grid, int row, const PSIColumns& columns, const PSIReadingAnswer& answer)
{
    const auto write = [&](int col, const QString& text) {
        // Row 0 and any row or column beyond the grid are passed over silently. A negative column
        // is not caught here, so callers test the optional tankRead column first.
        if (row >= 1 && row < grid.Rows() && col < grid.Cols()) grid.setTextMatrix(row, col, text);
    };
    if (answer.reading) {
        write(columns.initialReading, answer.reading->initialReading);
        write(columns.lastReading, answer.reading->lastReading);
        write(columns.tankNumber, answer.reading->tankNumber);
        if (columns.tankRead >= 0) write(columns.tankRead, answer.reading->tankRead);
    } else if (answer.exited) {
        // Exit sets the mark to "0" and empties the reading columns, so that values from an
        // earlier reading do not stay behind in a row that no longer has one.
        write(columns.mark, QStringLiteral("0"));
        for (int col : {columns.initialReading, columns.lastReading, columns.tankNumber, columns.tankRead})
            if (col >= 0) write(col, QString());
    }
}

void frmPSIReading::Form_Load()
{
    m_answer = {};
    // Empty means that no look-up has succeeded in this showing. eventFilter and Save both depend
    // on it.
    m_lookedUpTank.clear();
    m_tankRead.clear();
    lblCode->setText(Code + QStringLiteral(" "));
    lblDescription->setText(Description + QStringLiteral(" "));
    lblConsumed->clear();
    for (QLineEdit* box : {txtInitialReading, txtLastReading}) {
        box->clear();
        // Read-only until a tank has been looked up; eventFilter uses this state to send the user
        // to the tank box. The boxes are enabled all the same, since a partly used tank in an
        // earlier showing may have left the initial one disabled, and a disabled box gets no keys.
        box->setReadOnly(true);
        box->setEnabled(true);
    }
    txtTank->clear();
    txtTank->setReadOnly(false);
    txtTank->setFocus();
    // a longer description than the last one shows whole
    if (layout()) layout()->activate();
    resize(size().expandedTo(sizeHint()));
}

// The notice comes before the focus, so the box to correct has it once the notice is closed.
// Selecting the text lets the next key typed replace the refused value.
void frmPSIReading::refuse(const QString& text, QLineEdit* box, bool selectAll)
{
    MsgBox(text, vbCritical, QStringLiteral("Notification"));
    if (selectAll) box->selectAll();
    box->setFocus();
}

void frmPSIReading::LookupOxygenTank()
{
    const QString tank = txtTank->text().trimmed();
    if (tank.isEmpty()) return refuse(kTankRequired, txtTank, false);
    // Read into a local first: if the look-up throws, m_lookedUpTank and m_tankRead still describe
    // the previous tank, and the two never come from different look-ups.
    TankLookup read;
    try {
        read = ReadTank(SharedConnection(), Code, tank);
    } catch (const std::exception& e) {
        ShowErrorNotice(e); // the readings stay as they were
        return;
    }
    // readings shown for another tank are that tank's: the one looked up now starts afresh
    if (!m_lookedUpTank.isEmpty() && tank != m_lookedUpTank) {
        for (QLineEdit* box : {txtInitialReading, txtLastReading}) box->clear();
        lblConsumed->clear();
    }
    const OxygenTankUse& use = read.use;
    m_lookedUpTank = tank;
    m_tankRead = read.read;
    // A last use from 2000 down to 1200 left pressure in the tank, so 1200 becomes the initial
    // reading and is locked. A tank with no recorded use, or one read down to 0, falls through and
    // has both readings typed.
    if (use.partlyUsed()) {
        // the tank goes on from where its last use left it
        txtInitialReading->setText(plainNumber(use.lastR));
        txtInitialReading->setReadOnly(true);
        txtInitialReading->setEnabled(false);
        txtTank->setText(use.tankNum);
        // The recorded number may be spelled differently from the typed one. Box and member take
        // the same spelling, because Save compares them as plain text and would otherwise start
        // another look-up.
        m_lookedUpTank = use.tankNum.trimmed();
        txtLastReading->setReadOnly(false);
        txtLastReading->setEnabled(true);
        txtLastReading->setFocus();
        return;
    }
    // Also lifts the lock on the initial reading left by a partly used tank looked up before this
    // one.
    for (QLineEdit* box : {txtInitialReading, txtLastReading}) {
        box->setEnabled(true);
        box->setReadOnly(false);
    }
    txtInitialReading->setFocus();
}

void frmPSIReading::txtInitialReading_Enter()
{
    const double initial = Fmt::val(txtInitialReading->text());
    if (initial <= 0) return refuse(kInitialNotAboveZero, txtInitialReading, false);
    if (initial > kMaxReading) return refuse(QStringLiteral("INVALID Initial Reading! It should be <= 32767"), txtInitialReading, true);
    // Equal readings pass here and are refused by the last reading's check, which wants the
    // initial one strictly greater.
    if (Fmt::val(txtLastReading->text()) > initial)
        return refuse(QStringLiteral("INVALID Initial Reading! It should be > Last Reading"), txtInitialReading, true);
    focusNextChild();
}

void frmPSIReading::txtLastReading_Enter()
{
    const double last = Fmt::val(txtLastReading->text());
    if (last < 0) return refuse(kLastBelowZero, txtLastReading, false);
    const double initial = Fmt::val(txtInitialReading->text());
    if (initial > last) {
        // Shown exactly, fraction included; the rounding to a whole quantity happens only when
        // Save builds the answer.
        lblConsumed->setText(plainNumber(initial - last));
        focusNextChild();
        return;
    }
    refuse(QStringLiteral("INVALID Last Reading! It should be < Initial Reading"), txtLastReading, true);
}

// Repeats the limits of the Enter check, because Tab or the mouse can leave the box without
// running it. The first limit broken decides the notice, and exactly 32767 is still accepted.
bool frmPSIReading::CheckInitialReading()
{
    const double initial = Fmt::val(txtInitialReading->text());
    QString refusal;
    if (initial <= 0) refusal = QStringLiteral("INVALID Initial Reading! It should be greater than zero(0)");
    else if (initial > kMaxReading) refusal = QStringLiteral("INVALID Initial Reading! It should not be greater than 32767");
    else if (Fmt::val(txtLastReading->text()) > initial)
        refusal = QStringLiteral("INVALID Initial Reading! It should be greater than the Last Reading");
    if (refusal.isEmpty()) return true;
    refuse(refusal, txtInitialReading, true);
    return false;
}

// An empty box is refused explicitly, so that a reading nobody entered is not saved as 0. On
// success the consumed pressure is shown again, as either reading may have changed since Enter
// last worked it out.
bool frmPSIReading::CheckLastReading()
{
    const double last = Fmt::val(txtLastReading->text());
    QString refusal;
    if (txtLastReading->text().trimmed().isEmpty() || last < 0)
        refusal = QStringLiteral("INVALID Last Reading! It should be zero(0) or greater than zero(0).");
    else if (!(Fmt::val(txtInitialReading->text()) > last))
        refusal = QStringLiteral("INVALID Last Reading! It should be less than the Initial Reading");
    if (refusal.isEmpty()) {
        lblConsumed->setText(plainNumber(Fmt::val(txtInitialReading->text()) - last));
        return true;
    }
    refuse(refusal, txtLastReading, true);
    return false;
}

void frmPSIReading::lblExit_Click(int index)
{
    if (index == 0) {
        // Exit is an answer of its own, carried by `exited` and not by the dialog's result: it
        // closes with accept() just as a save does.
        m_answer = {.exited = true};
        accept();
        return;
    }
    // The tank is recorded with the readings: it must be named, and be the tank looked up.
    if (txtTank->text().trimmed().isEmpty()) return refuse(kTankRequired, txtTank, false);
    // With "T1" looked up and "T2" now in the box, Save only looks up T2 and clears T1's readings.
    // The user enters the new ones and presses Save again.
    if (txtTank->text().trimmed() != m_lookedUpTank) return LookupOxygenTank();
    // The last reading is checked only once the initial one passes, so at most one notice appears
    // for each press.
    if (!CheckInitialReading() || !CheckLastReading()) return;
    // The readings go out as typed and the quantity as a whole number, a half going to the even
    // neighbour: 1845.5 and 1200 differ by 645.5 and give 646, while 1844.5 and 1200 give 644.
    // m_tankRead goes along so that the save can tell whether the tank was used in between.
    m_answer = {.reading = PSIReading{txtInitialReading->text(), txtLastReading->text(), txtTank->text(),
                                      ConsumedPressure(Fmt::val(txtInitialReading->text()), Fmt::val(txtLastReading->text())), m_tankRead}};
    accept();
}

bool frmPSIReading::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The readings open with the tank's look-up: before it, Enter or a reading typed asks for the tank.
    if (watched != txtTank && m_lookedUpTank.isEmpty() && static_cast<QLineEdit*>(watched)->isReadOnly() &&
        (enter || (!key->text().isEmpty() && key->text().at(0).isPrint()))) {
        refuse(kTankRequired, txtTank, false);
        return true;
    }
    if (enter) {
        if (watched == txtTank) LookupOxygenTank();
        else if (watched == txtInitialReading) txtInitialReading_Enter();
        else if (watched == txtLastReading) txtLastReading_Enter();
        // Enter stops here whatever the check decided; passed on, it would reach the dialog and
        // could press its default button.
        return true;
    }
    // Keys without printable text, such as Tab or Ctrl+C, pass through the loop below. A typed
    // comma (44) or minus (45) lies below the range and is dropped without a notice; in a paste
    // they still reach the box's judge, which gives the reason when it refuses.
    const QString text = key->text();
    // a paste is judged whole by the box (Ctrl+V carries the letter on some platforms)
    if (text.isEmpty() || key->key() == Qt::Key_Backspace || key->matches(QKeySequence::Paste)) return QDialog::eventFilter(watched, event);
    // the full stop, the slash and the digits; nothing else is typed
    for (const QChar ch : text)
        if (ch.isPrint() && (ch.unicode() < 46 || ch.unicode() > 57)) return true;
    return QDialog::eventFilter(watched, event);
}
