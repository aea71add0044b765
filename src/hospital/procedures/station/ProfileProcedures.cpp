// Stand-ins of the STATION procedures that keep a patient's allergies and nursing profile.
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

#include <QDateTime>

namespace {

// Arguments: hospital number, five allergy codes, free text.
Recordset saveAllergy(Connection& c, const ProcedureArgs& a)
{
    // the patient's one allergy record, written by its identity (another program's second row of the
    // number is refused, never both replaced by one), or added
    TransactionGuard tx(c);
    UpdateRecordRow(tx, {.table = QStringLiteral("PATIENT_DATA..tbMasterAllergies"), .columns = {QStringLiteral("Hospnum")}, .values = {a.text(0)}},
                    QStringLiteral("AllergyID1 = ?, AllergyID2 = ?, AllergyID3 = ?, AllergyID4 = ?, AllergyID5 = ?, Others = ?"),
                    {a.text(1), a.text(2), a.text(3), a.text(4), a.text(5), a.text(6)},
                    QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, "
                                   "Others, Hospnum) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    tx.commit();
    return {};
}

// Arguments: hospital number, admission number, brief history, nine examination texts, four past,
// three personal and social, four family history codes, date-time text, employee code, family
// history text, other examination text.
Recordset saveProfile(Connection& c, const ProcedureArgs& a)
{
    // the admission's one nursing profile, written by its identity (another program's second row of
    // the pair is refused, never both replaced by one), or added
    static const QStringList columns{QStringLiteral("BriefHistory"), QStringLiteral("PEskin"), QStringLiteral("PEheadneck"),
                                     QStringLiteral("PEthorax"), QStringLiteral("PEabdomen"), QStringLiteral("PEextremeties"),
                                     QStringLiteral("PElympnodes"), QStringLiteral("PEgenitalia"), QStringLiteral("PErectal"),
                                     QStringLiteral("PEneurological"), QStringLiteral("PH1"), QStringLiteral("PH2"), QStringLiteral("PH3"),
                                     QStringLiteral("PH4"), QStringLiteral("PSH1"), QStringLiteral("PSH2"), QStringLiteral("PSH3"),
                                     QStringLiteral("FH1"), QStringLiteral("FH2"), QStringLiteral("FH3"), QStringLiteral("FH4"),
                                     QStringLiteral("TransDate"), QStringLiteral("UserID"), QStringLiteral("Others"), QStringLiteral("PEOthers")};
    QVariantList v;
    for (int i = 2; i < 27; ++i) v << a.text(i);
    v[23 - 2] = QDateTime::fromString(a.text(23).trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    TransactionGuard tx(c);
    UpdateRecordRow(tx, {.table = QStringLiteral("STATION..tbNurseProfile"), .columns = {QStringLiteral("Hospnum"), QStringLiteral("IDNum")},
                         .values = {a.text(0), a.text(1)}},
                    columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?"), v,
                    QStringLiteral("INSERT INTO STATION..tbNurseProfile (%1, Hospnum, IDNum) VALUES (%2?, ?)")
                        .arg(columns.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(columns.size())));
    tx.commit();
    return {};
}

} // namespace

CATHLAB_PROCEDURE("STATION..Nurse_Save_Allergy", saveAllergy);
CATHLAB_PROCEDURE("STATION..Nurse_Save_Profile", saveProfile);
