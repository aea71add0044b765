/*
 * Reads a patient's allergies, nursing profile and stay history, and saves them together under a
 * check that nothing changed since they were read. The values from ProfileAsRead go back into
 * SaveProfileChecked, which holds the rows through HoldProfile, compares them by ProfileBasis, and
 * then writes through SaveProfile and UpdateHistory. A table added to the writes therefore belongs
 * in the basis and in the held rows as well. For out-patient numbers the history tables are left
 * out of reading, checking, holding and writing alike.
 */
#include "workspace/ProfileData.h"

#include "hospital/RowLocks.h"
#include "hospital/procedures/station/ProfileProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/text/AdmissionNumber.h"

namespace ProfileData {

Allergies ReadAllergies(Connection& c, const QString& hospNum)
{
    Allergies a;
    // Filled before the query so that indexes 0 to 4 exist even for a patient without a row.
    for (int i = 0; i < 5; ++i) a.codes << QString();
    Recordset rs = c.query(QStringLiteral("SELECT AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others "
                                          "FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?"),
                           {hospNum});
    if (!rs.isEmpty()) {
        for (int i = 0; i < 5; ++i) a.codes[i] = rs.text(QStringLiteral("AllergyID%1").arg(i + 1));
        a.others = rs.text(QStringLiteral("Others"));
    }
    return a;
}

NurseProfile ReadNurseProfile(Connection& c, const QString& hospNum, const QString& idNum)
{
    NurseProfile p;
    Recordset r = c.query(QStringLiteral("SELECT * FROM STATION..tbNurseProfile WHERE Hospnum = ? AND IDNum = ?"), {hospNum, idNum});
    // Without a row the history lists stay empty, not padded with blanks, so a caller has to look
    // at found before indexing them.
    if (r.isEmpty()) return p;
    p.found = true;
    for (int i = 1; i <= 4; ++i) p.ph << r.text(QStringLiteral("PH%1").arg(i));
    for (int i = 1; i <= 4; ++i) p.fh << r.text(QStringLiteral("FH%1").arg(i));
    for (int i = 1; i <= 3; ++i) p.psh << r.text(QStringLiteral("PSH%1").arg(i));
    p.briefHistory = r.text(QStringLiteral("BriefHistory"));
    const char* pe[] = {"PEskin", "PEheadneck", "PEthorax", "PEabdomen", "PEextremeties", "PElympnodes", "PEgenitalia",
                        "PErectal", "PEneurological"};
    // The position of a column name in the list above is its index in pe, and SaveProfile hands
    // the array on in that same index order; reordering one side alone would mix up the findings.
    for (int i = 0; i < 9; ++i) p.pe[i] = r.text(QString::fromLatin1(pe[i]));
    p.peOthers = r.text(QStringLiteral("PEOthers"));
    p.fhOthers = r.text(QStringLiteral("Others"));
    return p;
}

HistoryTexts ReadHistoryTexts(Connection& c, const QString& idNum)
{
    HistoryTexts h;
    const QString id = idNum.trimmed();
    if (IsOutPatientNumber(id)) return h;
    // The outer join starts from the history row: a stay with that row but no examination row is
    // found with two empty texts, while an examination row alone counts as not found.
    Recordset rs = c.query(QStringLiteral("SELECT COALESCE(X.BriefHistory, '') AS BriefHistory, COALESCE(X.PhysicalExamination, '') "
                                          "AS PhysicalExamination FROM PATIENT_DATA..tbPatientHistory H LEFT OUTER JOIN "
                                          "PATIENT_DATA..tbPatientHistoryExam X ON X.IDNum = H.IDNum WHERE H.IDNum = ?"),
                           {id});
    if (rs.isEmpty()) return h;
    h.found = true;
    h.briefHistory = rs.text(QStringLiteral("BriefHistory"));
    h.physicalExamination = rs.text(QStringLiteral("PhysicalExamination"));
    return h;
}

SaveBasis ProfileBasis(const QString& hospNum, const QString& idNum)
{
    // The nursing profile is read with all its columns, so the basis also covers those the page
    // does not show. The number of queries depends on the kind of admission number: two for an
    // out-patient visit, four for an in-patient stay.
    SaveBasis basis{
        {.select = QStringLiteral("SELECT AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others "
                                 "FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?"),
         .params = {hospNum}},
        {.select = QStringLiteral("SELECT * FROM STATION..tbNurseProfile WHERE Hospnum = ? AND IDNum = ?"),
         .params = {hospNum, idNum},
         .lastChange = LastChangeFrom(QStringLiteral("SELECT UserID, TransDate FROM STATION..tbNurseProfile WHERE Hospnum = ? AND IDNum = ?"),
                                      {hospNum, idNum}, QStringLiteral("UserID"), QStringLiteral("TransDate"))}};
    // The stay's examination row, which the page shows over the nursing profile's texts and the
    // save replaces.
    if (!IsOutPatientNumber(idNum)) {
        basis.append({.select = QStringLiteral("SELECT AdmittingDiagnosis, ChiefComplaint FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
                      .params = {idNum}});
        basis.append({.select = QStringLiteral("SELECT BriefHistory, PhysicalExamination FROM PATIENT_DATA..tbPatientHistoryExam WHERE IDNum = ?"),
                      .params = {idNum}});
    }
    return basis;
}

void HoldProfile(Connection& c, const QString& hospNum, const QString& idNum)
{
    // The person's row comes first and the others follow in a fixed order, so two saves for the
    // same patient queue here instead of each holding rows the other waits for.
    HoldPerson(c, hospNum);
    holdRows(c, QStringLiteral("PATIENT_DATA..tbMasterAllergies"), {QStringLiteral("Hospnum")}, {hospNum});
    holdRows(c, QStringLiteral("STATION..tbNurseProfile"), {QStringLiteral("Hospnum"), QStringLiteral("IDNum")}, {hospNum, idNum});
    if (IsOutPatientNumber(idNum)) return;
    holdRows(c, QStringLiteral("PATIENT_DATA..tbPatientHistory"), {QStringLiteral("IDNum")}, {idNum});
    holdRows(c, QStringLiteral("PATIENT_DATA..tbPatientHistoryExam"), {QStringLiteral("IDNum")}, {idNum});
}

BasisValues ProfileAsRead(Connection& c, const QString& hospNum, const QString& idNum)
{
    return ReadBasis(c, ProfileBasis(hospNum, idNum));
}

BasisValues SaveProfileChecked(Connection& c, const SaveArgs& a, const BasisValues& read)
{
    // The basis is built from the numbers in the arguments, so the values passed in must have been
    // read for the same patient and admission. The history is written in the same transaction as
    // the profile, so an error there undoes the allergy and profile writes too.
    return SaveChecked(c, ProfileBasis(a.hospNum, a.idNum), read, [&] { HoldProfile(c, a.hospNum, a.idNum); }, [&](const CheckedWrite& w) {
        SaveProfile(w, a);
        UpdateHistory(w, a);
        // told so if its answer is lost and it was kept
        w.connection().nameSave(QStringLiteral("patient profile of admission %1 saved").arg(a.idNum.trimmed()));
    });
}

void SaveProfile(const CheckedWrite& w, const SaveArgs& a)
{
    Connection& c = w.connection();
    // Entries after the fifth are dropped here without an error; Slots, in contrast, throws when
    // there are too many.
    StationDb::Nurse_Save_Allergy(c, a.hospNum, a.allergies.mid(0, 5), a.allergyOthers);
    StationDb::Nurse_Save_Profile(c, {.hospNum = a.hospNum, .idNum = a.idNum, .briefHistory = a.briefHistory,
                                      .examination = QStringList(std::begin(a.pe), std::end(a.pe)), .past = a.ph, .personalSocial = a.psh,
                                      .family = a.fh, .when = a.serverTime, .employeeCode = a.employeeCode, .familyOthers = a.fhOthers,
                                      .examinationOthers = a.peOthers});
}

void UpdateHistory(const CheckedWrite& w, const SaveArgs& a)
{
    // The examination row is reached only once the history row was found and updated, so a stay
    // without a history row gets neither. Its PhysicalExamination column takes the peOthers text,
    // and both its texts are trimmed here, while SaveProfile passes the same two on as typed.
    if (IsOutPatientNumber(a.idNum)) return;
    // Only a stay that has its history row is updated (its one row, by its identity); none is made here.
    if (!UpdateRecordRow(w, {.table = QStringLiteral("PATIENT_DATA..tbPatientHistory"), .values = {a.idNum}},
                         {.names = {QStringLiteral("AdmittingDiagnosis"), QStringLiteral("ChiefComplaint")},
                          .values = {a.admDiagnosis.trimmed(), a.chiefComplaint.trimmed()}}))
        return;
    // the stay's one history examination, by its identity (another program's second row is refused), or added
    UpdateRecordRow(w, {.table = QStringLiteral("PATIENT_DATA..tbPatientHistoryExam"), .values = {a.idNum}},
                    {.names = {QStringLiteral("BriefHistory"), QStringLiteral("PhysicalExamination")},
                     .values = {a.briefHistory.trimmed(), a.peOthers.trimmed()}},
                    MissingRow::Added);
}

QStringList Slots(const QList<bool>& checked, const QStringList& codes, int count)
{
    // Checked boxes close up to the front: with boxes on, off, on, codes A, B, C and a count of 4,
    // the result is A, C and two blanks. There must be a code for each checked box's position.
    QStringList out;
    for (int i = 0; i < checked.size(); ++i)
        if (checked[i]) out << codes[i];
    // Tested before the padding, so a surplus choice is refused rather than lost: three checked
    // boxes fit a count of 3, a fourth throws.
    if (out.size() > count) throw DbError(QStringLiteral("Subscript out of range"));
    while (out.size() < count) out << QString();
    return out;
}

} // namespace ProfileData
