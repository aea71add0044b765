// The stock item pick list ("prjListDrugs.clsListDrugs"): the items of a location narrowed to the
// typed letters, on the connection it was given or, given none, on the run's own connection.
#include "support/StockListPick.h"
#include "support/TestDatabase.h"

#include <memory>

class DrugListTest : public DbTest {};

namespace {

// Shows the list for the typed text; the list, when it opens, gives its codes and the one asked
// for is chosen.
struct Shown {
    QString chosen;
    QStringList listed;
    QString title;
    bool opened = false;
};
Shown showList(clsListDrugs& list, const QString& typed, const QString& location, const QString& pick)
{
    Shown s;
    UiScript::reset();
    queueStockListPick(pick, s.listed, &s.title);
    s.chosen = list.ShowList(typed, false, location);
    s.opened = UiScript::dialogsRun().contains(QStringLiteral("frmCodeSearchList"));
    UiScript::reset(); // a list that never opened leaves its answer queued
    return s;
}

} // namespace

TEST_F(DrugListTest, ALocationsItemsNarrowedToTheTypedLettersWithOrWithoutAConnectionOfItsOwn)
{
    const struct {
        const char *typed, *location, *pick;
        QStringList listed;
    } cases[] = {
        {"LIDO", "20", "MED0401", {"MED0401"}},
        {"l", "20", "MED0401", {"MED0401"}},              // lower case too
        {"GU", "21", "SUP0001", {"SUP0001"}},
        {"DRUG", "36", "SUP0004", {"SUP0004"}},
        {"MED02", "20", "MED0201", {"MED0201"}},          // the start of a code
        {"", "36", "MED0201", {"SUP0004", "MED0201"}},    // nothing typed: the whole location, by name
        {"ZZZ", "20", "", {}},                           // nothing matches: no list, nothing chosen
    };
    for (bool own : {false, true}) {
        std::unique_ptr<clsListDrugs> list(ComponentFactory::createAs<clsListDrugs>(QStringLiteral("prjListDrugs.clsListDrugs")));
        ASSERT_TRUE(list);
        // start-up connects the supplies list only when the hospital lists by generic name
        if (own) list->setConnection(&conn());
        EXPECT_EQ(list->isConnected(), own);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(own ? "own connection, " : "no connection, ") + c.typed);
            const Shown s = showList(*list, QString::fromLatin1(c.typed), QString::fromLatin1(c.location), QString::fromLatin1(c.pick));
            EXPECT_EQ(s.listed, c.listed);
            EXPECT_EQ(s.opened, !c.listed.isEmpty());
            EXPECT_EQ(s.chosen, c.pick);
        }
    }
}

TEST_F(DrugListTest, TheListIsTitledForWhatTheLocationStocks)
{
    const struct {
        const char *typed, *location, *pick, *title;
    } cases[] = {
        {"LIDO", "20", "MED0401", "Medicines"},
        {"LIDO", "", "MED0401", "Medicines"},   // no location: the pharmacy's
        {"GU", "21", "SUP0001", "Supplies"},
        {"", "35", "SUP0003", "Supplies"},      // no type of its own: its stock cards are central supply's
        {"", "36", "MED0201", "Medicines"},     // nor here: the pharmacy's
    };
    std::unique_ptr<clsListDrugs> list(ComponentFactory::createAs<clsListDrugs>(QStringLiteral("prjListDrugs.clsListDrugs")));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " at " + c.location);
        const Shown s = showList(*list, QString::fromLatin1(c.typed), QString::fromLatin1(c.location), QString::fromLatin1(c.pick));
        ASSERT_TRUE(s.opened);
        EXPECT_EQ(s.title, QString::fromLatin1(c.title));
        EXPECT_EQ(s.chosen, QString::fromLatin1(c.pick));
    }
}
