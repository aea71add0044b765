// The code search's exam lists: laboratory (kind 18), ultrasound (27) and x-ray (29) from their
// catalogues, and the services of CT (14), heart station (17), nuclear medicine (20), physical
// therapy (23) and pulmonary (25), each with the class rates of the chosen exam.
#include "components/StationComponents.h"
#include "components/code_search/CodeSearchRows.h"
#include "platform/db/Connection.h"
#include "platform/db/KeySql.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/Key.h"

// The letter's distance from "A" is the index: "C" gives 2, hence RateC. Small letters fall
// outside the range and give a null QVariant.
QVariant CodeSearchRates::rate(const QString& letter) const
{
    const QVariant* rates[] = {&RateA, &RateB, &RateC, &RateD, &RateE, &RateF, &RateG, &RateH};
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('H')) return QVariant();
    return *rates[letter[0].unicode() - 'A'];
}

// Fills the record in place, and returns False with the record untouched when no row holds the
// code. The caller must have checked the connection.
bool clsCodeSearch::loadRates(CodeSearchRates& record, const QString& table, const QString& codeColumn, const QString& code,
                              const QString& where, const QVariantList& params)
{
    // The extra condition stands before the code's, so its values are bound first and the code
    // last. Two rows are enough to tell a single item from a repeated one.
    const Recordset rs = m_conn->query(QStringLiteral("SELECT RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH FROM %1 WHERE %2%3 LIMIT 2")
                                           .arg(table, where.isEmpty() ? QString() : where + QStringLiteral(" AND "), KeySql::is(codeColumn)),
                                       params + QVariantList{KeyText(code)});
    if (rs.isEmpty()) return false;
    // an item priced twice (rows stored before the database kept one per key) is named, not priced
    OneRowRead::refuseMore(rs, table, params + QVariantList{code.trimmed()});
    // Same order as the SELECT list: column i of the row goes to entry i.
    QVariant* rates[] = {&record.RateA, &record.RateB, &record.RateC, &record.RateD,
                         &record.RateE, &record.RateF, &record.RateG, &record.RateH};
    for (int i = 0; i < 8; ++i) *rates[i] = rs.valueAt(0, i);
    return true;
}

// Expects rows already narrowed by the start of the text. With "12" typed and codes "12" and "120"
// in the rows, only "12" is exact and it is returned without a list.
CodeSearchPick<QStringList> clsCodeSearch::exactOrChosenRow(const QString& text, const QString& title, const QStringList& headers,
                                                            const QList<QStringList>& rows, TwinRows twins)
{
    QList<QStringList> exact;
    for (const QStringList& row : rows)
        if (SameKey(row[0], text)) exact << row;
    // For a priced list the first of several exact rows is enough, as loadRates then meets the
    // same repeated code and refuses it.
    if (exact.size() == 1 || (exact.size() > 1 && twins == TwinRows::RefusedByRates)) return exact[0];
    // Several exact rows are listed by themselves; without an exact one, all the rows are.
    return chooseRow(title, headers, exact.isEmpty() ? rows : exact);
}

// The kind is turned into one Listing, which then drives both reads: the rows to choose from and,
// through withRates, the class rates of the chosen exam.
CodeSearchPick<CodeSearchExam> clsCodeSearch::SearchExams(const QString& text, int kind)
{
    if (!m_conn) return {};
    // The list's statement (code, name, laboratory section), its title, and where its rates are read.
    struct Listing {
        QString sql, title, table, codeColumn, where;
        QVariantList params; // of the statement and of the rates' condition
    };
    Listing listing;
    struct Catalogue {
        int kind;
        const char *table, *key, *name, *title;
    };
    static const Catalogue catalogues[] = {{18, "BUILD_FILE..tbCoLabExam", "LabExamID", "LabExam", "Laboratory Exams"},
                                           {29, "BUILD_FILE..tbCoXrayExam", "XrayExamID", "XrayExam", "X-ray Exams"},
                                           {27, "BUILD_FILE..tbCoUltraExam", "UltraExamID", "UltraExam", "Ultrasound Exams"}};
    struct Section {
        int kind;
        const char *section, *title;
    };
    static const Section sections[] = {{14, "CT", "CT Scan Exams"},
                                       {17, "HS", "Heart Station Exams"},
                                       {20, "NU", "Nuclear Medicine Exams"},
                                       {23, "PT", "Physical Therapy Exams"},
                                       {25, "PA", "Pulmonary Exams"}};
    for (const Catalogue& c : catalogues) {
        if (c.kind != kind) continue;
        const QString key = QString::fromLatin1(c.key);
        // The other catalogues select an empty text here, which keeps the statement at three
        // columns.
        const QString section = kind == 18 ? QStringLiteral("COALESCE(LabSectionID, '')") : QStringLiteral("''");
        // Kind 29 gives "SELECT XrayExamID, XrayExam, '' FROM BUILD_FILE..tbCoXrayExam", ordered
        // by XrayExam. The empty where and params make loadRates search by the code alone.
        listing = {QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE COALESCE(Status, 'A') = 'A' ORDER BY %2")
                       .arg(key, QString::fromLatin1(c.name), section, QString::fromLatin1(c.table)),
                   QString::fromLatin1(c.title), QString::fromLatin1(c.table), key, QString(), {}};
    }
    for (const Section& s : sections) {
        if (s.kind != kind) continue;
        listing = {QStringLiteral("SELECT OtherRevenueID, OtherRevenue FROM BUILD_FILE..TBCOOTHERREVENUE "
                                  "WHERE OtherSectionID = ? AND COALESCE(Status, 'A') = 'A' ORDER BY OtherRevenue"),
                   QString::fromLatin1(s.title), QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"), QStringLiteral("OtherRevenueID"),
                   QStringLiteral("OtherSectionID = ?"), {QString::fromLatin1(s.section)}};
    }
    // Neither table held the kind, so the Listing is still empty.
    if (listing.sql.isEmpty()) return {};
    const QList<QStringList> rows = listingRows(listing.sql, listing.params, text);
    if (rows.isEmpty()) return {};
    const auto exam = PickAs<CodeSearchExam>(
        exactOrChosenRow(text, listing.title, {QStringLiteral("Code"), QStringLiteral("Description")}, rows, TwinRows::RefusedByRates),
        [](const QStringList& row) {
            CodeSearchExam e;
            e.ResultCode = row[0];
            e.Exam = row[1];
            // Service rows have two columns, so value(2) gives an empty text where row[2] would be
            // out of range.
            e.LabSectionID = row.value(2);
            return e;
        });
    return withRates(exam, listing.table, listing.codeColumn, listing.where, listing.params);
}
