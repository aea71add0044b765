/*
 * Lets the user look up a patient whose receivables are to be updated and hands the choice back to
 * the caller. PickPatient runs one shared window modally; a search fills the grid and colours its
 * rows, and a double-click or Return on a row runs the checks in pick. The outcome travels in
 * m_answer, which starts empty, turns to refused while a row is tried and holds the patient once
 * that row goes through. The patient type of the listed rows is kept in m_listedType, so colouring
 * and picking use the type the search was run with.
 */
#include "receivables/frmSearchRecievable.h"

#include "components/patient_search/clsPatientSearch.h"
#include "shared/MainWindowLinks.h"
#include "patients/PatientSelection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Key.h"
#include "platform/text/Twips.h"
#include "platform/text/UpperCaseKey.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "receivables/ReceivableSearchData.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/text/TextUtilities.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Column 0 is a narrow margin, so the data starts at column 1. Other code reads cells by these
// positions: 1 hospital number, 2 admission number, 6 billing date. Moving a column means changing
// those reads and kResultColumns too.
const QString kListFormat = QStringLiteral("  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     "
                                           "|<Discharged Date    |<Billing Date       ");
// Names of the fields read from the search result, in grid order: entry c goes to grid column c +
// 1.
const char* const kResultColumns[] = {"Hospital #", "Admission #", "Patient Name", "Admission Date", "Discharged Date",
                                      "Billing Date"};

QLabel* legend(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

// The account number (the hospital number for an account without one) and the company printed on
// the slip ("PERSONAL" for the patient's own account).
void setAccount(ReceivablePatient& patient, const clsAccount& account)
{
    // A blank account number falls back to the hospital number, which makes the keys below equal
    // and the company "PERSONAL". An account number differing from the hospital number keeps the
    // account's own company.
    QString accountNum = account.AccountNumber.trimmed();
    if (accountNum.isEmpty()) accountNum = patient.hospNum.trimmed();
    patient.current.SelectedAccountNum = accountNum;
    patient.company = Key(accountNum) != Key(patient.hospNum) ? account.Company : QStringLiteral("PERSONAL");
    patient.current.SelectedCompany = patient.company;
}

// A null date, such as the discharge of a patient still admitted, becomes empty text instead of
// being formatted.
QString zeroDateText(const QVariant& date) { return date.isNull() ? QString() : PatientSelection::GeneralDateText(date); }
} // namespace

// Creates the window on first use. A window that was merely hidden is used again, with its search
// text and list as they were left.
frmSearchRecievable* frmSearchRecievable::instance()
{
    if (!s_instance) s_instance = new frmSearchRecievable();
    return s_instance;
}

ReceivableSearchAnswer frmSearchRecievable::PickPatient()
{
    frmSearchRecievable* d = instance();
    // The window may be left from an earlier pick, whose answer must not come back as this one's.
    d->m_answer = {};
    // A close by the frame unloads the dialog: its answer (a refusal, say) is taken as it closes.
    ReceivableSearchAnswer answer;
    const QMetaObject::Connection taken = connect(d, &QDialog::finished, d, [d, &answer] { answer = d->m_answer; });
    runModal(d);
    // When the window is gone, d must not be touched; the copy taken by the finished handler is
    // returned instead.
    if (!isLoaded()) return answer;
    // The handler writes to the local answer by reference, so on a window that lives on it has to
    // be disconnected before this method returns.
    disconnect(taken);
    return d->m_answer;
}

void frmSearchRecievable::Unload()
{
    if (!s_instance) return;
    MainWindowLinks::EnablePatientMenus(false);
    delete s_instance.data();
}

frmSearchRecievable::frmSearchRecievable()
{
    setObjectName(QStringLiteral("frmSearchRecievable"));
    setWindowTitle(QStringLiteral("Search Patient"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Patient Searching"), this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    outer->addWidget(title);

    auto* top = new QHBoxLayout;
    auto* category = new QGroupBox(QStringLiteral("Search Category"), this);
    auto* keys = new QGridLayout(category);
    const char* captions[] = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    for (int i = 0; i < 3; ++i) {
        txtSearch[i] = new QLineEdit(category);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch%1").arg(i));
        keys->addWidget(new QLabel(QString::fromLatin1(captions[i]), category), 0, i);
        keys->addWidget(txtSearch[i], 1, i);
        txtSearch[i]->installEventFilter(this);
        // The button follows the box that changed last. Moving from a filled name box to the
        // hospital number box clears the name, and that change disables the button until something
        // is typed.
        connect(txtSearch[i], &QLineEdit::textChanged, this, [this](const QString& text) { Command1->setEnabled(!text.isEmpty()); });
        connect(txtSearch[i], &QLineEdit::returnPressed, this, [this] { LoadReceivablePatients(); });
    }
    top->addWidget(category, 1);
    auto* type = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto* types = new QVBoxLayout(type);
    optPatientType[0] = new QRadioButton(QStringLiteral("In Patient"), type);
    optPatientType[1] = new QRadioButton(QStringLiteral("Out Patient"), type);
    optPatientType[0]->setChecked(true);
    for (QRadioButton* o : optPatientType) {
        types->addWidget(o);
        // The rows shown belong to the other type once this is clicked, so the list is emptied and
        // a new search is needed. pick relies on this when it reads the buttons.
        connect(o, &QRadioButton::clicked, this, [this] { ResetReceivableList(); });
    }
    top->addWidget(type);
    auto* buttons = new QVBoxLayout;
    Command1 = new QPushButton(QStringLiteral("&Search"), this);
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* b : {Command1, Command2}) {
        // Push buttons in a QDialog are auto-default, so Return in a search box would also click
        // one of them, besides running the search through returnPressed.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    outer->addLayout(top);
    connect(Command1, &QPushButton::clicked, this, [this] { LoadReceivablePatients(); });
    // Hiding keeps the window for the next PickPatient, unlike a close by the frame, which
    // destroys it.
    connect(Command2, &QPushButton::clicked, this, [this] { hide(); });

    MSHFlexList = new FlexGrid(this);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setMinimumSize(TwipsToPixels(11000), TwipsToPixels(4000));
    MSHFlexList->installEventFilter(this);
    connect(MSHFlexList, &QTableWidget::cellDoubleClicked, this, [this] { PickReceivablePatient(); });
    outer->addWidget(MSHFlexList, 1);

    auto* bottom = new QHBoxLayout;
    auto* blue = new QLabel(this);
    blue->setFixedSize(12, 12);
    blue->setStyleSheet(QStringLiteral("background: rgb(0,0,255)"));
    auto* red = new QLabel(this);
    red->setFixedSize(12, 12);
    red->setStyleSheet(QStringLiteral("background: rgb(255,0,0)"));
    bottom->addWidget(blue);
    bottom->addWidget(legend(QStringLiteral("Billed Patient"), BilledColour(), this));
    bottom->addWidget(red);
    bottom->addWidget(legend(QStringLiteral("Cash Basis Patient"), CashBasisColour(), this));
    bottom->addStretch(1);
    lblMessage = new QLabel(QStringLiteral("Loading..."), this);
    ProgressBar1 = new QProgressBar(this);
    lblMessage->hide();
    ProgressBar1->hide();
    bottom->addWidget(lblMessage);
    bottom->addWidget(ProgressBar1);
    outer->addLayout(bottom);
    ResetReceivableList();
}

// Brings the grid back to its headings and one blank row. Widths are in twips and grow with the
// grid: for w = 11000, number is 11000 / 13 + 350, rounded to 1196, giving 4784 for the name and
// 2246 for each date column.
void frmSearchRecievable::layoutList()
{
    FlexGrid& g = *MSHFlexList;
    g.clear();
    g.setRows(2);
    g.setFormatString(kListFormat);
    g.setCols(7);
    // The constructor calls this before the layout has sized the grid, so the minimum width serves
    // as the floor.
    const int w = PixelsToTwips(std::max(g.width(), g.minimumWidth()));
    const int number = int(std::lround(w / 13.0 + 350));
    g.setColWidth(0, 300);
    g.setColWidth(1, number);
    g.setColWidth(2, number);
    g.setColWidth(3, number * 4);
    for (int c = 4; c <= 6; ++c) g.setColWidth(c, number + 1050);
}

// The disabled state matters as much as the empty rows: pick does nothing while the grid is
// disabled.
void frmSearchRecievable::ResetReceivableList()
{
    layoutList();
    MSHFlexList->setEnabled(false);
}

bool frmSearchRecievable::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && std::find(txtSearch.begin(), txtSearch.end(), watched) != txtSearch.end()) {
        // One key at a time: the box taking the focus empties the other two. The list taking it
        // (after a search) leaves the key as it was.
        for (QLineEdit* box : txtSearch)
            if (box != watched) box->clear();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key, so an apostrophe typed in a search box or on the list
        // goes no further.
        if (key->text() == QLatin1String("'")) return true;
        if (watched == txtSearch[0] && !key->text().isEmpty()) {
            const QChar ch = key->text().at(0);
            // Digits are refused in the name box; the two number boxes still take them.
            if (ch.isDigit()) return true;
            if (ch.isLower()) {
                // the name box takes letters in upper case
                txtSearch[0]->insert(key->text().toUpper());
                return true;
            }
        }
        // Return and the keypad's Enter are separate keys in Qt; both pick the current row, as a
        // double-click does.
        if (watched == MSHFlexList && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            PickReceivablePatient();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSearchRecievable::LoadReceivablePatients()
{
    FlexGrid& g = *MSHFlexList;
    // A disabled widget can't take the focus given to it below, so the grid is enabled first and
    // disabled again when nothing is found.
    g.setEnabled(true);
    g.setUpdatesEnabled(false);
    layoutList();
    const bool inPatients = optPatientType[0]->isChecked();
    // the current patient's type changes with the pick, not with the list shown
    m_listedType = inPatients ? QStringLiteral("I") : QStringLiteral("O");
    try {
        // The look-up takes "A" for in patients while m_listedType holds "I", so one can't stand
        // in for the other.
        const Recordset rs = ReceivableSearchData::ReceivablePatients(SharedConnection(), inPatients ? QStringLiteral("A")
                                                                                                      : QStringLiteral("O"),
                                                                      txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text());
        const int count = rs.recordCount();
        if (count > 0) {
            ProgressBar1->show();
            lblMessage->setText(QStringLiteral("Loading..."));
            lblMessage->show();
            SetRangeMax(ProgressBar1, 1, count);
            // One row more than the result, for the headings: 3 patients need 4 rows, and result
            // row 0 lands in grid row 1.
            g.setRows(count + 1);
            for (int r = 0; r < count; ++r) {
                for (int c = 0; c < 6; ++c)
                    g.setTextMatrix(r + 1, c + 1, DbValue::text(rs.valueAt(r, QString::fromLatin1(kResultColumns[c]))));
                ProgressBar1->setValue(r + 1);
            }
            // The first patient becomes the current row, so Return picks it at once.
            g.setCurrentCell(1, 1);
            g.setFocus();
        } else {
            g.setEnabled(false);
        }
        MarkCashBasisRows();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    // MarkCashBasisRows turns painting back on when it completes; this covers an exception thrown
    // before that.
    g.setUpdatesEnabled(true);
    ProgressBar1->hide();
    lblMessage->hide();
}

// A billing date decides first, so a billed row gets the billed colour even if it is also cash
// basis. The cash basis look-up runs once for each unbilled row with an admission number, which
// makes long lists cost that many calls. The blank row of an empty result keeps the normal text
// colour.
void frmSearchRecievable::MarkCashBasisRows()
{
    FlexGrid& g = *MSHFlexList;
    g.setUpdatesEnabled(false);
    for (int r = 1; r < g.Rows(); ++r) {
        QColor colour = QApplication::palette().color(QPalette::WindowText);
        if (!g.TextMatrix(r, 6).trimmed().isEmpty())
            colour = BilledColour();
        else if (!g.TextMatrix(r, 2).trimmed().isEmpty()
                 && ReceivableSearchData::IsCashBasis(SharedConnection(), g.TextMatrix(r, 2), m_listedType))
            colour = CashBasisColour();
        for (int c = 1; c <= 6; ++c) {
            // A cell without an item has nothing to colour, so empty text is written to give it
            // one.
            if (!g.item(r, c)) g.setTextMatrix(r, c, QString());
            g.item(r, c)->setForeground(colour);
        }
    }
    g.setUpdatesEnabled(true);
}

// Reached from a signal handler and from the event filter, through which Qt does not support
// exceptions passing, so failures of the look-ups end here.
void frmSearchRecievable::PickReceivablePatient()
{
    try {
        pick();
    } catch (const std::exception& e) {
        // a failed look-up picks nothing
        m_answer = {.refused = true};
        ShowErrorNotice(e);
    }
}

void frmSearchRecievable::pick()
{
    const int r = MSHFlexList->currentRow();
    // Row 0 holds the headings, and the blank row of an empty list has no admission number.
    // Returning here leaves m_answer as it was.
    if (!MSHFlexList->isEnabled() || r < 1 || MSHFlexList->TextMatrix(r, 2).trimmed().isEmpty()) return;
    // Each row tried replaces what an earlier one left; until it goes through, nothing is picked.
    m_answer = {.refused = true};
    ReceivablePatient patient;
    patient.hospNum = MSHFlexList->TextMatrix(r, 1);
    patient.idNum = MSHFlexList->TextMatrix(r, 2);
    const auto refuse = [](const QString& text, const QString& title) { MsgBox(text, vbOKOnly | vbInformation, title); };
    // An invoiced account is turned away before the other look-ups. The window stays open, so
    // another row can be tried.
    if (!NeedsReceivableUpdate(SharedConnection(), patient.idNum)) {
        refuse(QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! \r\n Please contact "
                              "Accounts Receivable Section......"),
               QStringLiteral("Message"));
        return;
    }
    clsPatientSearch* search = Session.PatientSearch;
    if (!search) return;
    // The picked patient as a whole, as the patient's ledger and the request status print it:
    // nothing of the patient the lists had chosen stays beside it.
    SelectionState& chosen = patient.current;
    chosen.SelectedPatientType = m_listedType;
    chosen.SelectedHospNum = patient.hospNum;
    chosen.SelectedIDNum = patient.idNum;
    chosen.SelectedGridRow = r;
    chosen.SelectedListRow = r;
    // Failing to find the master record does not stop the pick; name and address just stay unset.
    // The admission or visit below, by contrast, must be found.
    if (search->ValidatePatient(patient.hospNum.trimmed())) {
        clsPatientMaster* m = search->PatientMaster();
        chosen.SelectedPatientName = PatientSelection::SelectionName(m->LastName, m->FirstName, m->MiddleName);
        chosen.SelectedPatientAddress = m->Address.CompleteAddress;
    }
    // The buttons still agree with m_listedType here, because clicking one disables the list until
    // the next search.
    if (optPatientType[0]->isChecked()) {
        if (!search->ValidateAdmission(patient.idNum)) {
            refuse(QStringLiteral("No Records Found!"), QString());
            return;
        }
        clsAdmission* a = search->Admission();
        chosen.SelectedRoomClass = a->Room.RoomClassID;
        chosen.SelectedRoom = a->Room.RoomID;
        chosen.SelectedRoomRate = QString::number(a->Room.RoomRate);
        chosen.SelectedAdmissionDate = PatientSelection::GeneralDateText(a->AdmissionDate);
        chosen.SelectedDischargeDate = zeroDateText(a->DischargeDate);
        setAccount(patient, a->Account);
    } else {
        clsOutPatient* v = search->PatientClass()->clsOutPatient();
        if (!v->OpenOutPatient(patient.idNum, patient.hospNum)) {
            refuse(QStringLiteral("No Records Found!"), QString());
            return;
        }
        // A visit has no room record to read, so fixed texts fill the room class and room, and the
        // room rate is left unset.
        chosen.SelectedRoomClass = QStringLiteral("A");
        chosen.SelectedAdmissionDate = PatientSelection::GeneralDateText(v->AdmissionDate);
        chosen.SelectedDischargeDate = zeroDateText(v->DischargeDate);
        chosen.SelectedRoom = QStringLiteral("OPD");
        setAccount(patient, v->Account);
    }
    // The menus change after the last refusal, so a row that is turned away leaves them alone.
    MainWindowLinks::EnablePatientMenu(MainWindowLinks::PatientMenu::Info, false);
    MainWindowLinks::EnablePatientMenu(MainWindowLinks::PatientMenu::Ledger, true);
    MainWindowLinks::EnablePatientMenu(MainWindowLinks::PatientMenu::RequestStatus, true);
    // Replaces the refused mark set above, and does so before hiding, since PickPatient reads
    // m_answer once the modal run is over.
    m_answer = {.picked = patient};
    hide();
}

// The base handler comes first: it rejects the visible dialog, which emits finished and lets
// PickPatient copy the answer while the window still exists. deleteLater then puts off the
// destruction until control is back in the event loop, as the object is still running its own
// handler.
void frmSearchRecievable::closeEvent(QCloseEvent* event)
{
    // Closed by its frame: unloaded, as at shutdown.
    QDialog::closeEvent(event);
    MainWindowLinks::EnablePatientMenus(false);
    deleteLater();
}
