// The ordering page and the request status page of the workspace: the pick lists and the orders
// grid hand their events to the exam ordering; the order save with its laboratory request form;
// the request status lists and the revocation of a pending request.
#include "workspace/frmFinal.h"
#include "components/NurseActivity.h"
#include "hospital/procedures/ListsAhead.h"

#include "access/ActionApproval.h"
#include "access/UserValidation.h"
#include "components/NurseActivity.h"
#include "components/StationComponents.h"
#include "components/login/clsCurrentuser.h"
#include "hospital/procedures/station/AssessmentProcedures.h"
#include "ordering/ExamOrdering.h"
#include "ordering/ExamOrderingData.h"
#include "ordering/OrdersGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowRegistry.h"
#include "shared/EntryWindowParts.h"
#include "shared/SaveOutcome.h"
#include "shared/UserRights.h"
#include "shared/doctors/frmRequestingDoctor.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/RequestChecks.h"
#include "shared/reports/modReports.h"
#include "platform/text/AdmissionNumber.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <iterator>
#include <utility>

namespace {

// The order save unloads these five pickers before the lists are filled again; the heart
// station and neurology pickers keep their state. Each goes at once, not at the next turn of the
// event loop: the lists filled next must be those of the pickers the user opens afterwards.
void unloadSavePickers()
{
    const QStringList names{QStringLiteral("frmPTFile"), QStringLiteral("frmCTfile"), QStringLiteral("frmRTfile"),
                            QStringLiteral("frmAudio"), QStringLiteral("frmNuclear")};
    for (QWidget* w : WindowRegistry::loaded())
        if (names.contains(w->objectName())) {
            w->close();
            delete w;
        }
}

const char* const kStatusHeaders[] = {"ITEM DESCRIPTION", "QTY", "DEPT", "REQUEST DATE/TIME", "Code", "REQUESTED BY",
                                      "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME", "RESULT BY", "REMARKS"};

// An empty list of processed or resulted requests shows the captions of its layout string
// " |<ITEM DESCRIPTION ...|QTY|DEPT|<DATE/TIME ...|<Code" over as many columns, at the widths the
// list was given.
void showEmptyStatusCaptions(ListGrid* grid)
{
    const QString captions[] = {QStringLiteral(" "), QStringLiteral("ITEM DESCRIPTION") + QString(37, QLatin1Char(' ')),
                                QStringLiteral("QTY"), QStringLiteral("DEPT"),
                                QStringLiteral("DATE/TIME") + QString(21, QLatin1Char(' ')), QStringLiteral("Code")};
    grid->setCols(int(std::size(captions)));
    for (int c = 0; c < int(std::size(captions)); ++c) grid->setTextMatrix(0, c, captions[c]);
}

} // namespace

void frmFinal::buildOrdering()
{
    ExamOrdering::instance().Attach({mshflexOrders, mshflexProfileList, lstListLaboratory, lstListXray, lstListUltra,
                                     lstListOthers, &Patient});
    // Only a change of an entry's tick (a click on its box or the space bar) orders or takes back.
    for (QListWidget* list : {lstListLaboratory, lstListXray, lstListUltra})
        connect(list, &QListWidget::itemChanged, this, [](QListWidgetItem* item) { ExamOrdering::instance().ListClicked(item); });
    connect(lstListOthers, &QListWidget::itemChanged, this, &frmFinal::lstListOthers_Click);
    connect(cmdLabMore, &QPushButton::clicked, this, &frmFinal::cmdLabMore_Click);
    connect(cmdUltraMore, &QPushButton::clicked, this, &frmFinal::cmdUltraMore_Click);
    connect(cmdXrayMore, &QPushButton::clicked, this, &frmFinal::cmdXrayMore_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmFinal::cmdDelete_Click);
    connect(mshflexOrders, &QTableWidget::cellDoubleClicked, this, [this] { mshflexOrders_DblClick(); });
    mshflexOrders->setMinimumWidth(4155 / 15);
}

void frmFinal::mshflexOrders_DblClick()
{
    ExamOrdering::instance().RemoveOrderAt(mshflexOrders->currentRow());
}

void frmFinal::cmdDelete_Click()
{
    mshflexOrders_DblClick();
}

void frmFinal::lstListOthers_Click(QListWidgetItem* item)
{
    ExamOrdering::instance().OthersClicked(item);
}

void frmFinal::cmdLabMore_Click() { ExamOrdering::instance().SearchClicked(QStringLiteral("LB")); }
void frmFinal::cmdUltraMore_Click() { ExamOrdering::instance().SearchClicked(QStringLiteral("US")); }
void frmFinal::cmdXrayMore_Click() { ExamOrdering::instance().SearchClicked(QStringLiteral("XR")); }

bool frmFinal::CheckPatientRoom()
{
    PatientTransferred = false;
    try {
        const QString moved = ExamOrderingData::TransferredRoom(SharedConnection(), Patient.IDNum, Patient.Room);
        if (!moved.isEmpty()) {
            MsgBox(QStringLiteral("Patient is transfered to room ") + moved, vbOKOnly);
            PatientTransferred = true;
        }
        return true;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
}

void frmFinal::cmdSave_Click()
{
    if (!PatientReadOrRefused()) return;
    if (OrdersGrid::IsEmpty(*mshflexOrders)) {
        MsgBox(QStringLiteral("No data to be saved."), vbOKOnly, QStringLiteral("Notification"));
        return;
    }
    // a check that could not run (the server is away) ends the save at its one notice, the orders kept
    if (!CheckPatientRoom()) return;
    if (PatientTransferred) {
        unloadSavePickers();
        Form_Initialize();
        return;
    }
    const std::optional<ValidatedUser> user =
        ValidateUser({.retryQuestion = QStringLiteral("Entered request(s) will not be save! ") + QStringLiteral("\r\n") +
                                       QStringLiteral("Do you want to save and send the request(s)?"),
                      .retryTitle = QStringLiteral("Message")});
    if (!user) {
        startOrdersAfresh();
        cmdSave->setEnabled(true);
        return;
    }
    cmdSave->setEnabled(false);
    // A dialog left without a doctor still saves, with no doctor.
    const RequestingDoctor doctor = frmRequestingDoctor::Ask(Patient.AttendingDoctorCode).value_or(RequestingDoctor{});
    if (SaveOrders(*user, doctor)) startOrdersAfresh();
    cmdSave->setEnabled(true);
}

void frmFinal::startOrdersAfresh()
{
    LoadRequestStatus();
    unloadSavePickers();
    Form_Initialize();
}

bool frmFinal::SaveOrders(const ValidatedUser& user, const RequestingDoctor& doctor)
{
    ExamOrderingData::SaveInput in;
    in.hospNum = Patient.HospNum;
    in.idNum = Patient.IDNum;
    in.patientType = Patient.PatientType;
    in.userId = user.userID;
    in.doctorId = doctor.id;
    in.doctorName = doctor.name;
    in.stationId = Session.CurrentStationID.toString();
    in.transplantId = Patient.TransplantID;
    in.dialysisId = Patient.DialysisID;
    // Nothing in this save asks for a supervisor: an approval given to another window never
    // carries over into it.
    in.session = ExamOrderingData::WorkstationSession();
    in.lbDirect = Session.HospitalInfo.IsLBDirectCharging;
    in.xrDirect = Session.HospitalInfo.IsXRDirectCharging;
    in.usDirect = Session.HospitalInfo.IsUSDirectCharging;
    in.ctDirect = Session.HospitalInfo.IsCTDirectCharging;
    in.hsDirect = Session.HospitalInfo.IsHSDirectCharging;
    in.processedTodaySeen = ExamOrdering::instance().ProcessedTodaySeen();
    ExamOrderingData::SaveResult res;
    try {
        res = ExamOrderingData::SaveOrders(SharedConnection(), in, OrdersGrid::Orders(*mshflexOrders));
    } catch (const std::exception& e) {
        // its answer lost and found kept: the orders start afresh, as after a save, unless the window
        // holds another patient by then (the orders on screen are that patient's)
        TellSaveFailed(
            this, e,
            [&e] {
                MsgBox(QStringLiteral("Error While Saving Request  ") + QString::fromUtf8(e.what()), vbOKOnly,
                       QStringLiteral("Message"));
            },
            forThisPatient([this] { startOrdersAfresh(); }));
        if (!dynamic_cast<const DbWaitedTooLong*>(&e)) LoadRequestStatus();
        return false;
    }
    Session.ServerDate = res.serverDate;
    LastRequestNum = res.lastRequestNum;
    const auto names = [](const QList<OrderLine>& orders) {
        QStringList n;
        for (const OrderLine& o : orders) n << o.description.trimmed();
        return n;
    };
    TellLeftUnrequested(true, names(res.alreadyPending), names(res.processedMeanwhile));
    if (res.hasLab) SaveLabRequestForm(res.serverDate, res.lastRequestRefNum, doctor);
    return true;
}

void frmFinal::SaveLabRequestForm(const QDateTime& serverDate, const QString& refNum, const RequestingDoctor& doctor)
{
    try {
        const QString employee = Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString();
        const ExamOrderingData::FormLines lines = ExamOrderingData::WriteLabRequestForm(
            SharedConnection(), Patient.IDNum, employee, Patient.AccountNumber, doctor.id, serverDate,
            ExamOrderingData::WorkstationSession());
        if (lines.any) PrintLabRequestForm(lines.lastStat, lines.lastSection, refNum, doctor);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmFinal::PrintLabRequestForm(const QString& stat, const QString& section, const QString& refNum, const RequestingDoctor& doctor)
{
    const bool outPatient = IsOutPatientNumber(Patient.IDNum);
    QString accommodation;
    if (!outPatient) accommodation = ExamOrderingData::RoomAccommodation(SharedConnection(), Patient.IDNum);
    ShowReport({.file = QStringLiteral("LabRequestForm.RPT"),
                .params = {Session.HospAddress, Session.HospPhone, Patient.HospNum, Patient.IDNum, Patient.PatientName, Patient.Age, Patient.Sex,
                   Patient.Room, outPatient ? QStringLiteral("OPD/HEMODIALYSIS") : accommodation, refNum,
                   QString(), stat.trimmed() == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
                   TransplantText(Patient.TransplantID), DialysisText(Patient.DialysisID), doctor.name,
                   outPatient ? QStringLiteral("Out-Patient") : QStringLiteral("In-Patient"),
                   Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString(), section, ExamOrderingData::WorkstationSession()},
                .view = ReportView::Viewer, .caption = QStringLiteral("LABORATORY REQUEST FORM")});
}

void frmFinal::buildRequestStatus(QWidget* page, QGridLayout* status)
{
    auto* g = new QGridLayout;
    const char* heads[] = {"Reports", "List of Processed Requests", "List of Pending Requests", "List of Exams with Results"};
    for (int i = 0; i < 4; ++i) {
        imgRequest[i] = new QLabel(QString::fromLatin1(heads[i]), page);
        imgRequest[i]->setObjectName(QStringLiteral("imgRequest%1").arg(i));
        imgRequest[i]->setStyleSheet(QStringLiteral("font-weight: bold; color: navy"));
    }
    for (int i = 0; i < 3; ++i) {
        mshflexProcessed[i] = new ListGrid(page);
        mshflexProcessed[i]->setObjectName(QStringLiteral("mshflexProcessed%1").arg(i));
        connect(mshflexProcessed[i], &ListGrid::DblClick, this, [this, i] { mshflexProcessed_DblClick(i); });
        // Return on the row the arrows chose does what the double-click does (a revocation asks first)
        connect(mshflexProcessed[i], &ListGrid::EnterPressed, this, [this, i] { mshflexProcessed_DblClick(i); });
        mshflexProcessed[i]->setMinimumHeight(1755 / 15);
    }
    fraList = new QGroupBox(QStringLiteral("List of Assessment Entered"), page);
    auto* fl = new QGridLayout(fraList);
    MSHFlexList = new ListGrid(fraList);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setFocusPolicy(Qt::ClickFocus); // a notice over the list, no Tab stop
    txtMessage->setAlignment(Qt::AlignCenter);
    // centred over the list at a width that holds its words
    txtMessage->setMinimumWidth(txtMessage->fontMetrics().horizontalAdvance(txtMessage->text()) + 24);
    fl->addWidget(MSHFlexList, 0, 0);
    fl->addWidget(txtMessage, 0, 0, Qt::AlignCenter);
    cmdView0 = new QPushButton(QStringLiteral("Refresh"), page);
    cmdView0->setObjectName(QStringLiteral("cmdView0"));
    connect(cmdView0, &QPushButton::clicked, this, [this] { cmdView_Click(0); });
    g->addWidget(imgRequest[1], 0, 0);
    g->addWidget(mshflexProcessed[0], 1, 0);
    g->addWidget(imgRequest[2], 0, 1);
    g->addWidget(mshflexProcessed[1], 1, 1);
    g->addWidget(imgRequest[3], 2, 0);
    g->addWidget(mshflexProcessed[2], 3, 0);
    g->addWidget(imgRequest[0], 2, 1);
    g->addWidget(mshflexReports, 3, 1, 2, 1);
    g->addWidget(fraList, 4, 0);
    g->addWidget(cmdView0, 5, 1, Qt::AlignRight);
    status->addLayout(g, 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) PrepareStatusGrid(i);
}

void frmFinal::PrepareStatusGrid(int index)
{
    ListGrid* grid = mshflexProcessed[index];
    const int w = index == 1 ? 5715 : 5955;
    // the header row alone first, so that laying out the columns measures no old rows (and no row
    // is chosen that would have the list laid out before it is filled)
    grid->setRows(1);
    grid->Clear();
    grid->setCols(index == 1 ? 13 : 12);
    grid->setColWidth(0, 1);
    const int c0 = grid->ColWidth(0);
    const int widths[] = {c0 + 3000, qRound(w / 13.0), qRound(w / 13.0), c0 + 2000, qRound(w / 13.0), qRound(w / 5.0),
                          c0 + 2000, qRound(w / 5.0),  c0 + 2000,        qRound(w / 5.0),  c0 + 3000};
    for (int c = 1; c <= 11; ++c) {
        grid->setColWidth(c, widths[c - 1]);
        grid->setTextMatrix(0, c, QString::fromLatin1(kStatusHeaders[c - 1]));
    }
    if (index == 1) grid->setColWidth(12, 1000);
    grid->setRows(2);
    m_statusFields[index] = 0;
}

void frmFinal::ShowRequestList(int index, const Recordset& rs)
{
    ListGrid* grid = mshflexProcessed[index];
    if (rs.isEmpty() || m_statusFields[index] != rs.fieldCount()) {
        PrepareStatusGrid(index);
        if (rs.isEmpty()) {
            if (index != 1) showEmptyStatusCaptions(grid);
        } else {
            grid->bind(rs);
            // the pending list is captioned with the service's field names
            if (index == 1)
                for (int f = 0; f < rs.fieldCount(); ++f) grid->setTextMatrix(0, f + 1, rs.fieldName(f));
            m_statusFields[index] = rs.fieldCount();
        }
    } else {
        grid->bind(rs);
    }
    // A list with rows can be used, whatever an earlier empty run left.
    grid->setEnabled(!rs.isEmpty());
}

namespace {
// The request lists in the order they are read, with the service's kinds: the pending, the
// processed, those with results.
constexpr std::pair<int, const char*> kRequestLists[] = {{1, "2"}, {0, "1"}, {2, "3"}};
} // namespace

void frmFinal::SendRequestListsAhead()
{
    QStringList kinds;
    for (const auto& list : kRequestLists) kinds << QString::fromLatin1(list.second);
    SendRequestStatusAhead(SharedConnection(), Patient.IDNum, kinds);
    SendAssessmentStatusAhead(SharedConnection(), Patient.IDNum);
}

bool frmFinal::LoadRequestStatus()
{
    const auto& lists = kRequestLists;
    int shown = 0;
    // the lists not read (the one that failed and those after it) show no lines and say they could
    // not be read, as the list of assessments does: what they showed may be the patient before
    return ReadPatientList(
        txtMessage, QStringLiteral("No Assessment Entered"),
        [&] {
            clsRequest& service = RequestComponent();
            const QString conn = SharedConnection().connectionString();
            // Pending: every field as the service gives it, under its name, the request number last.
            // Processed and with results: the service gives the lists' fields in their order; the
            // progress bar shows each list's end. Each list keeps its result and reads the rows it draws.
            for (const auto& [index, kind] : lists) {
                const Recordset rs = service.GetRequests(conn, Patient.IDNum, QString::fromLatin1(kind));
                ShowRequestList(index, rs);
                ++shown;
                if (index != 1 && !rs.isEmpty()) ProgressBarMeter->setValue(100);
            }
            ShowAssessmentList();
            tabSSTab1->setEnabled(true);
            return MSHFlexList->Rows() > 1;
        },
        [&] {
            for (int k = shown; k < 3; ++k) {
                ListGrid* grid = mshflexProcessed[lists[k].first];
                PrepareStatusGrid(lists[k].first);
                grid->setTextMatrix(1, 1, ListNotReadWords());
                grid->setEnabled(false);
            }
            EmptyAssessmentList();
        });
}

void frmFinal::ShowAssessmentList()
{
    // The procedure's first eleven fields under their names; those after are not shown.
    const bool fromClinicalWindow = false; // every line of the admission, cash ones included
    const Recordset as = StationDb::sp_Nurse_Clinical_AssessmentStatus(SharedConnection(), Patient.IDNum, fromClinicalWindow);
    const int widths[] = {1, 0, 0, 1000, 0, Session.HospitalInfo.IsShowAmount ? 3000 : 0, 0, 0, 2500, 1000, 0, 1000};
    if (m_statusFields[3] != as.fieldCount() || MSHFlexList->ColWidth(5) != widths[5]) {
        EmptyAssessmentList();
        for (int c = 0; c < 12; ++c) MSHFlexList->setColWidth(c, widths[c]);
        for (int c = 12; c <= as.fieldCount(); ++c) MSHFlexList->setColWidth(c, 0);
        for (int f = 0; f < qMin(11, as.fieldCount()); ++f) MSHFlexList->setTextMatrix(0, f + 1, as.fieldName(f));
    }
    MSHFlexList->bind(as);
    m_statusFields[3] = as.fieldCount();
    txtMessage->setVisible(MSHFlexList->Rows() == 1);
    if (MSHFlexList->Rows() > 1) {
        MSHFlexList->setCol(0);
        MSHFlexList->setRow(1);
    }
}

void frmFinal::EmptyAssessmentList()
{
    // the header row alone first, so that laying out the columns measures no old rows
    MSHFlexList->setRows(1);
    MSHFlexList->Clear();
    MSHFlexList->setCols(12);
    MSHFlexList->setRows(2);
    m_statusFields[3] = 0;
}

void frmFinal::cmdView_Click(int index)
{
    if (index == 0) LoadRequestStatus();
}

void frmFinal::mshflexProcessed_DblClick(int index)
{
    if (index != 1) {
        LoadRequestStatus();
        return;
    }
    ListGrid* grid = mshflexProcessed[1];
    try {
        if (!HasUserRight(SharedConnection(), QStringLiteral("2"))) {
            MsgBox(QStringLiteral("Sorry, you don't have access right to revoke requests."), vbInformation, QStringLiteral("Message"));
            return;
        }
        const int row = qMax(1, grid->Row());
        const QString requestNum = grid->TextMatrix(row, grid->Cols() - 1);
        if (requestNum.trimmed().isEmpty()) return;
        if (IsRequestClosed(SharedConnection(), requestNum)) {
            LoadRequestStatus();
            return;
        }
        if (MsgBox(QStringLiteral("Are you sure you want to revoke ") + grid->TextMatrix(row, 1) + QStringLiteral("?"),
                   vbYesNo | vbQuestion, QStringLiteral("Confirmation")) != vbYes) {
            LoadRequestStatus();
            return;
        }
        const std::optional<ValidatedUser> user = ValidateUser({.postOrCancel = 1,
                           .reasonMaxLength =
                               ReasonRoom(QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE"), QStringLiteral("RevokeReason"), false),
                           .retryQuestion = QStringLiteral("Request was not cancelled! ") + QStringLiteral("\r\n") +
                                            QStringLiteral("Do you really want to cancel the request?"),
                           .retryTitle = QStringLiteral("Message")});
        if (!user) {
            LoadRequestStatus();
            return;
        }
        GetServerDate();
        // The request is looked up again inside the revocation: it may have been processed or
        // revoked since the list was read.
        const ExamOrderingData::RevokeResult r = ExamOrderingData::RevokeRequest(
            SharedConnection(), requestNum, user->userID, user->reason, Session.CurrentStationID.toString());
        if (r.outcome != ExamOrderingData::RevokeOutcome::Revoked)
            MsgBox(ExamOrderingData::RevokeRefusal(r), vbInformation, QStringLiteral("Message"));
    } catch (const std::exception& e) {
        // a revocation whose answer was lost and that proves kept reads the lists again, as after it
        TellSaveFailed(
            this, e,
            [&e] {
                MsgBox(QStringLiteral("Error While Canceling Request  ") + QString::fromUtf8(e.what()), vbOKOnly,
                       QStringLiteral("Message"));
            },
            [this] { LoadRequestStatus(); });
        return;
    }
    LoadRequestStatus();
}
