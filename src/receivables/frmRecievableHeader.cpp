// The receivable update's patient header, its department list and the list of posted charges.
#include "receivables/frmRecievable.h"

#include "charging/ChargePostedList.h"
#include "components/patient_search/clsPatientSearch.h"
#include "hospital/procedures/station/SharedLookupProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/ui/ListGrid.h"
#include "shared/EntryWindowParts.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/PatientHeader.h"
#include "shared/patient/PatientContext.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

void frmRecievable::LoadReceivablePatientHeader()
{
    if (!Patient) {
        clearHeader();
        return;
    }
    ReceivablePatient& patient = *Patient;
    // The shared patient search follows the receivable patient while the header shows it.
    if (clsPatientSearch* search = Session.PatientSearch) {
        if (!IsOutPatientNumber(patient.idNum.trimmed())) search->ValidateAdmission(patient.idNum);
        else search->PatientClass()->clsOutPatient()->OpenOutPatient(patient.idNum, patient.hospNum);
    }
    const PatientContext header = ReceivableHeader(SharedConnection(), patient);
    frame3->setPatient(header);
    patient.room = header.Room; // where the late charges are posted from
    // what the charge slip prints, of the stay or visit the header shows
    if (!header.IDNum.isEmpty()) {
        patient.membership = header.Membership;
        patient.admType = header.AdmType;
    }
}

void frmRecievable::LoadChargingCodes()
{
    // Loaded once for the life of the window: the list never holds a code twice.
    lvwDepartments->clear();
    const Recordset rs = StationDb::sp_CL_ChargingCodes(SharedConnection(), std::nullopt);
    for (int r = 0; r < rs.recordCount(); ++r) {
        auto* item = new QTreeWidgetItem(lvwDepartments);
        // the code and its name, as the procedure returns them
        item->setText(0, DbValue::text(rs.valueAt(r, 0)));
        item->setText(1, DbValue::text(rs.valueAt(r, 1)));
    }
}

void frmRecievable::Get_Charges()
{
    const Recordset lines = LoadPostedCharges(SharedConnection(), txtID->text());
    const bool any = FillPostedChargesGrid(*MSHFlexList, lines, Session.HospitalInfo.IsShowAmount);
    MSHFlexList->setEnabled(any);
    // the list read anew stands on its first row, which nobody chose: Reprint and Revoke wait for a
    // line to be chosen again (after a revocation Revoke kept the focus and took the first line)
    AwaitLineChoice(MSHFlexList, {cmdOption[0], cmdOption[1]});
    txtMessage->setVisible(!any);
}

void frmRecievable::reloadPostedList(bool headerRead)
{
    ReadPatientList(
        txtMessage, QStringLiteral("No Charges Entered"),
        [this, headerRead] {
            if (!headerRead) throw DbError(QStringLiteral("The patient's header could not be read.")); // told already
            Get_Charges();
            return MSHFlexList->isEnabled();
        },
        [this] {
            FillPostedChargesGrid(*MSHFlexList, Recordset(), Session.HospitalInfo.IsShowAmount);
            MSHFlexList->setEnabled(false);
            AwaitLineChoice(MSHFlexList, {cmdOption[0], cmdOption[1]});
        },
        headerRead);
}

void frmRecievable::MSHFlexList_Click()
{
    cmdOption[0]->setEnabled(Session.HospitalInfo.IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->setVisible(true);
}
