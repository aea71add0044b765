// The code search's lists of the registration entry: zip codes, religions, companies, nationalities.
#include "components/StationComponents.h"
#include "components/code_search/CodeSearchRows.h"

// Shared by the four searches below, which differ only in the kind they pass and the record they
// make from the row.
CodeSearchPick<QStringList> clsCodeSearch::registrationRow(const QString& text, int kind)
{
    if (!m_conn) return {};
    struct Listing {
        const char *sql, *title, *name;
    };
    // Each statement puts the code first and the name second, as listingRows and exactOrChosenRow
    // expect. Kinds other than 0, 2 and 3 fall to the nationalities, so a new kind needs its own
    // branch ahead of that one.
    const Listing listing =
        kind == 0   ? Listing{"SELECT ZipCode, Town, Province FROM BUILD_FILE..tbCoAddress ORDER BY Town, ZipCode", "Towns",
                            "Town"}
        : kind == 2 ? Listing{"SELECT ReligionID, Religion FROM BUILD_FILE..tbCoReligion ORDER BY Religion", "Religions",
                              "Religion"}
        : kind == 3 ? Listing{"SELECT AccountNum, Company FROM BUILD_FILE..TBCOCOMPANY ORDER BY Company", "Companies",
                              "Company"}
                    : Listing{"SELECT NationalityID, Nationality FROM BUILD_FILE..tbCoNationality ORDER BY Nationality",
                              "Nationalities", "Nationality"};
    const QList<QStringList> rows = listingRows(QString::fromLatin1(listing.sql), {}, text);
    if (rows.isEmpty()) return {};
    QStringList headers{QStringLiteral("Code"), QString::fromLatin1(listing.name)};
    // The list shows as many columns as there are headers, and only the towns' statement has a
    // third.
    if (kind == 0) headers << QStringLiteral("Province");
    return exactOrChosenRow(text, QString::fromLatin1(listing.title), headers, rows);
}

// A town is found by its zip code or name; text that starts only the province finds nothing.
CodeSearchPick<CodeSearchAddress> clsCodeSearch::SearchAddresses(const QString& text)
{
    return PickAs<CodeSearchAddress>(registrationRow(text, 0),
                                     [](const QStringList& row) { return CodeSearchAddress{row[0], row[1], row.value(2)}; });
}

CodeSearchPick<CodeSearchReligion> clsCodeSearch::SearchReligions(const QString& text)
{
    return PickAs<CodeSearchReligion>(registrationRow(text, 2), [](const QStringList& row) { return CodeSearchReligion{row[0], row[1]}; });
}

// The account number serves as the code, so typing it whole takes the company without a list.
CodeSearchPick<CodeSearchCompany> clsCodeSearch::SearchCompanies(const QString& text)
{
    return PickAs<CodeSearchCompany>(registrationRow(text, 3), [](const QStringList& row) { return CodeSearchCompany{row[0], row[1]}; });
}

CodeSearchPick<CodeSearchNationality> clsCodeSearch::SearchNationalities(const QString& text)
{
    return PickAs<CodeSearchNationality>(registrationRow(text, 7),
                                         [](const QStringList& row) { return CodeSearchNationality{row[0], row[1]}; });
}
