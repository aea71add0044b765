// The vital-signs page of the workspace: entry with its range questions, the list and its report.
#include "workspace/frmFinal.h"

#include "components/NurseActivity.h"
#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/ui/FlexGrid.h"
#include "platform/text/NumberRange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextLimit.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"
#include "workspace/ChartData.h"

#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Seven parts divided by "|": a blank first column and six headings. They have to agree with the
// seven columns and widths set in Get_VitalSigns and with the order of its six fields.
const QString kVitalFormat =
    QStringLiteral("  |<Date / Time         |<Blood Pressure        |<Temperature |<Respiratory Rate|<Pulse Rate |<Encoder");

// What a person's readings can be; the boxes' lengths (three and four characters) bound them too.
const NumberRange kSystolic{QStringLiteral("Blood Pressure"), 0, 300, 0};
const NumberRange kDiastolic{QStringLiteral("Blood Pressure"), 0, 300, 0};
// The limits are in degrees Celsius, as the label beside the box says. A Fahrenheit reading such
// as 98.6 fits the four characters but lies above 45, so it is refused on saving.
const NumberRange kTemperature{QStringLiteral("Temperature"), 20, 45, 2};
const NumberRange kRespiratoryRate{QStringLiteral("Respiratory Rate"), 0, 150, 0};
const NumberRange kPulseRate{QStringLiteral("Pulse Rate"), 0, 300, 0};

} // namespace

// Creates the boxes, buttons and grid that the other vital-signs methods use without a null check,
// so it must run before them.
void frmFinal::buildVitalsPage(QWidget* page)
{
    auto* g = new QGridLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Vital Signs Data Entry:"), page);
    auto* f = new QGridLayout(frame);
    auto make = [&](const char* name, int maxLength) {
        auto* e = new QLineEdit(frame);
        e->setObjectName(QString::fromLatin1(name));
        SetMaxLength(e, maxLength);
        return e;
    };
    // Three characters hold the highest pressure and rate allowed, such as 300, and four hold a
    // temperature with one decimal, such as 38.5.
    txtBloodPressure[0] = make("txtBloodPressure0", 3);
    txtBloodPressure[1] = make("txtBloodPressure1", 3);
    txtTemperature = make("txtTemperature", 4);
    txtRespiratoryrate = make("txtRespiratoryrate", 3);
    txtPulserate = make("txtPulserate", 3);
    f->addWidget(new QLabel(QStringLiteral("Blood Pressure"), frame), 0, 0);
    f->addWidget(txtBloodPressure[0], 0, 1);
    f->addWidget(new QLabel(QStringLiteral("/"), frame), 0, 2);
    f->addWidget(txtBloodPressure[1], 0, 3);
    f->addWidget(new QLabel(QStringLiteral("Temperature"), frame), 1, 0);
    f->addWidget(txtTemperature, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("°C"), frame), 1, 2);
    f->addWidget(new QLabel(QStringLiteral("Respiratory Rate"), frame), 2, 0);
    f->addWidget(txtRespiratoryrate, 2, 1);
    f->addWidget(new QLabel(QStringLiteral("/ min."), frame), 2, 2);
    f->addWidget(new QLabel(QStringLiteral("Pulse Rate"), frame), 3, 0);
    f->addWidget(txtPulserate, 3, 1);
    f->addWidget(new QLabel(QStringLiteral("/ min."), frame), 3, 2);
    g->addWidget(frame, 0, 0, 1, 4);
    cmdSaveVitalSign = new QPushButton(QStringLiteral("&Save"), page);
    cmdSaveVitalSign->setObjectName(QStringLiteral("cmdSaveVitalSign"));
    cmdPrintVitalSigns = new QPushButton(QStringLiteral("Print &Vital Signs"), page);
    cmdPrintVitalSigns->setObjectName(QStringLiteral("cmdPrintVitalSigns"));
    // Printing stays off until Get_VitalSigns finds at least one record for the patient.
    cmdPrintVitalSigns->setEnabled(false);
    // The index sets both place and action: 0 is Exit in column 2, 1 is Refresh in column 3. The
    // click handler tests the same index, so the captions cannot be reordered alone.
    const char* exits[] = {"&Exit", "&Refresh"};
    for (int i = 0; i < 2; ++i) {
        cmdVitalExit[i] = new QPushButton(QString::fromLatin1(exits[i]), page);
        cmdVitalExit[i]->setObjectName(QStringLiteral("cmdVitalExit%1").arg(i));
        g->addWidget(cmdVitalExit[i], 2, 2 + i);
        connect(cmdVitalExit[i], &QPushButton::clicked, this, [this, i] {
            if (i == 0)
                cmdExit_Click();
            else
                Get_VitalSigns();
        });
    }
    g->addWidget(cmdSaveVitalSign, 2, 0);
    g->addWidget(cmdPrintVitalSigns, 2, 1);
    mshflexProcessed3 = new FlexGrid(page);
    mshflexProcessed3->setObjectName(QStringLiteral("mshflexProcessed3"));
    g->addWidget(mshflexProcessed3, 1, 0, 1, 4);
    connect(cmdSaveVitalSign, &QPushButton::clicked, this, &frmFinal::cmdSaveVitalSign_Click);
    connect(cmdPrintVitalSigns, &QPushButton::clicked, this, &frmFinal::cmdPrintVitalSigns_Click);
}

// Serves as first load, as Refresh and as the step after a save, so it empties the entry boxes as
// well as the grid: readings typed but not saved are gone after a Refresh.
void frmFinal::Get_VitalSigns()
{
    // Turned off before the reading, so a patient without records, or a reading that fails at the
    // start, leaves nothing to print.
    cmdPrintVitalSigns->setEnabled(false);
    for (QLineEdit* b : {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate}) b->clear();
    txtBloodPressure[0]->setFocus();
    mshflexProcessed3->clear();
    mshflexProcessed3->setCols(7);
    // One heading row and one blank row, which the first record fills.
    mshflexProcessed3->setRows(2);
    mshflexProcessed3->setFormatString(kVitalFormat);
    const int widths[] = {1, 1901, 1201, 1051, 1251, 951, 751};
    for (int c = 0; c < 7; ++c) mshflexProcessed3->setColWidth(c, widths[c]);
    try {
        Recordset rs = RequestComponent().GetRequests(SharedConnection().connectionString(), Patient.IDNum, QStringLiteral("4"));
        // Column names of the result, in grid order: entry c goes to grid column c + 1, because
        // column 0 is the blank one.
        static const char* const fields[] = {"DATE / TIME", "BLOOD PRESSURE", "Temperature", "RESPIRATORY RATE", "PULSE RATE",
                                             "Encoder"};
        for (int r = 0; r < rs.recordCount(); ++r) {
            cmdPrintVitalSigns->setEnabled(true);
            // A row is added once row 1 is in use. The first record finds row 1 empty and fills
            // it; the second adds a row and goes to row 2. The test looks at the date column, so
            // it counts on the records having a date.
            if (!mshflexProcessed3->TextMatrix(1, 1).isEmpty()) mshflexProcessed3->AddItem(QString());
            const int row = mshflexProcessed3->Rows() - 1;
            for (int c = 0; c < 6; ++c) mshflexProcessed3->setTextMatrix(row, c + 1, rs.textAt(r, QString::fromLatin1(fields[c])));
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Runs when Enter is pressed in a box: asks about an unusual value, checks the pressure pair, then
// moves on to the next box. The box must be one of the five in the list below, since the search
// loop has no other end.
void frmFinal::VitalSignEnter(QLineEdit* box)
{
    using ChartData::VitalBox;
    // The order is both the path of the focus and the meaning of the index, which is cast to
    // VitalBox. It must match the order of that enum, or a reading would get another reading's
    // question.
    QLineEdit* const order[] = {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate};
    int i = 0;
    while (order[i] != box) ++i;
    const VitalBox kind = VitalBox(i);
    // An empty question means that the value needs no confirming. If the user does not answer Yes,
    // the focus returns to the box, or for the diastolic value to the systolic one, so that the
    // pair is entered again.
    const QString question = ChartData::VitalQuestion(kind, Fmt::val(box->text()));
    if (!question.isEmpty() && MsgBox(question, vbYesNo | vbQuestion, QStringLiteral("Message")) != vbYes) {
        (kind == VitalBox::Diastolic ? txtBloodPressure[0] : box)->setFocus();
        return;
    }
    // Compared at the second box, when both values can be there: 80 over 120 is refused, 120 over
    // 80 passes, and equal values pass too.
    if (kind == VitalBox::Diastolic && Fmt::val(txtBloodPressure[0]->text()) < Fmt::val(txtBloodPressure[1]->text())) {
        MsgBox(QStringLiteral("Invalid entry."), vbInformation, QStringLiteral("Notification"));
        txtBloodPressure[0]->setFocus();
        return;
    }
    if (kind == VitalBox::Pulse) {
        // Pulse is the last box, so the next stop is the Save button. It is enabled first because
        // a disabled button cannot take the focus.
        cmdSaveVitalSign->setEnabled(true);
        cmdSaveVitalSign->setFocus();
    } else {
        // The pulse box, last in the list, was handled above, so i is at most 3 here and i + 1
        // stays inside the array.
        order[i + 1]->setFocus();
    }
}

void frmFinal::cmdSaveVitalSign_Click()
{
    // Temperature and systolic pressure are the two readings that must be filled in. This comes
    // before the range checks, so an empty entry gets this message and not one about a range.
    if (txtTemperature->text().isEmpty() || txtBloodPressure[0]->text().isEmpty()) {
        MsgBox(QStringLiteral("Can't Save Incomplete Vital Signs"), vbOKOnly);
        return;
    }
    // Out-of-range values are only questioned on Enter; what is saved must still be a reading.
    const QPair<QLineEdit*, NumberRange> readings[] = {
        {txtBloodPressure[0], kSystolic}, {txtBloodPressure[1], kDiastolic}, {txtTemperature, kTemperature},
        {txtRespiratoryrate, kRespiratoryRate}, {txtPulserate, kPulseRate}};
    // Stops at the first reading refused, in the order of the boxes, with nothing saved yet.
    for (const auto& [box, range] : readings)
        if (RefuseOutOfRange(box, range, true)) return;
    try {
        // The time of the signs is asked from the server at the moment of saving. It stands inside
        // the try, so a failure here is reported like a failed save.
        const QDateTime now = GetServerDate();
        // Pulse goes before respiratory rate here, the reverse of the page order. All the readings
        // are passed as text, so swapping two of them would still compile and store them under
        // each other's name.
        ChartData::SaveVitalSigns(SharedConnection(), Patient.IDNum, now, txtBloodPressure[0]->text(), txtBloodPressure[1]->text(),
                                  txtTemperature->text(), txtPulserate->text(), txtRespiratoryrate->text(),
                                  Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString());
    } catch (const std::exception& e) {
        // its answer lost and found kept: the signs read again as after a save (the entry saved twice
        // otherwise), unless the workspace holds another patient by then
        ReadAgainIfKept(this, forThisPatient([this] { Get_VitalSigns(); }));
        ShowErrorNotice(e); // rolled back; the entry stays
        return;
    }
    // Reading the list again shows the new record and empties the boxes, ready for the next set of
    // signs.
    Get_VitalSigns();
}

void frmFinal::cmdPrintVitalSigns_Click()
{
    try {
        // The parameters are listed by position, with IDNum in both first and fourth place.
        // Removing the apparent duplicate would shift all that follow it.
        ShowReport({.file = QStringLiteral("Vital Signs.rpt"),
                    .params = {Patient.IDNum, Patient.PatientName, Patient.DateAdmitted, Patient.IDNum, Patient.HospNum, Patient.Room,
                               Patient.Sex, Patient.Age},
                    .view = ReportView::Viewer, .caption = QStringLiteral("Vital Signs")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Key handling for the five boxes: Enter goes to VitalSignEnter, and true means that the key goes
// no further.
bool frmFinal::VitalSignKey(QObject* watched, const QKeyEvent* key)
{
    for (QLineEdit* v : {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate}) {
        if (watched != v) continue;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            VitalSignEnter(v);
            return true;
        }
        const QString t = key->text();
        // Keys without text, such as the arrows, and Backspace pass, as do digits, the point and
        // the slash. A letter is stopped: "7" gets through, "a" does not. One rule serves all five
        // boxes; the ranges are judged later.
        return !t.isEmpty() && key->key() != Qt::Key_Backspace && !QStringLiteral("0123456789./").contains(t);
    }
    return false;
}

// Returns the session's request service when there is one of the right type, otherwise a local
// one. The local object is static, so the reference stays valid after the return and the same
// object serves later calls.
clsRequest& frmFinal::RequestComponent()
{
    static clsRequest local(QStringLiteral("Nurse_activity.clsRequest"));
    auto* shared = qobject_cast<clsRequest*>(Session.RequestService);
    clsRequest& r = shared ? *shared : local;
    // Attached on each call, so whichever object is used works on the current shared connection.
    r.attach(&SharedConnection());
    return r;
}
