#pragma once
#include <QAnyStringView>
#include <QList>
#include <QString>
#include <functional>

class QListWidget;
class Recordset;
class QListWidgetItem;

// The exam pick lists: sorted lists with a tick per entry. Each entry shows the fixed-position
// text the wards know (description padded to 45, the section, the code) and its item carries its
// section, exam code, laboratory section and description, so nothing is ever cut back out of the
// text by position.
namespace PickList {

struct Entry {
    QString text;
    QString section;     // "LB", "XR", ... or, in the other-sections list, the revenue code
    QString code;        // exam code (empty in the other-sections list)
    QString labSection;  // laboratory section, trimmed
    QString description; // normalised description, or the section's name
    bool operator==(const Entry&) const = default;
};

// First character upper case, characters 2 to 45 lower case, the rest dropped, then trimmed; a
// null description reads as a blank.
QString NormalisedDescription(QAnyStringView stored);
// The three entry layouts.
Entry LabEntry(QAnyStringView description, const QString& sectionCode, const QString& code);
Entry SectionEntry(QAnyStringView description, const QString& sectionText, const QString& code);
Entry OtherSectionEntry(const QString& itemName, const QString& revenueId);

// A sorted list of unticked check-box entries.
void SetUp(QListWidget* list);
void Add(QListWidget* list, const Entry& entry);
// Adds them all, in the order adding them one by one gives, at once.
void Fill(QListWidget* list, const QList<Entry>& entries);
// The list set to these entries, unticked, unselected and at its top, as SetUp then Fill leave
// it. A list that still holds what its last Fill gave it, of the same entries (the catalogue read
// again after a save), keeps its items and is only reset.
void Refill(QListWidget* list, const QList<Entry>& entries);
// The same, from stored rows: rows read again with the same values in every field as those the
// list was last filled from are not made into entries again, the list that still holds what they
// gave it is only reset.
void RefillFrom(QListWidget* list, const Recordset& rows, const std::function<QList<Entry>(const Recordset&)>& entriesOf);
Entry EntryOf(const QListWidgetItem* item);
bool IsTicked(const QListWidgetItem* item);
// Ticks or unticks without raising the list's change handler.
void SetTicked(QListWidgetItem* item, bool ticked);
// The entry of that section and code, or null.
QListWidgetItem* Find(QListWidget* list, const QString& section, const QString& code);

} // namespace PickList
