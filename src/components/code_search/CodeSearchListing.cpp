// The code search's pick lists (the kinds the program uses).
#include "components/StationComponents.h"
#include "components/code_search/CodeSearchRows.h"
#include "components/code_search/frmCodeSearchList.h"
#include "platform/db/Connection.h"
#include "platform/text/KeyRows.h"
#include "platform/text/Key.h"
#include "platform/ui/MessageBox.h"

// The statement reads the whole listing and the text is matched here, so the rows keep the
// statement's order. "ab" keeps a row with the code "AB1" or the name "Abdomen", but not one where
// "ab" stands only inside the name. Callers check the connection first.
QList<QStringList> clsCodeSearch::listingRows(const QString& sql, const QVariantList& params, const QString& text,
                                              int nameColumn)
{
    const Recordset rs = m_conn->query(sql, params);
    // The cells are trimmed below, so the text must be too, or a blank typed after a code would
    // spoil the match.
    const QString wanted = text.trimmed();
    const auto startsWith = [&wanted](const QString& value) { return value.startsWith(wanted, Qt::CaseInsensitive); };
    QList<QStringList> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList row;
        for (int c = 0; c < rs.fieldCount(); ++c) row << DbValue::text(rs.valueAt(r, c)).trimmed();
        // Column 0 must be the code, and nameColumn must be a column of the statement.
        if (wanted.isEmpty() || startsWith(row[0]) || startsWith(row[nameColumn])) rows << row;
    }
    return rows;
}

CodeSearchPick<QStringList> clsCodeSearch::chooseRow(const QString& title, const QStringList& headers, const QList<QStringList>& rows)
{
    // a code another program stored in two rows is marked on the list alone: what is picked is the row as read
    QList<QStringList> shown = rows;
    QStringList codes;
    for (const QStringList& row : rows) codes << row.value(0);
    const QList<qsizetype> held = RowsOfEachKey(codes);
    // held runs parallel to rows. The mark goes on the second column, so a row with a code alone
    // is left as it is.
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (held[i] > 1 && shown[i].size() > 1) shown[i][1] += TwinMark(held[i]);
    frmCodeSearchList list(title, headers, shown);
    runModal(&list);
    CodeSearchPick<QStringList> pick;
    // ChosenRow is an index into shown, which has the same order as rows, so the caller gets the
    // unmarked row. A negative value means the list was closed without a choice.
    if (list.ChosenRow >= 0) pick.emplace(rows[list.ChosenRow]);
    else pick.cancelled = true;
    return pick;
}

// Filters on its own because listingRows tests a single name column, not "last, first". "Cruz, J"
// finds Cruz, Juan only through the joined name; neither the code nor the last name starts with
// it.
CodeSearchPick<CodeSearchDoctor> clsCodeSearch::SearchDoctors(const QString& text)
{
    if (!m_conn) return {};
    const QString wanted = text.trimmed();
    // The empty text asks for every active doctor and leaves the filter to the loop below.
    QList<QStringList> rows = listingRows(QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName, Specialization "
                                                         "FROM BUILD_FILE..tbCoDoctor WHERE COALESCE(Status, 'A') = 'A' "
                                                         "ORDER BY LastName, FirstName, DoctorID"),
                                          {}, QString());
    // A doctor is found by the start of the code, of the last name or of "last, first"; the exact
    // code alone is taken without a list, or its rows listed when another program stored it twice.
    QList<QStringList> found;
    for (const QStringList& row : rows) {
        const QString fullName = row[1] + QStringLiteral(", ") + row[2];
        if (wanted.isEmpty() || row[0].startsWith(wanted, Qt::CaseInsensitive) || row[1].startsWith(wanted, Qt::CaseInsensitive) ||
            fullName.startsWith(wanted, Qt::CaseInsensitive))
            found << row;
    }
    if (found.isEmpty()) return {};
    // Only the narrowed rows go in, and twins keeps its default, so a repeated code is offered as
    // a choice.
    const CodeSearchPick<QStringList> chosen =
        exactOrChosenRow(wanted, QStringLiteral("Doctors"),
                         {QStringLiteral("Code"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                          QStringLiteral("Middle Name"), QStringLiteral("Specialization")},
                         found);
    return PickAs<CodeSearchDoctor>(chosen, [](const QStringList& row) { return CodeSearchDoctor{row[0], row[1], row[2], row[3]}; });
}

// No rates are read for a dosage, so a repeated code is listed to choose from rather than refused.
CodeSearchPick<CodeSearchDosage> clsCodeSearch::SearchDosages(const QString& text)
{
    if (!m_conn) return {};
    // A dosage stored without a Frequency reads as 0 rather than null.
    const QList<QStringList> rows = listingRows(QStringLiteral("SELECT DosageID, Dosage, COALESCE(Frequency, 0) AS Frequency "
                                                               "FROM BUILD_FILE..tbCoDosage WHERE COALESCE(Status, 'A') = 'A' "
                                                               "ORDER BY DosageID"),
                                                {}, text);
    if (rows.isEmpty()) return {};
    return PickAs<CodeSearchDosage>(exactOrChosenRow(text, QStringLiteral("Dosages"),
                                                     {QStringLiteral("Code"), QStringLiteral("Dosage"), QStringLiteral("Frequency")},
                                                     rows),
                                    [](const QStringList& row) { return CodeSearchDosage{row[0], row[1], row[2]}; });
}
