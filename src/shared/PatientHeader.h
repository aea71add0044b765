#pragma once
// The patient header of the entry windows: sixteen read-only boxes, named as the workspace names
// its own, four to a row, and the department code's label below them, filled from the patient
// the window was given.
#include "shared/PatientHeaderMembers.h"

#include <QGroupBox>
#include <QStringList>

class QLineEdit;
struct PatientContext;

class PatientHeader : public QGroupBox, public PatientHeaderMembers {
public:
    // The captions, in box order: "Patient Name", "Admitting Dr.:", ... "Diag.".
    static QStringList Captions();

    // The frame ("frame3") with its boxes, each right of its caption (given in box order).
    explicit PatientHeader(QWidget* parent, const QStringList& captions = Captions());

    // Shows the patient in the boxes, each from the start of its text.
    void setPatient(const PatientContext& patient);

private:
    QLineEdit** box(int i);
};
