#pragma once
#include "assessment/AssessmentSave.h"

// A cash assessment of one line (HS001, one at 450) for the admission, posted by the head nurse
// under the station's counter.
inline AssessmentSaveInput OneLineAssessment(const QString& hospNum, const QString& idNum)
{
    AssessmentSaveInput in;
    in.hospNum = hospNum;
    in.idNum = idNum;
    in.userId = in.employeeCode = QStringLiteral("CL001");
    in.counterStation = QStringLiteral("CL");
    QStringList row;
    for (int c = 0; c < 20; ++c) row << QString();
    row[1] = QStringLiteral("HS");
    row[2] = QStringLiteral("HS001");
    row[4] = QStringLiteral("1");
    row[5] = row[6] = QStringLiteral("450");
    in.rows = {AssessmentRow::fromCells(row)};
    return in;
}
