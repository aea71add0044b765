/*
 * Builds the framed patient header and fills it from a patient. Box numbers 0 to 15 tie it
 * together: captions, object names, box addresses and header texts are parallel lists in that
 * order, so a box moved in one must move in all. Only the layout order may differ, and it is
 * applied once, when the frame is built.
 */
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

// Gives the address of the member pointer, so that the constructor can have it filled and
// setPatient can read it by the same number. i is not checked and must be 0 to 15.
QLineEdit** PatientHeader::box(int i)
{
    QLineEdit** boxes[] = {&txtPatient, &txtDoctor1, &txtDoctor2,   &txtDoctor3, &txtID,    &txtPno,   &txtDateAdmitted, &txtDateDischarged,
                           &txtDob,     &txtRoom,    &txtAge,       &txtSex,     &txtBloodType, &txtStatus, &txtAdiet,     &txtDiagnosis};
    return boxes[i];
}

// Place 9 gets box 7, so the discharge date follows the room, and boxes 8 and 9 move up one place.
QList<int> PatientHeader::ReceivableOrder() { return {0, 1, 2, 3, 4, 5, 6, 8, 9, 7, 10, 11, 12, 13, 14, 15}; }

PatientHeader::PatientHeader(QWidget* parent, const QStringList& captions, const QList<int>& order) : QGroupBox(parent)
{
    static const char* names[] = {"txtPatient", "txtDoctor1", "txtDoctor2", "txtDoctor3", "txtID",   "txtPno",  "txtDateAdmitted", "txtDateDischarged",
                                  "txtDob",     "txtRoom",    "txtAge",     "txtSex",     "txtBloodType", "txtStatus", "txtAdiet", "txtDiagnosis"};
    setObjectName(QStringLiteral("frame3"));
    QList<HeaderBoxSpec> specs;
    for (int place = 0; place < 16; ++place) {
        // An order that is given must name each of the 16 boxes once.
        const int i = order.isEmpty() ? place : order.value(place);
        specs.append({box(i), names[i], captions.value(i)});
    }
    auto* grid = new QGridLayout(this);
    AddPatientHeaderBoxes(grid, this, specs);
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    // Sixteen boxes at four to a row take rows 0 to 3, so row 4 is the first free one.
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
