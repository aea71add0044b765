/*
 * Compares the exams on order with the members of loaded profiles, and reads catalogue values that
 * preset an order. Loading fills the profile grid; the checks and removals then pair its rows with
 * codes through sameCode, so one rule of equality holds throughout. Removals keep at least one
 * data row under the header. Profile, specimen and Stat look-ups let errors through, while the
 * quantity and form type look-ups catch them and return a fallback.
 */
#include "shared/orders/ExamOrderChecks.h"

#include "hospital/procedures/station/OrderCheckProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/text/Key.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/ProfileGrid.h"

#include <QRadioButton>

namespace {

// Two codes are the same exam when they are one key (the catalogue's rows and the orders may
// spell it otherwise) and not empty.
bool sameCode(const QString& a, const QString& b)
{
    // An empty grid still has a blank data row, so without the empty test a blank order row would
    // match a blank profile row.
    const Key code(a);
    return !code.isEmpty() && code == Key(b);
}

bool isEmptyGrid(const FlexGrid& grid, int col)
{
    return grid.Rows() <= 2 && grid.TextMatrix(1, col).isEmpty();
}

// The row leaves the grid, or, as the only data row, is blanked.
void removeOrderRow(FlexGrid& orderGrid, int row)
{
    // Blanking leaves the row count as it was, which RemoveOrdersInProfiles reads as nothing
    // removed.
    if (orderGrid.Rows() > 2) return orderGrid.RemoveItem(row);
    for (int c = 1; c <= 11; ++c) orderGrid.setTextMatrix(1, c, QString());
    for (int c = 12; c <= 15 && c < orderGrid.Cols(); ++c) orderGrid.setTextMatrix(1, c, QString());
}

} // namespace

bool LoadExamProfiles(Connection& c, const QString& examCode, FlexGrid& profileGrid)
{
    Recordset rs = StationDb::sp_Nurse_Get_ProfileList(c, examCode.trimmed());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        PlaceProfileMember(profileGrid, {rs.text(QStringLiteral("ExamID")), rs.text(QStringLiteral("ExamName")),
                                         rs.text(QStringLiteral("ProfileID")), rs.text(QStringLiteral("ProfileName"))});
    return rs.recordCount() > 0;
}

bool CheckOrderExamInProfile(const FlexGrid& profileGrid, const FlexGrid& orderGrid, int examCodeCol)
{
    QStringList codes;
    for (int o = 1; o < orderGrid.Rows(); ++o) codes << orderGrid.TextMatrix(o, examCodeCol);
    return CheckOrderExamInProfile(profileGrid, codes);
}

bool CheckOrderExamInProfile(const FlexGrid& profileGrid, const QStringList& orderedCodes)
{
    // Orders are the outer loop, so with several matches the message names the earliest order, and
    // only one message is shown.
    for (const QString& ordered : orderedCodes) {
        for (int p = 1; p < profileGrid.Rows(); ++p) {
            if (!sameCode(ordered, profileGrid.TextMatrix(p, ProfileRow::ExamID))) continue;
            MsgBox(QStringLiteral("The Exam ") + profileGrid.TextMatrix(p, ProfileRow::ExamName).trimmed()
                       + QStringLiteral(" in the ORDER LIST is included in this Profile(")
                       + profileGrid.TextMatrix(p, ProfileRow::ProfileName).trimmed() + QStringLiteral(")"),
                   vbExclamation | vbOKOnly, QStringLiteral("Message"));
            return true;
        }
    }
    return false;
}

// Deleting a row shifts those below it up, so a deletion ends both inner loops and the scan starts
// over. With orders A, B, C and members A and C the row count goes 4, 3, 2, and a last pass over B
// ends the loop.
void RemoveOrdersInProfiles(FlexGrid& profileGrid, FlexGrid& orderGrid, int examCodeCol)
{
    bool removed = true;
    while (removed) {
        removed = false;
        for (int o = 1; o < orderGrid.Rows() && !removed; ++o) {
            for (int p = 1; p < profileGrid.Rows() && !removed; ++p) {
                if (isEmptyGrid(orderGrid, examCodeCol)) continue;
                if (!sameCode(orderGrid.TextMatrix(o, examCodeCol), profileGrid.TextMatrix(p, ProfileRow::ExamID)))
                    continue;
                const int rows = orderGrid.Rows();
                removeOrderRow(orderGrid, o);
                removed = orderGrid.Rows() < rows; // a row gone: scan again from the first pair
            }
        }
    }
}

bool CheckExamInProfile(const QString& examCode, const FlexGrid& profileGrid)
{
    return CheckExamInProfile(examCode, ProfileMembers(profileGrid));
}

bool CheckExamInProfile(const QString& examCode, const QList<ProfileMember>& members)
{
    for (const ProfileMember& m : members) {
        if (!sameCode(examCode, m.examID)) continue;
        MsgBox(QStringLiteral("This Exam ") + m.examName.trimmed() + QStringLiteral(" is included in this Profile(")
                   + m.profileName.trimmed() + QStringLiteral(")"),
               vbExclamation | vbOKOnly, QStringLiteral("Message"));
        return true;
    }
    return false;
}

void ClearProfileExams(const QString& profileCode, FlexGrid& profileGrid)
{
    // Restarts after a deletion as RemoveOrdersInProfiles does. When three rows all belong to the
    // profile, two are removed and the third is blanked, which leaves removed false and ends the
    // loop.
    bool removed = true;
    while (removed) {
        removed = false;
        for (int p = 1; p < profileGrid.Rows() && !removed; ++p) {
            if (isEmptyGrid(profileGrid, ProfileRow::ExamID)) continue;
            if (!sameCode(profileCode, profileGrid.TextMatrix(p, ProfileRow::ProfileID))) continue;
            if (profileGrid.Rows() > 2) {
                profileGrid.RemoveItem(p);
                removed = true;
            } else {
                for (int c = ProfileRow::ExamID; c <= ProfileRow::ProfileName; ++c) profileGrid.setTextMatrix(1, c, QString());
            }
        }
    }
}

ExamSpecimen GetSingleSpecimen(Connection& c, const QString& labExamCode)
{
    Recordset rs = StationDb::sp_Nurse_GetLabExam_Specimen(c, labExamCode.trimmed());
    // Several specimens leave code and description empty, so a caller must look at several before
    // using them.
    ExamSpecimen specimen;
    if (rs.recordCount() == 0) specimen = {QStringLiteral("0"), QStringLiteral("None")};
    else if (rs.recordCount() == 1) specimen = {rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Description"))};
    else specimen.several = true;
    return specimen;
}

StatOptions StatOptionsFor(const QString& stat, const QDateTime& serverNow)
{
    StatOptions o;
    // The comparison is exact, so a lower-case y or a padded value falls to the last branch and is
    // decided by the clock.
    if (stat == QLatin1String("Y")) {
        o.chosen = 1;
        o.routineEnabled = false;
    } else if (stat == QLatin1String("N")) {
        o.chosen = 0;
        o.statEnabled = false;
    } else {
        // the server counts its week from Sunday: day 7 is Saturday
        const bool saturday = serverNow.date().dayOfWeek() == Qt::Saturday;
        // Strictly later: on a Friday 17:00:00 still proposes Routine, and one second later
        // proposes Stat.
        const bool after5 = serverNow.time() > QTime(17, 0, 0);
        o.chosen = (saturday || after5) ? 1 : 0;
    }
    return o;
}

void SetStatOptions(Connection& c, const QString& labExamCode, const std::array<QRadioButton*, 2>& options)
{
    // The rule and the clock come from one statement, so the preset does not depend on the
    // workstation's time.
    Recordset rs = c.query(
        QStringLiteral("SELECT COALESCE(Stat,'') AS Stat, GETDATE() AS ServerNow FROM BUILD_FILE..tbCoLabExam "
                       "WHERE LabExamID = ?"),
        {labExamCode});
    if (rs.isEmpty()) return;
    const QDateTime now = rs.toDateTime(QStringLiteral("ServerNow"));
    // An invalid date is neither a Saturday nor past five, so without this stop an open rule would
    // quietly preset Routine.
    if (!now.isValid()) throw DbError(QStringLiteral("The server did not give its date and time."));
    const StatOptions o = StatOptionsFor(rs.text(QStringLiteral("Stat")), now);
    // the choice first, then the enabled flags
    options[o.chosen]->setChecked(true);
    options[0]->setEnabled(o.routineEnabled);
    options[1]->setEnabled(o.statEnabled);
}

namespace {
// One statement for the three catalogues; only the table and its key differ.
double examMaxQty(Connection& c, const QString& table, const QString& key, const QString& examCode)
{
    double result = 1;
    try {
        // Table and key column are names, which a parameter cannot carry, so they are put into the
        // text and must stay literals of the three callers below; the exam code is bound. With
        // both marks set and MaxQty 12 the result is 12; with either mark 0 or null it is 1.
        Recordset rs = c.query(
            QStringLiteral("SELECT CASE WHEN COALESCE(IsProcedure,0) = 1 AND COALESCE(OpenQuantity,0) = 1 THEN MaxQty "
                           "ELSE 1 END AS MaxQty FROM %1 WHERE %2 = ?").arg(table, key),
            {examCode.trimmed()});
        if (!rs.isEmpty()) {
            // Null can only come from an exam with both marks and no MaxQty. The throw is caught
            // just below, so the user sees the notice and the caller gets 1.
            if (rs.isNull(QStringLiteral("MaxQty"))) throw DbError(QStringLiteral("Invalid use of Null"));
            result = rs.toDouble(QStringLiteral("MaxQty"));
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    return result;
}
}

double GetLabExamMaxQty(Connection& c, const QString& examCode)
{
    return examMaxQty(c, QStringLiteral("BUILD_FILE..tbCoLabExam"), QStringLiteral("LabExamID"), examCode);
}

double GetXrayExamMaxQty(Connection& c, const QString& examCode)
{
    return examMaxQty(c, QStringLiteral("BUILD_FILE..tbCoXrayExam"), QStringLiteral("XrayExamID"), examCode);
}

double GetUltraExamMaxQty(Connection& c, const QString& examCode)
{
    return examMaxQty(c, QStringLiteral("BUILD_FILE..tbCoUltraExam"), QStringLiteral("UltraExamID"), examCode);
}

QString GetExamFormType(Connection& c, const QString& itemCode)
{
    QString result;
    try {
        Recordset rs = c.query(
            QStringLiteral("SELECT FormType FROM STATION..tbCLExamFormTypes WHERE ItemID = ? LIMIT 1"), {itemCode});
        result = rs.isEmpty() ? QStringLiteral("A") : rs.text(QStringLiteral("FormType"));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    return result;
}

// Width 0 hides a column while its text stays readable, so the code travels with its description.
// The single blank row left here is the one FillSpecimenList writes first.
void LayOutSpecimenList(FlexGrid& list)
{
    list.clearContents();
    list.setRows(2);
    list.setCols(3);
    list.setColWidth(0, 0);
    list.setColWidth(1, 0);
    list.setColWidth(2, 3000);
    list.setTextMatrix(0, 2, QStringLiteral("List of Specimens"));
    list.setTextMatrix(1, 1, QString());
    list.setTextMatrix(1, 2, QString());
}

void FillSpecimenList(Connection& c, const QString& labExamCode, FlexGrid& list)
{
    const Recordset rs = StationDb::sp_Nurse_GetLabExam_Specimen(c, labExamCode.trimmed());
    // The first specimen takes the grid's last row and each later one a new row, so the list must
    // be laid out afresh before filling. Three specimens turn 2 rows into 4; none leaves the blank
    // row.
    for (int r = 0; r < rs.recordCount(); ++r) {
        if (r > 0) list.AddItem(QString());
        const int row = list.Rows() - 1;
        list.setTextMatrix(row, 1, rs.textAt(r, QStringLiteral("Code")));
        list.setTextMatrix(row, 2, rs.textAt(r, QStringLiteral("Description")));
    }
}
