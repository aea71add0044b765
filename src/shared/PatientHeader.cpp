#include "shared/PatientHeader.h"

#include "shared/EntryWindowParts.h"
#include "shared/patient/PatientContext.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

QStringList PatientHeader::Captions()
{
    return {QStringLiteral("Patient Name"), QStringLiteral("Admitting Dr.:"), QStringLiteral("Attending Dr.:"), QStringLiteral("Attending Dr.:"),
            QStringLiteral("Admission#"),   QStringLiteral("Hospital#"),      QStringLiteral("ADM. Date"),      QStringLiteral("DCR. Date"),
            QStringLiteral("Birthdate"),    QStringLiteral("Room #"),         QStringLiteral("Age"),            QStringLiteral("Sex"),
            QStringLiteral("B.T."),         QStringLiteral("Status"),         QStringLiteral("Diet"),           QStringLiteral("Diag.")};
}

QLineEdit** PatientHeader::box(int i)
{
    QLineEdit** boxes[] = {&txtPatient, &txtDoctor1, &txtDoctor2,   &txtDoctor3, &txtID,    &txtPno,   &txtDateAdmitted, &txtDateDischarged,
                           &txtDob,     &txtRoom,    &txtAge,       &txtSex,     &txtBloodType, &txtStatus, &txtAdiet,     &txtDiagnosis};
    return boxes[i];
}

PatientHeader::PatientHeader(QWidget* parent, const QStringList& captions) : QGroupBox(parent)
{
    static const char* names[] = {"txtPatient", "txtDoctor1", "txtDoctor2", "txtDoctor3", "txtID",   "txtPno",  "txtDateAdmitted", "txtDateDischarged",
                                  "txtDob",     "txtRoom",    "txtAge",     "txtSex",     "txtBloodType", "txtStatus", "txtAdiet", "txtDiagnosis"};
    setObjectName(QStringLiteral("frame3"));
    QList<HeaderBoxSpec> specs;
    for (int i = 0; i < 16; ++i) specs.append({box(i), names[i], captions.value(i)});
    auto* grid = new QGridLayout(this);
    AddPatientHeaderBoxes(grid, this, specs);
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    grid->addWidget(lblDeptCode, 4, 0);
}

void PatientHeader::setPatient(const PatientContext& patient)
{
    const std::array<QString, 16> texts = patient.headerTexts();
    for (int i = 0; i < 16; ++i) {
        QLineEdit* b = *box(i);
        b->setText(texts[size_t(i)]);
        b->setCursorPosition(0); // a text longer than its box shows its start: the surname, not the middle name
    }
}
