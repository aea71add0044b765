/*
 * Two reprint windows share one base class: each supplies its headings, column widths and search,
 * then prints from the current row of the grid. The key a print needs sits in a zero-width column,
 * 11 for requests and 6 for cases, so the search results, the widths and the print methods must
 * agree on column positions. A blank key ends the print with a notice before a report or dialog
 * opens.
 */
#include "exam_requests/frmRequestReprint.h"

#include "components/login/clsCurrentuser.h"
#include "hospital/procedures/clinical_area/RequestProcessingProcedures.h"
#include "patients/CensusChargingPrint.h"
#include "patients/frmCensusFormat.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"

frmRequestReprint::frmRequestReprint(QWidget* parent)
    : RequestReprintWindow(QStringLiteral("frmRequestReprint"), QStringLiteral("Cathlab Requests - Reprint"),
                           QStringLiteral("LIST OF REQUESTS"), parent)
{
    // Called here because a virtual call made while the base constructor runs would not yet reach
    // this class's overrides.
    SetupGrid();
}

QString frmRequestReprint::formatText() const
{
    return QStringLiteral("<# |<Patient Name |<Hosp. #    |<ID #   |<Request Date  |<Item ID   |<Description   |<Remarks     "
                          "|<Requested By   |<Ref. #");
}

QVector<int> frmRequestReprint::columnWidths() const
{
    // A width of 0 keeps a column out of sight but still readable: column 11 has no heading, yet
    // cmdPrint_Click depends on it.
    return {0, 3000, 1000, 1000, 1300, 1000, 3000, 1000, 1500, 1000, 0, 0};
}

Recordset frmRequestReprint::search(const QString& letter, const QString& key)
{
    return ClinicalAreaDb::CLSearchRequest(SharedConnection(), letter, key, StationParameters().MainRevenueID());
}

void frmRequestReprint::cmdPrint_Click()
{
    if (currentCell(11).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please select request to proceed printing of request form."), vbOKOnly | vbInformation,
               QStringLiteral("Notification"));
        return;
    }
    PrintCathlabRequestForm();
}

void frmRequestReprint::PrintCathlabRequestForm()
{
    try {
        // The parameters go by position: hospital name, address, the user's name in capitals
        // (empty when there is no current user), the request key, then "0".
        ShowReport({.file = QStringLiteral("CathLabRequestForm.RPT"),
                    .params = {Session.HospName, Session.HospAddress,
                               Session.CurrentUser ? Session.CurrentUser->EmployeeName().toUpper() : QString(), currentCell(11),
                               QStringLiteral("0")},
                    .view = ReportView::ModalViewer, .caption = QStringLiteral("Print Request Form")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

frmRequestCensusCharging::frmRequestCensusCharging(QWidget* parent)
    : RequestReprintWindow(QStringLiteral("frmRequestCensusCharging"), QStringLiteral("NHI Census Charging Report - Reprinting"),
                           QStringLiteral("LIST OF CATHLAB CASES"), parent)
{
    SetupGrid();
}

QString frmRequestCensusCharging::formatText() const
{
    return QStringLiteral("<# |<Patient Name |<Hospital No.    |<ID. No   |<Transaction Date  |<Package");
}

QVector<int> frmRequestCensusCharging::columnWidths() const
{
    return {0, 3000, 1500, 1000, 1700, 7000, 0};
}

Recordset frmRequestCensusCharging::search(const QString& letter, const QString& key)
{
    return ClinicalAreaDb::CLSearchCases(SharedConnection(), letter, key);
}

void frmRequestCensusCharging::cmdPrint_Click()
{
    // The grid shows the hospital number before the ID number, while Print takes the ID number
    // first.
    const QString refNum = currentCell(6), idNum = currentCell(3), hospNum = currentCell(2);
    if (refNum.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please select patient case to print."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        return;
    }
    if (!StationParameters().ShowSelectCensusFormat()) {
        CensusChargingPrint::Print(idNum, hospNum, refNum, true);
        return;
    }
    frmCensusFormat* format = frmCensusFormat::instance();
    // The dialog gets the same three numbers that Print takes directly, and needs them before
    // runModal hands control to it.
    format->setIDNo(idNum);
    format->setHospNo(hospNum);
    format->setRefNo(refNum);
    runModal(format);
}
