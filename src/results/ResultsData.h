#pragma once
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

class Connection;
struct RadioResultPrint;

// The database work of the results tab, as plain functions over the connection.
namespace ResultsData {

enum class InterpretationSource { Xray, Ultrasound, CT, MRI, WomenCentre };

// The interpretation stored for a result (number trimmed): found false when the section has no row
// for it; a null interpretation is "". The ultrasound look-up keeps results whose exam is missing
// from the catalogue.
struct Interpretation {
    bool found = false;
    QString text;
};
Interpretation LookUpInterpretation(Connection& c, InterpretationSource source, const QString& number);

// The rows a result print reads: x-ray 1, CT 2, ultrasound 3 through the radiology result procedure;
// MRI and the centre for women through their own.
Recordset RadiologyResult(Connection& c, int section, const QString& number);
Recordset MRIResult(Connection& c, const QString& number);
Recordset WomenCentreResult(Connection& c, const QString& number);

// Replaces the user's staged print rows of the admission with this print's row, in one transaction.
void StageRadiologyPrint(Connection& c, const QString& userID, const QString& admission, const RadioResultPrint& print);
// The MRI or centre-for-women staging routine with its print, in one transaction.
void StageMRIOrWomenCentrePrint(Connection& c, bool womenCentre, const RadioResultPrint& print);

// The examinations of a heart-station package: (form type, request number), both trimmed.
QList<QPair<QString, QString>> HeartPackageExams(Connection& c, const QString& idNum, const QString& requestNum);

// One report of a heart-station form: its file (in the report folder), its viewer caption and which parameters it takes.
struct HeartReport {
    enum class Params { RequestNumber, Echo, Hemodynamic };
    QString file;
    QString caption;
    Params params = Params::RequestNumber;
};
// The reports of a form type in print order; none for "N", "T", an unknown or an empty type.
QList<HeartReport> HeartFormReports(const QString& formType);

// The ECG and pulmonary report procedures of the heart station, with their values in order.
Recordset HeartSearchResult(Connection& c, const QString& code, const QString& requestNum);
// Each report is sent once: one the heart station holds already with the same values (a second
// double-click of the row) is not sent again. True when it was sent.
bool SendEcgReport(Connection& c, const QString& requestNum, const QStringList& values21);
bool SendPulmonaryReport(Connection& c, const QString& requestNum, const QStringList& values12);

}
