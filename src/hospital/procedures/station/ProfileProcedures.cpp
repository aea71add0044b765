// Stand-ins of the STATION procedures that keep a patient's allergies and nursing profile.
#include "hospital/procedures/station/ProfileProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

#include <QDateTime>

namespace {

Recordset saveAllergy(Connection& c, const QString& hospNum, const QStringList& allergies, const QString& others)
{
    if (allergies.size() != 5) throw DbError(QStringLiteral("Nurse_Save_Allergy takes five allergy codes, not %1.").arg(allergies.size()));
    // the patient's one allergy record, written by its identity (another program's second row of the
    // number is refused, never both replaced by one), or added
    TransactionGuard tx(c);
    UpdateRecordRow(tx, {.table = QStringLiteral("PATIENT_DATA..tbMasterAllergies"), .columns = {QStringLiteral("Hospnum")}, .values = {hospNum}},
                    {.names = {QStringLiteral("AllergyID1"), QStringLiteral("AllergyID2"), QStringLiteral("AllergyID3"),
                               QStringLiteral("AllergyID4"), QStringLiteral("AllergyID5"), QStringLiteral("Others")},
                     .values = {allergies[0], allergies[1], allergies[2], allergies[3], allergies[4], others}},
                    MissingRow::Added);
    tx.commit();
    return {};
}

Recordset saveProfile(Connection& c, const NursingProfile& p)
{
    if (p.examination.size() != 9 || p.past.size() != 4 || p.personalSocial.size() != 3 || p.family.size() != 4)
        throw DbError(QStringLiteral("Nurse_Save_Profile takes nine examination texts and four, three and four history codes."));
    // the admission's one nursing profile, written by its identity (another program's second row of
    // the pair is refused, never both replaced by one), or added
    static const QStringList columns{QStringLiteral("BriefHistory"), QStringLiteral("PEskin"), QStringLiteral("PEheadneck"),
                                     QStringLiteral("PEthorax"), QStringLiteral("PEabdomen"), QStringLiteral("PEextremeties"),
                                     QStringLiteral("PElympnodes"), QStringLiteral("PEgenitalia"), QStringLiteral("PErectal"),
                                     QStringLiteral("PEneurological"), QStringLiteral("PH1"), QStringLiteral("PH2"), QStringLiteral("PH3"),
                                     QStringLiteral("PH4"), QStringLiteral("PSH1"), QStringLiteral("PSH2"), QStringLiteral("PSH3"),
                                     QStringLiteral("FH1"), QStringLiteral("FH2"), QStringLiteral("FH3"), QStringLiteral("FH4"),
                                     QStringLiteral("TransDate"), QStringLiteral("UserID"), QStringLiteral("Others"), QStringLiteral("PEOthers")};
    QVariantList v{p.briefHistory};
    for (const QStringList* texts : {&p.examination, &p.past, &p.personalSocial, &p.family})
        for (const QString& t : *texts) v << t;
    v << p.when << p.employeeCode << p.familyOthers << p.examinationOthers;
    TransactionGuard tx(c);
    UpdateRecordRow(tx, {.table = QStringLiteral("STATION..tbNurseProfile"), .columns = {QStringLiteral("Hospnum"), QStringLiteral("IDNum")},
                         .values = {p.hospNum, p.idNum}},
                    {.names = columns, .values = v}, MissingRow::Added);
    tx.commit();
    return {};
}

} // namespace

const Routine<const QString&, const QStringList&, const QString&> StationDb::Nurse_Save_Allergy{&saveAllergy};
const Routine<const NursingProfile&> StationDb::Nurse_Save_Profile{&saveProfile};

// Arguments: hospital number, five allergy codes, free text.
CATHLAB_PROCEDURE("STATION..Nurse_Save_Allergy", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::Nurse_Save_Allergy.run(c, a.text(0), a.texts(1, 5), a.text(6));
});
// Arguments: hospital number, admission number, brief history, nine examination texts, four past,
// three personal and social, four family history codes, date-time text, employee code, family
// history text, other examination text.
CATHLAB_PROCEDURE("STATION..Nurse_Save_Profile", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::Nurse_Save_Profile.run(
        c, {.hospNum = a.text(0), .idNum = a.text(1), .briefHistory = a.text(2), .examination = a.texts(3, 11), .past = a.texts(12, 15),
            .personalSocial = a.texts(16, 18), .family = a.texts(19, 22),
            .when = a.dateTime(23), .employeeCode = a.text(24),
            .familyOthers = a.text(25), .examinationOthers = a.text(26)});
});
