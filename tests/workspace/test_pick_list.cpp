// A pick list filled at once must be the list that adding its entries one by one gives: the same
// items in the same order (the items' own comparison of their texts, in the locale's collation;
// of texts that compare equal the one added last first), unticked, sorting still on for what is
// added later.
#include "ordering/PickList.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FixedPitchItemDelegate.h"
#include "platform/ui/Fonts.h"

#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QLocale>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
using PickList::Entry;

QList<Entry> trickyEntries()
{
    const char16_t* texts[] = {
        u"Serum sodium                                      LBCH    7",
        u"serum sodium", u"SERUM SODIUM", u"Serum  sodium", u" leading blank", u"", u"10 hour urine", u"9 hour urine",
        u"2-hour glucose", u"_marked", u"\u00c9mile", u"Eclair", u"eclair", u"\u00e9clair", u"e\u0301clair", u"Zinc", u"zinc",
        u"\u03a9mega", u"\u4e2d\u6587", u"a", u"A", u"b", u"B", u"Cbc", u"Same text", u"Cbc", u"Same text", u"Same text",
    };
    QList<Entry> out;
    int n = 0;
    for (const char16_t* t : texts) {
        const QString text = QString::fromUtf16(t);
        ++n;
        out << Entry{text, QStringLiteral("LB"), QStringLiteral("C%1").arg(n), QStringLiteral("CHEM"), text.trimmed().left(45)};
    }
    return out;
}

// Each row as the callers see it: the entry, its tick and its flags.
std::vector<std::string> rows(QListWidget& list)
{
    std::vector<std::string> out;
    for (int r = 0; r < list.count(); ++r) {
        const QListWidgetItem* item = list.item(r);
        const Entry e = PickList::EntryOf(item);
        out.push_back(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                          .arg(e.text, e.section, e.code, e.labSection, e.description)
                          .arg(int(item->checkState()))
                          .arg(int(item->flags()))
                          .toStdString());
    }
    return out;
}

TEST(PickListFill, GivesTheListOfAddingOneByOne)
{
    // the default locale comes back however the test ends (an assertion returns early)
    const struct RestoreLocale {
        QLocale before;
        ~RestoreLocale() { QLocale::setDefault(before); }
    } restore;
    const QList<Entry> entries = trickyEntries();
    const qsizetype half = entries.size() / 2;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Swedish, QLocale::Sweden)}) {
        QLocale::setDefault(locale);
        SCOPED_TRACE(locale.name().toStdString());
        QListWidget oneByOne, filled, inParts;
        for (QListWidget* list : {&oneByOne, &filled, &inParts}) PickList::SetUp(list);
        for (const Entry& e : entries) PickList::Add(&oneByOne, e);
        PickList::Fill(&filled, entries);
        PickList::Fill(&inParts, entries.mid(0, half));
        PickList::Fill(&inParts, entries.mid(half)); // into a list that has entries: one by one
        ASSERT_EQ(oneByOne.count(), entries.size());
        EXPECT_EQ(rows(filled), rows(oneByOne));
        EXPECT_EQ(rows(inParts), rows(oneByOne));
        // sorting stays on: an entry added later goes where it goes in the list filled one by one
        for (const char16_t* t : {u"Cbc", u"Aardvark", u"zzz"}) {
            const Entry later{QString::fromUtf16(t), QStringLiteral("LB"), QStringLiteral("LATE"), QString(), QString()};
            PickList::Add(&oneByOne, later);
            PickList::Add(&filled, later);
        }
        EXPECT_EQ(rows(filled), rows(oneByOne));
        EXPECT_EQ(filled.row(PickList::Find(&filled, QStringLiteral("LB"), QStringLiteral("C26"))),
                  oneByOne.row(PickList::Find(&oneByOne, QStringLiteral("LB"), QStringLiteral("C26"))));
    }
}

// Filled again (the list reset after a save, the catalogue read anew), the list reads as a new
// list of the entries read: unticked, nothing selected or current, at its top. The same entries
// keep their items; other entries, a list given more entries or an item whose text was changed
// are filled afresh.
TEST(PickListRefill, LeavesTheListOfAFreshFill)
{
    const QList<Entry> entries = trickyEntries();
    QList<Entry> changed = entries;
    changed[3].code = QStringLiteral("C99");
    struct Case {
        const char* what;
        std::function<void(QListWidget&)> meanwhile;
        QList<Entry> readAgain;
        bool keepsItems;
    };
    const Case cases[] = {
        {"ticked, selected, scrolled", [](QListWidget& l) {
             PickList::SetTicked(l.item(2), true);
             PickList::SetTicked(l.item(7), true);
             l.setCurrentRow(9);
             l.scrollToBottom();
         }, entries, true},
        {"the catalogue changed", [](QListWidget& l) { PickList::SetTicked(l.item(2), true); }, changed, false},
        {"an entry added to the list", [](QListWidget& l) {
             PickList::Add(&l, Entry{QStringLiteral("Late"), QStringLiteral("LB"), QStringLiteral("L1"), QString(), QString()});
         }, entries, false},
        {"an item's own text", [](QListWidget& l) { l.item(4)->setText(QStringLiteral("Written over")); }, entries, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QListWidget list, fresh;
        list.resize(300, 120);
        for (QListWidget* l : {&list, &fresh}) PickList::SetUp(l);
        PickList::Fill(&list, entries);
        c.meanwhile(list);
        constexpr int kMark = Qt::UserRole + 50; // on the first item: kept items still carry it
        list.item(0)->setData(kMark, true);
        PickList::Refill(&list, c.readAgain);
        PickList::Fill(&fresh, c.readAgain);
        EXPECT_EQ(rows(list), rows(fresh));
        EXPECT_EQ(list.currentItem(), nullptr);
        EXPECT_TRUE(list.selectedItems().isEmpty());
        EXPECT_EQ(list.verticalScrollBar()->value(), 0);
        EXPECT_EQ(list.item(0)->data(kMark).isValid(), c.keepsItems);
        EXPECT_TRUE(list.isSortingEnabled());
    }
}

// Catalogue rows: code, description, status, one row per exam; their entries, counting the calls.
Recordset catalogueRows(int exams, const QString& renamed = QString(), const QString& rate = QStringLiteral("300"))
{
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < exams; ++i)
        rows.append({QStringLiteral("X%1").arg(i, 4, 10, QLatin1Char('0')), i == 3 && !renamed.isEmpty() ? renamed : QStringLiteral("EXAM %1").arg(i),
                     QStringLiteral("A"), rate});
    return Recordset({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Status"), QStringLiteral("RateA")}, rows);
}

QList<Entry> entriesOf(const Recordset& rows, int& calls)
{
    ++calls;
    QList<Entry> out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out << PickList::LabEntry(rows.textAt(r, QStringLiteral("Description")), QStringLiteral("CHEM"), rows.textAt(r, QStringLiteral("Code")));
    return out;
}

// Filled again from the catalogue's rows: rows read again unchanged are not made into entries
// again, and the list comes back as a fresh fill of them; rows changed in any field are, and a
// list whose items changed meanwhile is filled afresh.
TEST(PickListRefill, RowsReadAgainUnchangedAreNotMadeIntoEntriesAgain)
{
    struct Case {
        const char* what;
        Recordset readAgain;
        std::function<void(QListWidget&)> meanwhile;
        int entriesMade; // by the second reading
        bool keepsItems;
    };
    const Case cases[] = {
        {"unchanged, ticked and scrolled", catalogueRows(80), [](QListWidget& l) {
             PickList::SetTicked(l.item(5), true);
             l.setCurrentRow(9);
             l.scrollToBottom();
         }, 0, true},
        {"an exam renamed", catalogueRows(80, QStringLiteral("EXAM RENAMED")), [](QListWidget&) {}, 1, false},
        {"a field no entry shows", catalogueRows(80, QString(), QStringLiteral("310")), [](QListWidget&) {}, 1, true},
        {"an exam more", catalogueRows(81), [](QListWidget&) {}, 1, false},
        {"an item's own text", catalogueRows(80), [](QListWidget& l) { l.item(4)->setText(QStringLiteral("Written over")); }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QListWidget list, fresh;
        list.resize(300, 120);
        for (QListWidget* l : {&list, &fresh}) PickList::SetUp(l);
        int calls = 0;
        PickList::RefillFrom(&list, catalogueRows(80), [&calls](const Recordset& rows) { return entriesOf(rows, calls); });
        ASSERT_EQ(calls, 1);
        c.meanwhile(list);
        constexpr int kMark = Qt::UserRole + 50; // on the first item: kept items still carry it
        list.item(0)->setData(kMark, true);
        PickList::RefillFrom(&list, c.readAgain, [&calls](const Recordset& rows) { return entriesOf(rows, calls); });
        EXPECT_EQ(calls - 1, c.entriesMade);
        int unused = 0;
        PickList::Fill(&fresh, entriesOf(c.readAgain, unused));
        EXPECT_EQ(rows(list), rows(fresh));
        EXPECT_EQ(list.currentItem(), nullptr);
        EXPECT_EQ(list.verticalScrollBar()->value(), 0);
        EXPECT_EQ(list.item(0)->data(kMark).isValid(), c.keepsItems);
    }
}

// A list of entries in the pick lists' font is laid out as of one size, that of its longest entry
// (a tick then does not have it measure every item again), and looks as the list laid out item by
// item: entries of several lengths, ticked, scrolled, and after an item's text was written over.
TEST(PickListSizes, EntriesAreLaidOutAsOfOneSize)
{
    QList<Entry> entries;
    for (int i = 0; i < 300; ++i)
        entries << PickList::LabEntry(QStringLiteral("EXAM NUMBER %1").arg(i * 7919 % 1000), QStringLiteral("CHEM"),
                                      QStringLiteral("X%1").arg(i, i % 3 + 1, 10, QLatin1Char('0')));
    entries << PickList::OtherSectionEntry(QStringLiteral("CARDIOLOGY"), QStringLiteral("HS"))
            << PickList::SectionEntry(QStringLiteral("Chest pa"), QStringLiteral("XR "), QStringLiteral("CXRPA"));
    QListWidget oneSize, itemByItem;
    for (QListWidget* l : {&oneSize, &itemByItem}) {
        PickList::SetUp(l);
        l->setFont(FixedPitchListFont(7.5));
        l->resize(420, 260);
        PickList::Fill(l, entries);
        // neither is the active window nor has the focus, whatever an earlier test left
        l->setAttribute(Qt::WA_ShowWithoutActivating);
        l->setFocusPolicy(Qt::NoFocus);
        l->show();
    }
    ASSERT_TRUE(oneSize.uniformItemSizes());
    itemByItem.setUniformItemSizes(false);
    dynamic_cast<FixedPitchItemDelegate*>(itemByItem.itemDelegate())->setUniformLength(0);
    const auto sameLook = [&](const char* when) {
        QCoreApplication::processEvents();
        for (int i : {0, 1, 7, 150, 299, 301})
            EXPECT_EQ(oneSize.visualItemRect(oneSize.item(i)), itemByItem.visualItemRect(itemByItem.item(i))) << when << ", item " << i;
        EXPECT_EQ(oneSize.horizontalScrollBar()->maximum(), itemByItem.horizontalScrollBar()->maximum()) << when;
        EXPECT_TRUE(oneSize.grab().toImage() == itemByItem.grab().toImage()) << when;
    };
    sameLook("filled");
    for (QListWidget* l : {&oneSize, &itemByItem}) {
        PickList::SetTicked(l->item(3), true);
        PickList::SetTicked(l->item(160), true);
        l->setCurrentRow(160);
        l->scrollToItem(l->item(160));
        l->horizontalScrollBar()->setValue(l->horizontalScrollBar()->maximum());
    }
    sameLook("ticked, chosen and scrolled");
    for (QListWidget* l : {&oneSize, &itemByItem}) l->item(161)->setText(QStringLiteral("A much longer text written over the entry of this item"));
    EXPECT_FALSE(oneSize.uniformItemSizes());
    sameLook("an item's text written over");

    // an entry of a character of another width is given its own size
    QList<Entry> wide = entries;
    wide[5].text[0] = QChar(0x4e2d);
    QListWidget list;
    PickList::SetUp(&list);
    list.setFont(FixedPitchListFont(7.5));
    PickList::Fill(&list, wide);
    EXPECT_FALSE(list.uniformItemSizes());
}

// The pick lists' font draws its texts glyph by glyph, without shaping: in a fixed-pitch font the
// entries look as shaped text looks, pixel for pixel.
TEST(PickListLook, DrawnUnshapedAsShaped)
{
    QList<Entry> entries;
    for (int i = 0; i < 40; ++i)
        entries << PickList::LabEntry(QStringLiteral("Fibrinogen, fa%1 ti, VWF/office %2").arg(i).arg(i * 37 % 100), QStringLiteral("HEMA"),
                                      QStringLiteral("F%1").arg(i));
    const QFont unshaped = FixedPitchListFont(7.5);
    ASSERT_TRUE(unshaped.styleStrategy() & QFont::PreferNoShaping);
    QFont shaped = unshaped;
    shaped.setStyleStrategy(QFont::StyleStrategy(unshaped.styleStrategy() & ~QFont::PreferNoShaping));
    QListWidget a, b;
    for (auto [list, font] : {std::pair{&a, unshaped}, std::pair{&b, shaped}}) {
        PickList::SetUp(list);
        list->setFont(font);
        list->resize(420, 400);
        PickList::Fill(list, entries);
        PickList::SetTicked(list->item(2), true);
        list->setCurrentRow(5);
    }
    EXPECT_TRUE(a.grab().toImage() == b.grab().toImage());
}

} // namespace
