#include "ordering/PickList.h"

#include "platform/db/Recordset.h"
#include "platform/text/Key.h"
#include "platform/ui/FixedPitchItemDelegate.h"
#include "platform/ui/ListScrollBars.h"

#include <QCollator>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>

namespace PickList {
namespace {
using SharedEntry = std::shared_ptr<const Entry>;

// The fixed-position text: the description padded to 45 and five blanks more, the section text,
// its field (padded to fieldWidth), then the code right-aligned in four places; built in one go, as
// a catalogue's thousands of entries are.
QString fixedText(const QString& description, QStringView section, QStringView field, qsizetype fieldWidth, const QString& code)
{
    const qsizetype blanks = qMax<qsizetype>(0, 45 - description.size()) + 5;
    const qsizetype fieldBlanks = qMax<qsizetype>(0, fieldWidth - field.size());
    const qsizetype codeBlanks = qMax<qsizetype>(0, 4 - code.size());
    QString text;
    text.reserve(description.size() + blanks + section.size() + field.size() + fieldBlanks + codeBlanks + code.size());
    text.append(description);
    text.resize(text.size() + blanks, QLatin1Char(' '));
    text.append(section).append(field);
    text.resize(text.size() + fieldBlanks + codeBlanks, QLatin1Char(' '));
    text.append(code);
    return text;
}

bool asciiBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Lays the list's items out as of one size, that of its longest text (length > 0), or each at its
// own (0).
void layOutAsOneSize(QListWidget* list, qsizetype length)
{
    if (auto* delegate = dynamic_cast<FixedPitchItemDelegate*>(list->itemDelegate())) delegate->setUniformLength(length);
    list->setUniformItemSizes(length > 0);
}

// An unticked item of no list, whose flags and tick every entry item starts with.
QListWidgetItem uncheckedItem()
{
    QListWidgetItem item;
    item.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item.setCheckState(Qt::Unchecked);
    return item;
}

// An item that carries its entry and shows the entry's text. It shares the unticked item's data
// (flags, tick) until it is ticked, and the entries a list is filled with share one block: a
// list of thousands costs one allocation an item, besides the list's own.
class EntryItem : public QListWidgetItem {
public:
    static constexpr int Type = QListWidgetItem::UserType + 1;
    EntryItem(const QListWidgetItem& unchecked, SharedEntry entry) : QListWidgetItem(nullptr, Type), m_entry(std::move(entry))
    {
        QListWidgetItem::operator=(unchecked);
    }
    EntryItem(const EntryItem&) = delete;
    EntryItem& operator=(const EntryItem&) = delete;

    const Entry& entry() const { return *m_entry; }

    QVariant data(int role) const override
    {
        // the entry's text until the item is given one
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && !m_ownText) return m_entry->text;
        return QListWidgetItem::data(role);
    }
    void setData(int role, const QVariant& value) override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            m_ownText = true;
            // a text of its own may be of another size than the entries'
            if (QListWidget* list = listWidget()) layOutAsOneSize(list, 0);
        }
        // before the list tells its handlers, which read it
        if (role == Qt::CheckStateRole) m_check = Qt::CheckState(value.toInt());
        QListWidgetItem::setData(role, value);
    }
    bool showsItsEntry() const { return !m_ownText; }
    // The tick as set, read without the item's data: a list of thousands is looked over for ticks
    // at every change of patient.
    Qt::CheckState check() const { return m_check; }
    QListWidgetItem* clone() const override
    {
        auto* copy = new EntryItem(*static_cast<const QListWidgetItem*>(this), m_entry);
        copy->m_ownText = m_ownText;
        copy->m_check = m_check;
        return copy;
    }

private:
    SharedEntry m_entry;
    bool m_ownText = false;
    Qt::CheckState m_check = Qt::Unchecked; // the unticked item's, which every entry item starts from
};

const EntryItem* entryItem(const QListWidgetItem* item)
{
    return item && item->type() == EntryItem::Type ? static_cast<const EntryItem*>(item) : nullptr;
}

Qt::CheckState checkOf(const QListWidgetItem* item)
{
    if (const EntryItem* entry = entryItem(item)) return entry->check();
    return item->checkState();
}
// The entries a list was last filled with at once, kept with the list for Refill, and the stored
// rows they were made of when it was filled from rows.
class FilledWith : public QObject {
public:
    FilledWith(QListWidget* list, std::shared_ptr<const QList<Entry>> entries) : QObject(list), entries(std::move(entries))
    {
        setObjectName(kName);
    }
    static constexpr QLatin1StringView kName{"pickListFilledWith"};
    std::shared_ptr<const QList<Entry>> entries;
    std::optional<Recordset> rows;
};
FilledWith* filledWith(const QListWidget* list)
{
    // by name: the list's other children (its model, its delegate) are QObjects too
    return dynamic_cast<FilledWith*>(list->findChild<QObject*>(FilledWith::kName, Qt::FindDirectChildrenOnly));
}
// Whether the list holds as many items as its last Fill gave it, each of them showing its entry.
bool holdsItsFill(const QListWidget* list, const QList<Entry>& filled)
{
    if (list->count() != filled.size() || !list->isSortingEnabled()) return false;
    for (int i = 0; i < list->count(); ++i) {
        const EntryItem* item = entryItem(list->item(i));
        if (!item || !item->showsItsEntry()) return false;
    }
    return true;
}

// The length of the longest entry when every entry is given its length's size by the fixed-pitch
// delegate, so that the list may lay its items out as of one size (a tick changed would otherwise
// have it measure every item again); 0 when one is not. The style draws a ticked and an unticked
// box at one size.
qsizetype oneSizeLength(const QListWidget* list, const QList<Entry>& entries)
{
    const auto* delegate = dynamic_cast<const FixedPitchItemDelegate*>(list->itemDelegate());
    if (!delegate) return 0;
    const QFont font = list->font();
    qsizetype longest = 0;
    for (const Entry& e : entries) {
        if (!delegate->oneSizePerLength(font, e.text)) return 0;
        longest = qMax(longest, e.text.size());
    }
    return longest;
}

// As a cleared list comes back, without a word to the handlers: nothing ticked, selected or
// current, scrolled to its top.
void reset(QListWidget* list)
{
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i)
        if (QListWidgetItem* item = list->item(i); checkOf(item) != Qt::Unchecked) item->setCheckState(Qt::Unchecked);
    list->clearSelection();
    list->setCurrentItem(nullptr);
    list->scrollToTop();
    list->horizontalScrollBar()->setValue(0);
}
} // namespace

QString NormalisedDescription(QAnyStringView stored)
{
    // An ASCII description (as catalogues hold them) is written in one go, from where the result
    // keeps it; any other goes through QString's case mapping, which may change its length.
    QString out;
    stored.visit([&out](auto chars) {
        const auto unit = [](auto ch) -> char16_t {
            if constexpr (std::is_same_v<decltype(ch), QChar>) return ch.unicode();
            else return char16_t(uchar(ch));
        };
        const auto first = chars.begin(); // a Latin-1 view's characters are bytes, a UTF-16 one's QChars
        const qsizetype kept = qMin<qsizetype>(chars.size(), 45);
        if (kept == 0 || !std::all_of(first, first + kept, [&unit](auto ch) { return unit(ch) < 0x80; })) return;
        qsizetype begin = 0, end = kept;
        while (begin < end && asciiBlank(unit(first[begin]))) ++begin;
        while (end > begin && asciiBlank(unit(first[end - 1]))) --end;
        if (begin == end) return;
        out.resize(end - begin);
        char16_t* o = reinterpret_cast<char16_t*>(out.data());
        for (qsizetype i = begin; i < end; ++i) {
            const char16_t c = unit(first[i]);
            if (i == 0) *o++ = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
            else *o++ = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        }
    });
    if (!out.isNull()) return out;
    const QString s = stored.isNull() ? QStringLiteral(" ") : stored.toString();
    if (s.isEmpty()) return s;
    return (s.left(1).toUpper() + s.mid(1, 44).toLower()).trimmed();
}

Entry LabEntry(QAnyStringView description, const QString& sectionCode, const QString& code)
{
    const QString desc = NormalisedDescription(description);
    const QString trimmed = sectionCode.trimmed();
    // a short section is written trimmed and padded to three, a longer one as stored
    const QStringView field = trimmed.size() < 3 ? QStringView(trimmed) : QStringView(sectionCode);
    return {fixedText(desc, u"LB", field, 3, code), QStringLiteral("LB"), code.trimmed(), trimmed, desc};
}

Entry SectionEntry(QAnyStringView description, const QString& sectionText, const QString& code)
{
    const QString desc = NormalisedDescription(description);
    return {fixedText(desc, sectionText, {}, 0, code), sectionText.trimmed(), code.trimmed(), QString(), desc};
}

Entry OtherSectionEntry(const QString& itemName, const QString& revenueId)
{
    return {itemName.trimmed() + QString(100, QLatin1Char(' ')) + revenueId.trimmed(), revenueId.trimmed(), QString(), QString(),
            itemName.trimmed()};
}

void SetUp(QListWidget* list)
{
    list->clear();
    delete filledWith(list); // nothing of the last fill is left
    layOutAsOneSize(list, 0);
    list->setSortingEnabled(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    if (!dynamic_cast<FixedPitchItemDelegate*>(list->itemDelegate())) list->setItemDelegate(new FixedPitchItemDelegate(list));
    KeepScrollBarGrooves(list);
}

void Add(QListWidget* list, const Entry& e)
{
    auto* item = new EntryItem(uncheckedItem(), std::make_shared<const Entry>(e));
    const QSignalBlocker block(list);
    layOutAsOneSize(list, 0);
    list->addItem(item);
}

void Fill(QListWidget* list, const QList<Entry>& entries)
{
    if (list->count() > 0 || !list->isSortingEnabled()) {
        for (const Entry& e : entries) Add(list, e);
        return;
    }
    const auto block = std::make_shared<const QList<Entry>>(entries);
    // The order of adding them one by one: by the items' own comparison of their texts (the
    // locale's collation), and of entries that compare equal the one added last first. Appended
    // in that order with sorting off, no item looks for its place among the others.
    QList<const Entry*> order;
    order.reserve(block->size());
    for (auto it = block->crbegin(); it != block->crend(); ++it) order << &*it;
    // one collator of the default locale for the whole sort, as a text's locale-aware comparison
    // takes for each pair
    const QCollator collation;
    std::stable_sort(order.begin(), order.end(), [&collation](const Entry* a, const Entry* b) { return collation.compare(a->text, b->text) < 0; });
    const QListWidgetItem unchecked = uncheckedItem();
    const QSignalBlocker blocker(list);
    list->setSortingEnabled(false);
    layOutAsOneSize(list, oneSizeLength(list, *block));
    {
        // the view and its selection hear of the thousands of items once, as a new list, not item
        // by item (the list was empty: nothing chosen, nothing to move)
        const QSignalBlocker quiet(list->model());
        for (qsizetype i = 0; i < order.size(); ++i) list->insertItem(int(i), new EntryItem(unchecked, SharedEntry(block, order[i])));
    }
    list->reset();
    list->setSortingEnabled(true);
    delete filledWith(list);
    new FilledWith(list, block);
}
void Refill(QListWidget* list, const QList<Entry>& entries)
{
    const FilledWith* last = filledWith(list);
    if (!last || *last->entries != entries || !holdsItsFill(list, *last->entries)) {
        SetUp(list);
        return Fill(list, entries);
    }
    reset(list);
}

void RefillFrom(QListWidget* list, const Recordset& rows, const std::function<QList<Entry>(const Recordset&)>& entriesOf)
{
    if (const FilledWith* last = filledWith(list); last && last->rows && last->rows->sameValues(rows) && holdsItsFill(list, *last->entries))
        return reset(list);
    Refill(list, entriesOf(rows));
    if (FilledWith* now = filledWith(list)) now->rows = rows;
}

Entry EntryOf(const QListWidgetItem* item)
{
    if (!item) return {};
    const EntryItem* entry = entryItem(item);
    Entry e = entry ? entry->entry() : Entry{};
    e.text = item->text();
    return e;
}

bool IsTicked(const QListWidgetItem* item)
{
    return item && checkOf(item) == Qt::Checked;
}

void SetTicked(QListWidgetItem* item, bool ticked)
{
    if (!item) return;
    QListWidget* list = item->listWidget();
    const QSignalBlocker block(list);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QListWidgetItem* Find(QListWidget* list, const QString& section, const QString& code)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const EntryItem* entry = entryItem(item);
        if (entry && Key(entry->entry().section) == Key(section) && Key(entry->entry().code) == Key(code)) return item;
    }
    return nullptr;
}

} // namespace PickList
