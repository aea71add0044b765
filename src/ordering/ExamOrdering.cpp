/*
 * Keeps three things in step while exams are ordered: the ticks in the section lists, the orders
 * grid and the grid of profile members. A tick runs the section's gate and then AddExam, which
 * does its checks, asks for remarks, finds the price and only then writes the order row; a refusal
 * on the way takes the tick back, except for a picker exam already on order. Clearing a tick
 * removes the row through TakeBack. Sections without a list of their own go through the request
 * entry window, whose answer is merged into the same grids. Attach has to come first, since nearly
 * every method works on the controls it hands over.
 */
#include "ordering/ExamOrdering.h"

#include "ordering/ExamOrderingData.h"
#include "ordering/OrdersGrid.h"
#include "ordering/PickList.h"
#include "ordering/SectionGate.h"
#include "ordering/SectionPickers.h"
#include "ordering/frmRemarks.h"
#include "platform/db/Recordset.h"
#include "platform/text/Key.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowRegistry.h"
#include "shared/clsParameters.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/ExamOrderChecks.h"
#include "shared/orders/ProfileGrid.h"
#include "shared/WindowOpener.h"
#include "shared/orders/RequestChecks.h"
#include "shared/patient/PatientContext.h"

#include <QLineEdit>
#include <QListWidget>

using ExamOrderingData::Catalogue;

// One exam being added: where its entry is and how its section orders.
struct ExamOrdering::Source {
    QListWidgetItem* item = nullptr;
    QString listName;
    PickList::Entry entry;
    bool laboratory = false;     // profiles, the specimen and the laboratory section
    bool priced = true;          // audiometry writes no amount
    bool international = true;   // pulmonary writes the plain price
    bool statWritten = true;     // audiometry writes an empty STAT
    bool silentDuplicate = false; // pickers: an exam already ordered stays ticked without a word
    QString duplicateMessage;
};

ExamOrdering& ExamOrdering::instance()
{
    static ExamOrdering ordering;
    return ordering;
}

// Keeps pointers to controls owned by the window; a new window has to attach its own before the
// next use.
void ExamOrdering::Attach(const Controls& controls)
{
    m_c = controls;
}

void ExamOrdering::EmptyGrids()
{
    // Both codes belong to the orders being dropped; "0" keeps them from going along with the next
    // ones.
    m_c.patient->TransplantID = QStringLiteral("0");
    m_c.patient->DialysisID = QStringLiteral("0");
    OrdersGrid::SetUp(*m_c.orders, 4155, Session.HospitalInfo.IsShowAmount);
    SetUpProfileGrid(*m_c.profiles);
}

void ExamOrdering::DropOrders()
{
    // Forgets which processed exams were already asked about, so the next set of orders starts
    // with its questions open.
    m_processedSeen.clear();
    QList<QListWidget*> lists{m_c.lab, m_c.xray, m_c.ultra, m_c.others};
    // a picker never opened has no tick; asking for it would load it
    for (QWidget* w : WindowRegistry::loaded())
        if (auto* picker = qobject_cast<SectionPicker*>(w)) lists << picker->lstList;
    for (QListWidget* list : lists)
        for (int i = 0; i < list->count(); ++i)
            if (PickList::IsTicked(list->item(i))) Untick(list->item(i));
    EmptyGrids();
}

void ExamOrdering::LoadOrderingLists()
{
    EmptyGrids();
    Session.PendingExamMessageHead = QStringLiteral("The same exam had been requested at...");
    Session.PendingExamMessageTail = QStringLiteral("   and it is Pending...");

    struct Fill { QListWidget* list; Catalogue catalogue; };
    QList<Fill> fills;
    // Matched by position with PickerSections(): the first section gets Audio, the last Neuro. A
    // section added or moved there needs the same change here, and more than seven would read past
    // the end.
    const Catalogue pickerCatalogues[] = {Catalogue::Audio, Catalogue::HS, Catalogue::Nuclear, Catalogue::PT,
                                          Catalogue::RTS, Catalogue::CT, Catalogue::Neuro};
    const QStringList sections = PickerSections();
    // Asking for each picker loads it, so after this the pickers exist even if the user never
    // opens one.
    for (int i = 0; i < sections.size(); ++i) fills << Fill{PickerForSection(sections[i])->lstList, pickerCatalogues[i]};
    fills << Fill{m_c.lab, Catalogue::Laboratory} << Fill{m_c.xray, Catalogue::Xray} << Fill{m_c.ultra, Catalogue::Ultra};
    // A catalogue that cannot be read leaves its list empty; the others are still filled.
    for (const Fill& f : fills) {
        try {
            const Recordset rows = ExamOrderingData::CatalogueRows(SharedConnection(), f.catalogue);
            PickList::RefillFrom(f.list, rows, [&f](const Recordset& read) { return ExamOrderingData::CatalogueEntries(read, f.catalogue); });
        } catch (const std::exception&) {
            PickList::SetUp(f.list);
        }
    }
    try {
        const QString main = StationParameters().MainRevenueID();
        PickList::Refill(m_c.others, ExamOrderingData::OtherSectionEntries(SharedConnection(), main));
    } catch (const std::exception&) {
        PickList::SetUp(m_c.others);
    }
}

void ExamOrdering::Untick(QListWidgetItem* item)
{
    PickList::SetTicked(item, false);
}

// Turns the list name stored in an order row back into the list itself. The names must be the ones
// ListClicked and PickerClicked write; an unknown one gives null, and callers then skip the
// unticking.
QListWidget* ExamOrdering::ListNamed(const QString& name) const
{
    if (name == QLatin1String("lstListUltra")) return m_c.ultra;
    if (name == QLatin1String("lstListXray")) return m_c.xray;
    if (name == QLatin1String("lstListLaboratory")) return m_c.lab;
    if (SectionPicker* p = PickerByListName(name)) return p->lstList;
    return nullptr;
}

// The order of that section and exam leaves the grid, and its entry, wherever it is, is unticked.
void ExamOrdering::TakeBack(const QString& dept, const QString& code)
{
    const int row = OrdersGrid::Find(*m_c.orders, dept, code);
    // An exam that is not on the grid gives a negative row and nothing happens, so clearing a tick
    // that never became an order does no harm.
    if (row >= 0) RemoveOrderAt(row);
}

void ExamOrdering::RemoveOrderAt(int row)
{
    FlexGrid& grid = *m_c.orders;
    if (row < 1 || row >= grid.Rows() || OrdersGrid::IsEmpty(grid)) return;
    // The row is read before it is removed, because its list name, section and code are needed to
    // find the tick and the profile members.
    const OrderLine o = OrdersGrid::Read(grid, row);
    if (QListWidget* list = ListNamed(o.list)) Untick(PickList::Find(list, o.dept.trimmed(), o.code.trimmed()));
    // If the order was a profile, its members must go too; otherwise those exams would still be
    // refused as already covered by it.
    ClearProfileExams(o.code.trimmed(), *m_c.profiles);
    OrdersGrid::Remove(grid, row);
}

void ExamOrdering::ListClicked(QListWidgetItem* item)
{
    if (!item) return;
    const PickList::Entry e = PickList::EntryOf(item);
    // The click arrives after the tick has changed: a ticked entry is to be added, an unticked one
    // taken back.
    if (!PickList::IsTicked(item)) return TakeBack(e.section, e.code);
    QListWidget* list = item->listWidget();
    SectionGate::EntryPoint entry = SectionGate::EntryPoint::LabList;
    Source s;
    s.item = item;
    s.entry = e;
    if (list == m_c.lab) {
        s.listName = QStringLiteral("lstListLaboratory");
        s.laboratory = true;
        s.duplicateMessage = QStringLiteral("Examination is already in the orders list.");
    } else {
        entry = list == m_c.ultra ? SectionGate::EntryPoint::UltraList : SectionGate::EntryPoint::XrayList;
        s.listName = list == m_c.ultra ? QStringLiteral("lstListUltra") : QStringLiteral("lstListXray");
        s.duplicateMessage = QStringLiteral("Examination is already in the Orders List!");
    }
    try {
        // Whether the gate refuses or fails, the tick is taken back, so a tick does not stand for
        // an exam that was never ordered.
        if (SectionGate::Run(entry, e.section, SectionGate::DepartmentText(e.section), m_c.patient->IDNum, m_c.patient->PatientType) !=
            SectionGate::Result::Passed)
            return Untick(item);
    } catch (const std::exception& ex) {
        ShowErrorNotice(ex);
        return Untick(item);
    }
    AddExam(s);
}

// Adds or takes back an exam chosen in a section picker. No gate runs here, as OthersClicked runs
// it before it opens the picker.
void ExamOrdering::PickerClicked(SectionPicker* picker, QListWidgetItem* item)
{
    if (!item || !m_c.orders) return;
    const PickList::Entry e = PickList::EntryOf(item);
    if (!PickList::IsTicked(item)) return TakeBack(e.section, e.code);
    Source s;
    s.item = item;
    s.entry = e;
    s.listName = picker->ListName;
    s.silentDuplicate = true;
    // Section "AU" gets no amount, no STAT and no international rate, "PA" an amount and STAT at
    // the plain price, and other sections all three.
    s.priced = picker->Section != QLatin1String("AU");
    s.statWritten = s.priced;
    s.international = s.priced && picker->Section != QLatin1String("PA");
    AddExam(s);
}

// Returns true only when an order was written. Everything that can refuse comes before the row is
// placed, so a stopped add has only the tick and any loaded profile members to undo.
bool ExamOrdering::AddExam(const Source& s)
{
    const QString id = m_c.patient->IDNum;
    const QString section = s.entry.section, code = s.entry.code;
    bool profile = false;
    try {
        // Found out first but acted on only after the pending and processed-today checks, so their
        // messages come before the one about a duplicate.
        const bool already = OrdersGrid::Find(*m_c.orders, section, code) >= 0;
        if (CheckExamRequestStatus(SharedConnection(), id, code, section)) {
            Untick(s.item);
            return false;
        }
        if (!ExamProcessedTodayAccepted(SharedConnection(), id, code, section, m_processedSeen)) {
            Untick(s.item);
            return false;
        }
        if (already) {
            // The tick stays because the exam really is on order.
            if (s.silentDuplicate) return false;
            MsgBox(s.duplicateMessage, vbExclamation, QStringLiteral("Message"));
            Untick(s.item);
            return false;
        }
        if (s.laboratory) {
            // From here the profile's members are in the profile grid, so each later way out
            // without an order must clear them again.
            profile = LoadExamProfiles(SharedConnection(), code, *m_c.profiles);
            if (profile) {
                CheckOrderExamInProfile(*m_c.profiles, *m_c.orders, OrderRow::Code);
            } else if (CheckExamInProfile(code, *m_c.profiles)) {
                // A single exam that belongs to a profile already on the grid is refused, as it
                // would be ordered twice.
                Untick(s.item);
                return false;
            }
        }
    } catch (const std::exception& ex) {
        ShowErrorNotice(ex);
        // The flag is still false if loading the profile itself threw; it is true only for a
        // failure after the members were loaded.
        if (profile) ClearProfileExams(code, *m_c.profiles);
        Untick(s.item);
        return false;
    }
    // The remarks dialog: anything but Enter cancels the add.
    auto cancel = [&] {
        if (profile) ClearProfileExams(code, *m_c.profiles);
        Untick(s.item);
        return false;
    };
    std::optional<ExamOrderAnswer> answer;
    try {
        frmRemarks* dialog = frmRemarks::instance();
        // The specimen applies to laboratory exams alone; for others the order row gets "0"
        // further down.
        if (!s.laboratory) dialog->DisableSpecimen();
        answer = dialog->ShowModal(RemarksRequest(section, s.laboratory ? code : QString(), *m_c.patient));
        if (answer) {
            // The codes are kept on the patient, not just in the answer, because the order row
            // below and the next save take them from there.
            m_c.patient->TransplantID = answer->transplantID;
            m_c.patient->DialysisID = answer->dialysisID;
        }
    } catch (const std::exception& ex) {
        ShowErrorNotice(ex);
        // Closes a dialog that was already loaded when the error came, without creating one just
        // to close it.
        if (frmRemarks::isLoaded()) frmRemarks::existing()->close();
        return cancel();
    }
    if (!answer) return cancel();

    QString amount;
    if (s.priced) {
        try {
            amount = ExamOrderingData::ExamAmount(SharedConnection(), section, m_c.patient->RoomClass, code);
            // The tests run from cheap to costly: the patient is looked up only if the section
            // takes the international rate and the station allows it.
            if (s.international && StationParameters().AllowInternationalRate() &&
                IsInternationalPatient(SharedConnection(), id))
                amount = ExamOrderingData::InternationalAmount(amount);
        } catch (const std::exception& ex) {
            ShowErrorNotice(ex);
            return cancel();
        }
    }
    // A profile ordered: its members already on order leave the grid, their entries unticked.
    if (profile) {
        // Runs from the bottom up so that a removal does not shift rows still to be visited. With
        // members on rows 1 and 3, row 3 goes first and row 1 is still row 1.
        for (int r = m_c.orders->Rows() - 1; r >= 1; --r) {
            // Removing the last order leaves nothing more to read.
            if (OrdersGrid::IsEmpty(*m_c.orders)) break;
            const OrderLine o = OrdersGrid::Read(*m_c.orders, r);
            if (o.dept.trimmed() != QLatin1String("LB")) continue;
            for (int p = 1; p < m_c.profiles->Rows(); ++p) {
                // the profile's code as the catalogue's rows spell it
                if (Key(m_c.profiles->TextMatrix(p, ProfileRow::ProfileID)) != Key(code) ||
                    Key(m_c.profiles->TextMatrix(p, ProfileRow::ExamID)) != Key(o.code))
                    continue;
                if (QListWidget* list = ListNamed(o.list)) Untick(PickList::Find(list, o.dept.trimmed(), o.code.trimmed()));
                ClearProfileExams(o.code.trimmed(), *m_c.profiles);
                OrdersGrid::Remove(*m_c.orders, r);
                // Leaving the inner loop at once matters: the profile grid has just been changed
                // and order row r is gone, so neither index may be used again.
                break;
            }
        }
    }
    OrderLine o;
    o.dept = section;
    o.code = code;
    o.description = s.entry.description;
    o.qty = QStringLiteral("1");
    o.amount = amount;
    o.section = s.laboratory ? s.entry.labSection : QString();
    o.stat = s.statWritten ? answer->stat : QString();
    o.remarks = answer->remarks;
    o.list = s.listName;
    o.string = s.entry.text;
    // The entry's position within its list, kept as text like the other cells.
    o.index = QString::number(s.item->listWidget()->row(s.item));
    o.specimen = s.laboratory ? answer->specimen : QStringLiteral("0");
    o.transplant = m_c.patient->TransplantID;
    o.dialysis = m_c.patient->DialysisID;
    o.amPickUp = answer->amPickUp ? QStringLiteral("1") : QStringLiteral("0");
    o.reasonOfProcedure = answer->reason;
    OrdersGrid::Place(*m_c.orders, o);
    return true;
}

// The examination request entry for a section, over the orders on the grid: what it answers is
// taken into the grid when it closes.
void ExamOrdering::OpenRequestEntry(const QString& caption, const QString& section)
{
    WindowOpener::RequestEntryAnswer answer;
    try {
        // If opening the entry fails, no answer is merged and both grids stay as they were.
        answer = WindowOpener::open(*m_c.patient, RequestEntryFor(caption, section));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    TakeRequestEntryAnswer(answer);
}

WindowOpener::RequestEntryRequest ExamOrdering::RequestEntryFor(const QString& caption, const QString& section) const
{
    // The current orders and profile members go along, so the entry can take account of what is
    // already on the grids.
    return {.caption = caption, .section = section, .orders = OrdersGrid::Orders(*m_c.orders), .profiles = ProfileMembers(*m_c.profiles)};
}

void ExamOrdering::TakeRequestEntryAnswer(const WindowOpener::RequestEntryAnswer& answer)
{
    // Removals come before additions, so an exam taken off and then ordered again in the entry
    // ends up on the grid. They also count when the entry was not accepted, whereas everything
    // after the next line needs acceptance.
    for (const OrderLine& o : answer.takenOff) TakeBack(o.dept, o.code);
    if (!answer.accepted) return;
    for (const OrderLine& o : answer.orders) OrdersGrid::Place(*m_c.orders, o);
    for (const ProfileMember& m : answer.profiles) PlaceProfileMember(*m_c.profiles, m);
    for (const RepeatQuestionBasis& b : answer.processedSeen) NoteRepeatBasis(m_processedSeen, b);
    // The codes last chosen in the entry's remarks go with the next order save.
    m_c.patient->TransplantID = answer.transplantID;
    m_c.patient->DialysisID = answer.dialysisID;
}

void ExamOrdering::OthersClicked(QListWidgetItem* item)
{
    // Clearing a tick here removes no order, as these entries stand for whole sections and not for
    // exams.
    if (!item || !PickList::IsTicked(item)) return;
    const PickList::Entry e = PickList::EntryOf(item);
    const QString code = e.section;
    // Drops the last two characters of the entry's text to get the name: "ABCDE" becomes "ABC".
    // qMin limits the cut for shorter texts, so "A" becomes empty.
    const QString namePart = e.text.trimmed().chopped(qMin<qsizetype>(2, e.text.trimmed().size()));
    const QString id = m_c.patient->IDNum;
    try {
        if (SectionGate::Run(SectionGate::EntryPoint::OthersList, code, SectionGate::DepartmentText(code, namePart), id, m_c.patient->PatientType, false) !=
            SectionGate::Result::Passed)
            return Untick(item);
        if (SectionPicker* picker = PickerForSection(code)) {
            // For sections with a picker the cash basis is checked as a separate step, except for
            // "NE".
            if (code != QLatin1String("NE") && SectionGate::CashBasis(code, id, m_c.patient->PatientType) != SectionGate::Result::Passed) return Untick(item);
            picker->txtDept->setText(e.text);
            runModal(picker);
            if (picker->isVisible()) picker->hide();
            // Returns with the entry still ticked, unlike the request entry path below;
            // UntickOtherSection finds an entry by the same text that was put into txtDept.
            return;
        }
    } catch (const std::exception& ex) {
        ShowErrorNotice(ex);
        return Untick(item);
    }
    QString caption = namePart;
    // These two sections have fixed captions; the others use the name cut from the list entry.
    if (code == QLatin1String("MI")) caption = QStringLiteral("MRI Request Entry");
    else if (code == QLatin1String("WC")) caption = QStringLiteral("Centre for Women Request Entry");
    OpenRequestEntry(caption, code);
    Untick(PickList::Find(m_c.others, code, QString()));
}

void ExamOrdering::SearchClicked(const QString& section)
{
    using EP = SectionGate::EntryPoint;
    // Anything other than "LB" and "US" is treated as X-ray, for the gate here and for the caption
    // below.
    const EP entry = section == QLatin1String("LB") ? EP::LabSearch : section == QLatin1String("US") ? EP::UltraSearch : EP::XraySearch;
    try {
        if (SectionGate::Run(entry, section, SectionGate::DepartmentText(section), m_c.patient->IDNum, m_c.patient->PatientType) != SectionGate::Result::Passed)
            return;
    } catch (const std::exception& ex) {
        ShowErrorNotice(ex);
        return;
    }
    const QString caption = section == QLatin1String("LB")   ? QStringLiteral("Laboratory Request Entry")
                            : section == QLatin1String("US") ? QStringLiteral("Ultrasound Request Entry")
                                                             : QStringLiteral("Xray Request Entry");
    OpenRequestEntry(caption, section);
}

// Clears the tick of a section entry found by its text, ignoring spaces at either end. The search
// does not stop at the first match, so entries with equal text are all cleared.
void ExamOrdering::UntickOtherSection(const QString& entryText)
{
    if (!m_c.others) return;
    for (int i = 0; i < m_c.others->count(); ++i)
        if (m_c.others->item(i)->text().trimmed() == entryText.trimmed()) Untick(m_c.others->item(i));
}
