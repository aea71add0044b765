// The nurse reports of the request status page: the report catalogue's rows open their reports.
#include "workspace/frmFinal.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/UserRights.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/frmReport.h"
#include "shared/reports/modReports.h"
#include "workspace/WorkspaceData.h"

#include <QLineEdit>
#include <QLabel>

namespace {

// The parameters are passed by position, so each caller must list them in the order its report
// file expects. groupTree and the caption go to the viewer unchanged.
void openNurseReport(const char* file, const QVariantList& params, const QString& caption, bool groupTree)
{
    ShowReport({.file = QString::fromLatin1(file), .params = params, .view = ReportView::Viewer, .caption = caption, .groupTree = groupTree});
}

// The census and the discharges of the day first have their data prepared on the server, for the
// server date as last read.
void openCensusReport()
{
    // If the preparation throws, the report is not opened and the exception reaches the catch of
    // the click handler.
    WorkspaceData::PrepareCensusByStation(SharedConnection(), Session.ServerDate.date(),
                                          Session.CurrentStationID.toString().trimmed());
    // The preparation takes the date as a date, the report as text: 9 March 2024 is passed as
    // 03/09/2024. Capital MM is the month; mm would give minutes.
    openNurseReport("CensusByStation_QZV.rpt", {Session.ServerDate.toString(QStringLiteral("MM/dd/yyyy"))},
                    QStringLiteral("Census Report by Station"), false);
}

void openDischargeReport()
{
    // The station comes before the date here, the reverse of PrepareCensusByStation.
    WorkspaceData::PrepareDischargeList(SharedConnection(), Session.CurrentStationID.toString().trimmed(),
                                        Session.ServerDate.date());
    // The station code and the date go to the preparation alone; the report itself receives just
    // the station name, hospital name and address.
    openNurseReport("NurseDischargeReport.rpt",
                    {Session.CurrentStationName.toString().trimmed(), Session.HospName.trimmed(), Session.HospAddress.trimmed()},
                    QStringLiteral("Discharged List"), false);
}

// Shared by row type 6 and label 6, so a change here reaches both.
void openProcessedRequests(const QString& id)
{
    openNurseReport("List_Of_Proccess_Request_New.rpt", {id, Session.CurrentStationID.toString()},
                    QStringLiteral("List of Processed Request"), false);
}

} // namespace

// The report is chosen by the type text in column 1, not by the row's position, so the catalogue
// can be reordered freely. A type without a branch opens nothing.
void frmFinal::mshflexReports_DblClick()
{
    if (!mshflexReports->isEnabled()) return;
    const int row = mshflexReports->currentRow();
    // Row 0 and a negative current row open nothing; catalogue entries start at row 1.
    if (row < 1) return;
    const QString type = mshflexReports->TextMatrix(row, 1).trimmed();
    const QString station = Session.CurrentStationID.toString();
    const QString stationName = Session.CurrentStationName.toString().trimmed();
    const QString id = Patient.IDNum;
    try {
        if (type == QLatin1String("0")) {
            openNurseReport("Diet_List.Rpt", {Patient.HospNum.trimmed(), Session.HospAddress.trimmed(), station, stationName + QStringLiteral(" - Diet List")},
                 QStringLiteral("Diet List"), false);
        } else if (type == QLatin1String("1")) {
            openCensusReport();
        } else if (type == QLatin1String("2")) {
            openDischargeReport();
        } else if (type == QLatin1String("3")) {
            const std::optional<DateRange> dates = frmReport::Ask(QStringLiteral("ENTER Report Date"));
            // An empty result means no dates were given, so the method ends without opening a
            // report.
            if (!dates) return;
            // The one report in this method opened with the group tree shown.
            openNurseReport("List_Of_Proccess_Request_AllPatient.rpt", {station, dates->fromText(), dates->toText(), Session.CurrentStationName.toString()},
                 QStringLiteral("List of Request and Orders"), true);
        } else if (type == QLatin1String("4")) {
            openNurseReport("Posted Medicines.RPT", {id, Session.HospitalInfo.IsShowAmount}, QString(), false);
        } else if (type == QLatin1String("5")) {
            openNurseReport("Posted Supplies.RPT", {id, Session.HospitalInfo.IsShowAmount}, QString(), false);
        } else if (type == QLatin1String("6")) {
            openProcessedRequests(id);
        } else if (type == QLatin1String("7")) {
            openNurseReport("PatientDischargeNoticeStatus.RPT", {station}, QStringLiteral("Patient Discharge Notice Status"), false);
        } else if (type == QLatin1String("8") || type == QLatin1String("9")) {
            // Both income reports share this branch, and detailed picks the right, the message,
            // the file and the caption together: type 9 checks right 21 and opens the summary.
            const bool detailed = type == QLatin1String("8");
            // The right is checked before the dates are asked for, so a user without it gets the
            // message and no date prompt.
            if (!HasUserRight(SharedConnection(), detailed ? QStringLiteral("18") : QStringLiteral("21"))) {
                MsgBox(detailed ? QStringLiteral("Sorry, you don't have access right to view Detailed Income Report!")
                                : QStringLiteral("Sorry you don't have access right to view Summary Income Report!"),
                       vbInformation, QStringLiteral("Message"));
                return;
            }
            const std::optional<DateRange> dates = frmReport::Ask(QStringLiteral("Enter Report Date for Income Report"));
            if (!dates) return;
            // Both files are given the same four parameters in the same order, so they must keep
            // matching parameter lists.
            openNurseReport(detailed ? "Nurse_Station_Income_Detailed.RPT" : "Nurse_Station_Income_Summary.RPT",
                 {Session.HospitalInfo.IsShowAmount, dates->fromText(), dates->toText(), station},
                 detailed ? QStringLiteral("Income Report (Detailed)") : QStringLiteral("Income Report (Summary)"), false);
        }
    } catch (const std::exception& e) {
        // One catch serves the right check, the preparation and the opening, because an exception
        // must not escape into Qt's event loop.
        ShowErrorNotice(e);
    }
}

// The index follows the numbering of row types 0 to 6, but entry 3 differs: here it lists the
// requests of the current patient without asking for dates. Census, discharge and processed
// requests use the same helpers as the grid; the other entries are written out separately and must
// be changed in both places.
void frmFinal::lblReports_Click(int index)
{
    const QString id = Patient.IDNum;
    try {
        switch (index) {
        case 0:
            openNurseReport("Diet_List.Rpt",
                            {Session.CurrentStationID.toString(), Session.HospName.trimmed(), Session.HospAddress.trimmed(),
                             Session.CurrentStationName.toString().trimmed() + QStringLiteral(" - Diet List")},
                            QStringLiteral("Diet List"), false);
            break;
        case 1: openCensusReport(); break;
        case 2: openDischargeReport(); break;
        case 3: openNurseReport("List_of_RequestOrders.Rpt", {id}, QString(), true); break;
        case 4: openNurseReport("Posted Medicines.RPT", {id}, QString(), false); break;
        case 5: openNurseReport("Posted Supplies.RPT", {id}, QString(), false); break;
        case 6: openProcessedRequests(id); break;
        // An index outside 0 to 6 is ignored.
        default: break;
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Expects seven labels, matching cases 0 to 6 of lblReports_Click. An index that fits none of them
// turns all seven blue.
void frmFinal::lblReports_MouseMove(int index)
{
    // The label under the pointer turns yellow, the others blue; leaving resets nothing.
    for (int i = 0; i < 7; ++i) {
        // The label's own palette is copied and one role changed, so its other colours survive.
        // WindowText is the role a QLabel draws its text with.
        QPalette p = lblReports[i]->palette();
        p.setColor(QPalette::WindowText, i == index ? QColor(0xFF, 0xFF, 0x00) : QColor(0x00, 0x00, 0xC0));
        lblReports[i]->setPalette(p);
    }
}
