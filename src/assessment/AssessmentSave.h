#pragma once
// The posting of an assessment save (cash and clinical): every complete row of the entry grid as
// one line under one new assessment number, the oxygen record of each PSI oxygen row and the stock
// items of the packages entered, all in one transaction with one server time. A save that fails
// leaves nothing behind and uses no number; a save without rows takes no number.
#include "platform/text/Money.h"
#include "receivables/ReceivablePackageItems.h"
#include "shared/doctors/RequestingDoctor.h"
#include "shared/patient/PatientContext.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;
class FlexGrid;

// A complete row of an assessment entry grid (cash or clinical) as the save posts it: the window
// reads each row once, here; the save reads named fields, never a column.
struct AssessmentRow {
    QString dept, itemCode;     // as the row holds them
    QString quantity;           // as typed: the line keeps the quantity as its text
    Money amount;               // the amount the grid shows is the amount posted, to the centavo
    // An oxygen row read in PSI keeps its tank's readings.
    bool readInPSI = false;
    double initialReading = 0, lastReading = 0;
    QString tankNumber;
    QString tankRead;           // the tank as the reading's look-up read it (SaveTankReading)
    QString specimen, remarks;  // a clinical line's

    // A row of cells by ClinicalRow column (the cash grid's columns are the same up to the remarks).
    static AssessmentRow fromCells(const QStringList& cells);
    // Row `row` of an assessment entry grid.
    static AssessmentRow fromGrid(const FlexGrid& grid, int row);
};

struct AssessmentSaveInput {
    // The window's own header, as it stands.
    QString hospNum, idNum, patientName;
    QString userId;                 // the validated user
    QString employeeCode;           // the logged-in user: the package items are posted under this code
    QString doctorId, doctorName;   // the requesting doctor; both may be empty
    QString counterStation;         // the station whose assessment counter is used
    QString numberMask;             // the station's number mask ("" none)
    bool clinical = false;          // a clinical line also carries its remarks and specimen
    QList<AssessmentRow> rows;      // the complete rows in grid order
    PackageItemRows packageItems;   // the rows of the package items grid; a blank row is passed over
};

// A save of the window's patient by the validated user for the requesting doctor chosen in this save
// (none: no doctor), with what the run gives it: the logged-in user's code, the station's counter
// and number mask.
AssessmentSaveInput AssessmentSaveFor(const PatientContext& patient, const QString& userId, const std::optional<RequestingDoctor>& doctor);

struct AssessmentSaveResult {
    QString assessmentNumber; // the number this save took and posted under; "" when nothing was posted
    QDateTime serverDate;     // the time of every line of the save
};

// Posts the save. Errors reach the caller after the rollback, and the number taken inside it goes
// back with it; MissingAssessmentCounter when the station has no counter row.
AssessmentSaveResult SaveAssessmentRows(Connection& c, const AssessmentSaveInput& in);

// The slip summary of a clinical assessment: "FOR " department ": " remarks for each line, joined
// by ", " (an empty summary takes no separator).
QString AppendSlipSummary(const QString& summary, const QString& department, const QString& remarks);
// The summary of the lines (department, remarks) in their order, each line named with its remarks;
// nothing when no line has remarks, so that a slip without any prints no bare department names.
QString ClinicalSlipSummary(const QList<QPair<QString, QString>>& lines);
