/*
 * Turns a list row into the program's chosen patient by filling the shared Selection from the
 * master record and the stay or visit. SelectRow is the way in; it calls select and turns a thrown
 * error into a notice and a Failed result. The row's numbers go in first, since the look-up and
 * the account rule read them back from Selection. The patient menus are switched on only when
 * every step has succeeded; the other outcomes leave them as they were.
 */
#include "patients/PatientSelection.h"

#include "components/patient_search/clsPatientSearch.h"
#include "shared/MainWindowLinks.h"
#include "platform/db/Recordset.h"
#include "platform/text/Key.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QLocale>

namespace PatientSelection {

QString SelectionName(const QString& last, const QString& first, const QString& middle)
{
    // The blank stands before the comma, and the one before the middle name stays even when that
    // name is empty: "A", "B" and no middle name give "A ,B ".
    return last.trimmed() + QStringLiteral(" ,") + first.trimmed() + QLatin1Char(' ') + middle.trimmed();
}

QString GeneralDateText(const QVariant& value)
{
    const QDateTime dt = DbValue::toDateTime(value);
    if (!dt.isValid()) return QString();
    // A time of exactly midnight counts as a date without a time. Otherwise 14:07:09 is written
    // 2:07:09 PM, in the C locale so that the user's regional settings do not change the text.
    if (dt.time() == QTime(0, 0)) return QLocale::c().toString(dt.date(), QStringLiteral("M/d/yyyy"));
    return QLocale::c().toString(dt, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

namespace {
void notFound(const QString& text) { MsgBox(text, vbOKOnly | vbInformation, QStringLiteral("Notification")); }

void setAccount(const clsAccount& account)
{
    Selection.SelectedAccountNum = account.AccountNumber.trimmed();
    // Without an account number the hospital number stands in, which makes the two equal and the
    // company PERSONAL. SelectedHospNum must therefore be set before this runs.
    if (Selection.SelectedAccountNum.isEmpty()) Selection.SelectedAccountNum = Selection.SelectedHospNum.trimmed();
    Selection.SelectedCompany = !SameKey(Selection.SelectedAccountNum, Selection.SelectedHospNum) ? account.Company
                                                                                 : QStringLiteral("PERSONAL");
}

Result select(const QString& hospNum, const QString& idNum, int gridRow, Kind kind, bool reportMissingMaster,
              bool requireHospitalNumber)
{
    // Nothing of the patient selected before (stay, doctor, package) stays with the new one.
    Selection.reset();
    Selection.SelectedHospNum = hospNum;
    Selection.SelectedIDNum = idNum;
    Selection.SelectedGridRow = gridRow;
    Selection.SelectedListRow = gridRow;
    if (requireHospitalNumber && hospNum.trimmed().isEmpty()) {
        notFound(QStringLiteral("No record found."));
        return Result::NoHospitalNumber;
    }
    // This failure shows no message; the caller learns of it only from the result.
    if (!Session.PatientSearch) return Result::Failed;
    // The master record and the stay or visit come in one reading; a missing master record that
    // stops the selection leaves the component's stay or visit as it was.
    const bool inPatient = kind == Kind::InPatient;
    const QString hosp = Selection.SelectedHospNum.trimmed();
    const clsPatientSearch::Validated found =
        inPatient ? Session.PatientSearch->ValidatePatientAndAdmission(hosp, Selection.SelectedIDNum, !reportMissingMaster)
                  : Session.PatientSearch->ValidatePatientAndVisit(hosp, Selection.SelectedIDNum, !reportMissingMaster);
    // When a missing master record is not to be reported, the selection goes on with the name and
    // address as the reset left them.
    if (found.patient) {
        clsPatientMaster* m = Session.PatientSearch->PatientMaster();
        Selection.SelectedPatientName = SelectionName(m->LastName, m->FirstName, m->MiddleName);
        Selection.SelectedPatientAddress = m->Address.CompleteAddress;
    } else if (reportMissingMaster) {
        notFound(QStringLiteral("No Records Found!"));
        return Result::NoMasterRecord;
    }
    if (inPatient) {
        if (!found.admission) {
            notFound(QStringLiteral("No Records Found!"));
            // The name and address may already be filled in at this point, so a caller must go by
            // the result and not by whether Selection holds a name.
            return Result::NoStay;
        }
        clsAdmission* a = Session.PatientSearch->Admission();
        Selection.SelectedPatientType = QStringLiteral("I");
        Selection.SelectedRoomClass = a->Room.RoomClassID;
        Selection.SelectedRoom = a->Room.RoomID;
        Selection.SelectedRoomRate = QString::number(a->Room.RoomRate);
        Selection.SelectedAdmissionDate = GeneralDateText(a->AdmissionDate);
        Selection.SelectedDischargeDate = GeneralDateText(a->DischargeDate);
        setAccount(a->Account);
    } else {
        clsOutPatient* v = Session.PatientSearch->PatientClass()->clsOutPatient();
        if (!found.admission) {
            notFound(QStringLiteral("No Records Found!"));
            return Result::NoStay;
        }
        Selection.SelectedPatientType = QStringLiteral("O");
        // A visit has no room of its own here: class and room are fixed texts and the rate is
        // emptied.
        Selection.SelectedRoomClass = QStringLiteral("A");
        Selection.SelectedAdmissionDate = GeneralDateText(v->AdmissionDate);
        Selection.SelectedDischargeDate = GeneralDateText(v->DischargeDate);
        Selection.SelectedRoom = QStringLiteral("OPD");
        Selection.SelectedRoomRate.clear();
        setAccount(v->Account);
    }
    MainWindowLinks::EnablePatientMenus(true);
    return Result::Selected;
}
}

Result SelectRow(const QString& hospNum, const QString& idNum, int gridRow, Kind kind, bool reportMissingMaster,
                 bool requireHospitalNumber)
{
    try {
        return select(hospNum, idNum, gridRow, kind, reportMissingMaster, requireHospitalNumber);
    } catch (const std::exception& e) {
        // A failed look-up leaves no half-made selection behind.
        SelectionState row;
        // Only the four values that identify the row are carried into a fresh state, which then
        // replaces Selection; a name or room read before the error is dropped, while the list
        // still knows its row.
        row.SelectedHospNum = Selection.SelectedHospNum;
        row.SelectedIDNum = Selection.SelectedIDNum;
        row.SelectedGridRow = Selection.SelectedGridRow;
        row.SelectedListRow = Selection.SelectedListRow;
        Selection = row;
        ShowErrorNotice(e);
        return Result::Failed;
    }
}

} // namespace PatientSelection
