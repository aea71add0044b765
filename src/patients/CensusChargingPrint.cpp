/*
 * Builds one report job for an admission's package reference number and hands it to the shared
 * report viewer. A standard exception raised while the job is built or shown ends in the common
 * error notice, whereas the separate package description look-up lets its exceptions pass to the
 * caller.
 */
#include "patients/CensusChargingPrint.h"

#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/packages/PackageLookups.h"
#include "shared/reports/modReports.h"

namespace CensusChargingPrint {

QString PackageDescription(const QString& packageID)
{
    return GetPackageName(SharedConnection(), packageID, StationParameters().MainRevenueID());
}

void Print(const QString& idNum, const QString& hospNum, const QString& refNum, bool modalViewer)
{
    try {
        // Parameters go by position, so this order has to match the one the report files declare.
        const QVariantList three{idNum, hospNum, refNum};
        QList<SubreportJob> subreports;
        for (const char* sub : {"AddtionalSupplies.rpt", "AddtionalSupplies.rpt - 02", "AddtionalSupplies.rpt - 01",
                                "NHICensussUBrEPORT.rpt", "AddtionalSupplies.rpt - 01 - 01",
                                "AddtionalSupplies.rpt - 01 - 02", "AddtionalSupplies.rpt - 01 - 03"})
            subreports.append({QString::fromLatin1(sub), three});
        // This subreport takes two parameters, without the hospital number, so it cannot share the
        // list above.
        subreports.append({QStringLiteral("SubReturnedItems.rpt"), {idNum, refNum}});
        ShowReport({.file = QStringLiteral("NHICensusCharging.rpt"), .params = three, .subreports = subreports,
                    .view = modalViewer ? ReportView::ModalViewer : ReportView::Viewer, .caption = QStringLiteral("NHI Census Charging")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

} // namespace CensusChargingPrint
