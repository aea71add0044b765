#pragma once
#include "shared/CheckedSave.h"

#include <QByteArray>
#include <QString>

class Connection;

// The stored heart diagrams (one picture per admission and request) and what their print needs.
// Errors reach the caller as DbError.
namespace HeartDiagramData {
struct PatientName {
    QString last, first, middle;
};
PatientName LoadPatientName(Connection& c, const QString& hospNum);
// The stored picture's bytes; empty when there is none.
QByteArray LoadDiagram(Connection& c, const QString& idNum, const QString& requestNo);
// What a save of the admission's and request's diagram rests on: the stored row, its revision
// (moved by the database on every write), who saved it when, and the drawing itself (its bytes, so
// that a change is seen without the revision trigger too). A diagram removed since it was read
// counts as unchanged: it is stored anew, replacing nobody's drawing.
SaveBasis DiagramBasis(const QString& idNum, const QString& requestNo);
// The stored diagram as the window reads it, for its saves to check.
BasisValues ReadStoredDiagram(Connection& c, const QString& idNum, const QString& requestNo);
// Writes the picture (BMP bytes) of the admission and request in one transaction, over what was
// `read` (else ChangedElsewhere with nothing written): the row is updated when there is one, else
// added; replaceStored (a reset) deletes the stored row first and adds the new one, in the same
// transaction. Its type, name and size describe the bytes; the date is the server's. Returns the
// diagram as saved.
BasisValues SaveDiagram(Connection& c, const QString& idNum, const QString& requestNo, const QString& userID, const QByteArray& bmp,
                        const BasisValues& read, bool replaceStored = false);
// The stay's first attending doctor (the visit's doctor for an out-patient), as printed.
QString LoadAttendingDoctor(Connection& c, const QString& idNum);
// The department's case number of the admission; "" when none.
QString LoadCathLabNumber(Connection& c, const QString& idNum);
}
