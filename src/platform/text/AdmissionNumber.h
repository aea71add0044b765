#pragma once
#include "platform/text/Key.h"

#include <QString>
#include <QStringView>

// An admission number is a key (platform/text/Key.h): blanks around it and letter case
// aside. Its last character, so read, is "B" for an out-patient visit; any other number is an
// in-patient admission. No other place tests the letter.
inline bool IsOutPatientNumber(const QString& idNum)
{
    return QStringView(idNum).trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

// Two texts name the same admission (the key rule); an empty number names none.
inline bool SameAdmissionNumber(const QString& a, const QString& b) { return SameKey(a, b); }

// The patient type the admission number stands for: "O" for an out-patient visit, else "I".
inline QString PatientTypeOfNumber(const QString& idNum)
{
    return IsOutPatientNumber(idNum) ? QStringLiteral("O") : QStringLiteral("I");
}
