#pragma once
// The patient header of the entry windows and the receivable update: sixteen read-only boxes,
// named as the workspace names its own, four to a row, and the department code's label below them,
// filled from the patient the window was given.
#include "shared/PatientHeaderMembers.h"

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QLineEdit;
struct PatientContext;

class PatientHeader : public QGroupBox, public PatientHeaderMembers {
public:
    // The captions, in box order: "Patient Name", "Admitting Dr.:", ... "Diag.".
    static QStringList Captions();
    // The boxes in the order the receivable update lays them out: its discharge date after the room.
    static QList<int> ReceivableOrder();

    // The frame ("frame3") with its boxes, each right of its caption (given in box order), laid out
    // in box order or in the order given (box numbers, 0 txtPatient ... 15 txtDiagnosis).
    explicit PatientHeader(QWidget* parent, const QStringList& captions = Captions(), const QList<int>& order = {});

    // Shows the patient in the boxes, each from the start of its text.
    void setPatient(const PatientContext& patient);

private:
    QLineEdit** box(int i);
};
