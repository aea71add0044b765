/*
 * Shows one patient's details as labels in a dialog, from the list row copied into m_row. The
 * constructor creates the labels and then calls Form_Load, which writes into them, so that call
 * has to come after their creation. Name, numbers and date come from the row alone; the room is
 * the one value read from the database, and outpatient numbers skip that read.
 */
#include "shell/frmInfo.h"

#include "components/patient_search/clsPatientSearch.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

frmInfo::frmInfo(const PatientListRow& row, QWidget* parent) : QDialog(parent), m_row(row)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Patient Information"));
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    lblPatient = new QLabel(Shape1);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lblPatient->setStyleSheet(QStringLiteral("font-size:15px; font-weight:bold; color:#1b3a5b;"));
    Line1 = new QFrame(Shape1);
    Line1->setFrameShape(QFrame::HLine);
    const char* captions[] = {"Hospital Number", "Admission Number", "Admission Date ", "Room Number"};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        lblHopital[i] = new QLabel(QString::fromLatin1(captions[i]), Shape1);
        lblInfo[i] = new QLabel(Shape1);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo%1").arg(i));
        QFont f = lblInfo[i]->font();
        f.setBold(true);
        lblInfo[i]->setFont(f);
        grid->addWidget(lblHopital[i], i, 0);
        grid->addWidget(lblInfo[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    auto* inner = new QVBoxLayout(Shape1);
    inner->addWidget(lblPatient);
    inner->addWidget(Line1);
    inner->addLayout(grid);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Shape1);
    setMinimumWidth(420);
    Form_Load();
}

QString frmInfo::AdmissionDateText(const QString& listText)
{
    // The formats are tried in turn and the first valid reading wins. The C locale keeps AM and PM
    // independent of the workstation's language.
    const QString t = listText.trimmed();
    QDateTime dt = QLocale::c().toDateTime(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    // Takes an hour without its leading zero, as in "03/04/2024 9:15:00 AM".
    if (!dt.isValid()) dt = QLocale::c().toDateTime(t, QStringLiteral("MM/dd/yyyy h:mm:ss AP"));
    // A date alone gets midnight: "03/04/2024" becomes 4 March 2024, 00:00. Text that is no date
    // leaves dt invalid, so the ISO form is still tried.
    if (!dt.isValid()) dt = QDateTime(QLocale::c().toDate(t, QStringLiteral("MM/dd/yyyy")), QTime(0, 0));
    if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
    return dt.isValid() ? Fmt::serverDateText(dt) : QString();
}

void frmInfo::Form_Load()
{
    lblInfo[0]->setText(m_row.hospNum);
    lblInfo[1]->setText(m_row.idNum);
    lblPatient->setText(m_row.name);
    lblInfo[2]->setText(AdmissionDateText(m_row.admissionDate));
    // Leaves before any database access; the room label gets a fixed text instead.
    if (IsOutPatientNumber(lblInfo[1]->text())) {
        lblInfo[3]->setText(QStringLiteral("ER/OPD"));
        return;
    }
    // the room of the row's own stay, read by its number: the lists move the patient search
    // component at every row click
    try {
        clsAdmission stay;
        // When load returns false, the room label stays blank.
        if (stay.load(&SharedConnection(), m_row.idNum)) lblInfo[3]->setText(stay.Room);
    } catch (const std::exception& e) {
        // The exception ends here because Form_Load runs inside the constructor: letting it out
        // would abort the dialog, although the other fields are already filled.
        ShowErrorNotice(e);
    }
}
