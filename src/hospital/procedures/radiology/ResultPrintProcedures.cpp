// Stand-ins of the RADIOLOGY procedures that stage a result for its print: one row of
// RADIOLOGY..tbRadioResult per print, keyed by the user and the admission that printed it.
#include "hospital/procedures/radiology/ResultPrintProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/text/Rtf.h"

namespace {

const char* const kInsert =
    "INSERT INTO RADIOLOGY..tbRadioResult (PatientName, HospNum, AttendingDoctor, ExamName, CivilStatus, Age, Sex, AdmNum, "
    "ResultNum, Room, TransDate, Interpretation, ResultDoctor, PatientAddress, TelNum, ResultNum2, ControlNum, UserID, "
    "Radiologist2, Remarks, Extra, RadCode, Radiologist3, Radiologist4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?)";

// The row's values in kInsert's order: the admission trimmed (the print's rows are keyed by it), the
// interpretation as text (the report prints text; a result kept as RTF gives its text).
QVariantList rowOf(const RadioResultPrint& p)
{
    return {p.patientName, p.hospNum, p.attendingDoctor, p.examName, p.civilStatus, p.age, p.sex, p.admNum.trimmed(),
            p.resultNum, p.room, p.transDate, StoredTextToPlain(p.interpretation), p.resultDoctor, p.patientAddress, p.telNum,
            p.resultNum2, p.controlNum, p.userID, p.radiologist2, p.remarks, p.extra, p.radCode, p.radiologist3, p.radiologist4};
}

Recordset radioResultPrint(Connection& c, const RadioResultPrint& p)
{
    c.execute(QString::fromLatin1(kInsert), rowOf(p));
    return Recordset();
}

Recordset mriOrWcResultPrint(Connection& c, const RadioResultPrint& p)
{
    c.execute(QStringLiteral("DELETE FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = ?"), {p.userID, p.admNum.trimmed()});
    RadioResultPrint row = p;
    row.radiologist2 = row.extra = row.radiologist3 = row.radiologist4 = QString();
    c.execute(QString::fromLatin1(kInsert), rowOf(row));
    return Recordset();
}

// By name the texts come by position: the twenty-four of the print in kInsert's order; the MRI and
// centre-for-women prints' twenty end with the user, the radiology code and the remarks.
RadioResultPrint byPosition(const ProcedureArgs& a, bool mriOrWc)
{
    RadioResultPrint p{.patientName = a.text(0), .hospNum = a.text(1), .attendingDoctor = a.text(2), .examName = a.text(3),
                       .civilStatus = a.text(4), .age = a.text(5), .sex = a.text(6), .admNum = a.text(7), .resultNum = a.text(8),
                       .room = a.text(9), .transDate = a.text(10), .interpretation = a.text(11), .resultDoctor = a.text(12),
                       .patientAddress = a.text(13), .telNum = a.text(14), .resultNum2 = a.text(15), .controlNum = a.text(16),
                       .userID = a.text(17)};
    if (mriOrWc) {
        p.radCode = a.text(18);
        p.remarks = a.text(19);
    } else {
        p.radiologist2 = a.text(18);
        p.remarks = a.text(19);
        p.extra = a.text(20);
        p.radCode = a.text(21);
        p.radiologist3 = a.text(22);
        p.radiologist4 = a.text(23);
    }
    return p;
}

} // namespace

const Routine<const RadioResultPrint&> RadiologyDb::SPRADIO_ResultPrint{&radioResultPrint};
const Routine<const RadioResultPrint&> RadiologyDb::spMRI_ResultPrint{&mriOrWcResultPrint};
const Routine<const RadioResultPrint&> RadiologyDb::spWC_ResultPrint{&mriOrWcResultPrint};

CATHLAB_PROCEDURE("RADIOLOGY..SPRADIO_ResultPrint",
                  [](Connection& c, const ProcedureArgs& a) { return RadiologyDb::SPRADIO_ResultPrint.run(c, byPosition(a, false)); });
CATHLAB_PROCEDURE("RADIOLOGY..spMRI_ResultPrint",
                  [](Connection& c, const ProcedureArgs& a) { return RadiologyDb::spMRI_ResultPrint.run(c, byPosition(a, true)); });
CATHLAB_PROCEDURE("RADIOLOGY..spWC_ResultPrint",
                  [](Connection& c, const ProcedureArgs& a) { return RadiologyDb::spWC_ResultPrint.run(c, byPosition(a, true)); });
