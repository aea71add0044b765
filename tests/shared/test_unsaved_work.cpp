// What a window holds for its patient, judged one way: every editor under the window against what
// it held when the window last loaded or saved, a box built later too; read-only boxes, the editors
// a window declares to hold no work and its own dialogs hold none; and the one question before the
// work goes.
#include "support/ListItems.h"
#include "shared/UnsavedWork.h"

#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A small window with one editor of each kind, some of them loaded with a patient's values.
struct HeldWindow {
    // Must stay the first member: the initializers below use it as parent, and members are
    // destroyed in reverse order, so the UnsavedWork goes before the window it watches. The raw
    // pointers are owned by their Qt parents.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Built while the window is still empty, so the editors created below have to be found later,
    // not at construction.
    UnsavedWork work{window.get()};
    QLineEdit* box = make<QLineEdit>("box");
    QLineEdit* shown = make<QLineEdit>("shown");
    QPlainTextEdit* note = make<QPlainTextEdit>("note");
    QTextEdit* rich = make<QTextEdit>("rich");
    QDateEdit* date = make<QDateEdit>("date");
    QComboBox* choice = make<QComboBox>("choice");
    QCheckBox* tick = make<QCheckBox>("tick");
    QGroupBox* options = make<QGroupBox>("options");
    // Both buttons share one parent, which makes them exclusive: checking optionB unchecks
    // optionA, and so that one click is expected to report both names.
    QRadioButton* optionA = new QRadioButton(options);
    QRadioButton* optionB = new QRadioButton(options);
    QListWidget* list = make<QListWidget>("list");
    // An EntryGrid counts as an editor by itself, while a plain FlexGrid counts once it is passed
    // to hold(): orders is, looked is not.
    EntryGrid* entry = make<EntryGrid>("entry");
    FlexGrid* orders = make<FlexGrid>("orders");
    FlexGrid* looked = make<FlexGrid>("looked");
    QGroupBox* search = make<QGroupBox>("search");
    // Sits inside the excluded group box, to show that exclude() covers what is under the widget
    // it is given.
    QLineEdit* searchBox = new QLineEdit(search);
    QDialog* dialog = new QDialog(window.get());
    QLineEdit* dialogBox = new QLineEdit(dialog);

    HeldWindow()
    {
        // held() answers with object names, so the widgets not built through make() are named by
        // hand where a test expects them.
        optionA->setObjectName(QStringLiteral("optionA"));
        optionB->setObjectName(QStringLiteral("optionB"));
        (new QVBoxLayout(options))->addWidget(optionA);
        options->layout()->addWidget(optionB);
        shown->setReadOnly(true);
        choice->addItems({QStringLiteral("ONE"), QStringLiteral("TWO")});
        for (const char* exam : {"CBC", "CREA"}) {
            auto* item = new QListWidgetItem(QString::fromLatin1(exam), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The unchecked state is set before settle(), so it belongs to what the window loaded;
            // a later tick is then a difference.
            item->setCheckState(Qt::Unchecked);
        }
        // The cast gives the braced list one element type; without it EntryGrid* and FlexGrid*
        // would not deduce to a common one.
        for (FlexGrid* g : {static_cast<FlexGrid*>(entry), orders, looked}) {
            g->setCols(3);
            g->setRows(2);
            g->setTextMatrix(1, 0, QStringLiteral(" 1")); // the fixed column numbers the row
        }
        // Done before settle(), so that the grid's loaded rows are part of what later changes are
        // compared with.
        work.hold(orders);
        work.exclude({search});
        // loaded: a date, an option and a shown value
        date->setDate(QDate(2026, 3, 4));
        optionA->setChecked(true);
        shown->setText(QStringLiteral("SANTOS"));
        // Has to come last: the date, the option and the texts set above become the loaded state,
        // and a case that changes nothing must hold nothing.
        work.settle();
    }
    template <typename T>
    T* make(const char* name)
    {
        // The window becomes the parent and owner, so nothing here needs deleting by hand.
        auto* w = new T(window.get());
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }
};

TEST(UnsavedWork, EachKindOfEditorHoldsWhatChangedSinceTheWindowLoaded)
{
    // Each case gives a change and the names held() must answer with afterwards; the lists are
    // compared in order, so optionA has to come before optionB.
    const struct {
        const char* change;
        std::function<void(HeldWindow&)> make;
        QStringList held;
    } cases[] = {
        {"nothing", [](HeldWindow&) {}, {}},
        {"a box typed", [](HeldWindow& w) { w.box->setText("38.4"); }, {"box"}},
        {"a box typed and emptied again", [](HeldWindow& w) { w.box->setText("38.4"); w.box->clear(); }, {}},
        {"a note typed", [](HeldWindow& w) { w.note->setPlainText("FOR A"); }, {"note"}},
        {"a rich text typed", [](HeldWindow& w) { w.rich->setPlainText("FOR A"); }, {"rich"}},
        {"a date changed", [](HeldWindow& w) { w.date->setDate(QDate(2026, 3, 5)); }, {"date"}},
        {"another choice", [](HeldWindow& w) { w.choice->setCurrentIndex(1); }, {"choice"}},
        {"a tick", [](HeldWindow& w) { w.tick->setChecked(true); }, {"tick"}},
        {"the other option", [](HeldWindow& w) { w.optionB->setChecked(true); }, {"optionA", "optionB"}},
        {"a list item ticked", [](HeldWindow& w) { w.list->item(1)->setCheckState(Qt::Checked); }, {"list"}},
        {"an entry grid's row", [](HeldWindow& w) { w.entry->setTextMatrix(1, 1, "HS"); }, {"entry"}},
        {"a held grid's row", [](HeldWindow& w) { w.orders->setTextMatrix(1, 2, "CREA"); }, {"orders"}},
        {"a grid looked at", [](HeldWindow& w) { w.looked->setTextMatrix(1, 2, "CREA"); }, {}},
        {"a read-only box shown anew", [](HeldWindow& w) { w.shown->setText("UY"); }, {}},
        {"a box declared to hold no work", [](HeldWindow& w) { w.searchBox->setText("SANTOS"); }, {}},
        {"a box of the window's own dialog", [](HeldWindow& w) { w.dialogBox->setText("SANTOS"); }, {}},
        {"a box built after the window loaded",
         [](HeldWindow& w) {
             // Created after settle(), so no loaded value was ever noted for it; its text must
             // count as work all the same.
             auto* late = new QLineEdit(w.options);
             late->setObjectName(QStringLiteral("late"));
             late->setText("FOR A");
         },
         {"late"}},
        {"a read-only box opened for editing, unchanged",
         [](HeldWindow& w) { w.shown->setReadOnly(false); }, {}},
        {"a read-only box opened for editing and typed",
         [](HeldWindow& w) {
             // The box was settled at "SANTOS" while read-only. Opened and left alone it matches
             // that and holds nothing, as the case above shows; "SANTOS, C." differs and is held.
             w.shown->setReadOnly(false);
             w.shown->setText("SANTOS, C.");
         },
         {"shown"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // A fresh window for each case, so that no change carries over into the next.
        HeldWindow w;
        c.make(w);
        EXPECT_EQ(w.work.held(), c.held);
    }
}

// The editors are found once and found again when a widget comes or goes under the window: what
// came after a first judgement counts at the next, what went counts no more.
TEST(UnsavedWork, EditorsThatComeOrGoAfterAJudgementAreJudgedAtTheNext)
{
    // Declared outside the loop because it takes over the boxes moved to it, which then outlive
    // the window they came from.
    QWidget elsewhere;
    const struct {
        const char* change;
        std::function<void(HeldWindow&)> make;
        QStringList held;
    } cases[] = {
        {"a box typed, in a frame built later",
         [](HeldWindow& w) {
             // The new box lies two group boxes deep under options, so widgets arriving inside a
             // nested frame have to be noticed too, not just direct children of the window.
             auto* frame = new QGroupBox(w.options);
             auto* late = new QLineEdit(new QGroupBox(frame));
             late->setObjectName(QStringLiteral("late"));
             late->setText("FOR A");
         },
         {"box", "late"}},
        {"a typed box brought in from another window",
         [&](HeldWindow& w) {
             // The text is typed while the box still belongs to the other window; it counts once
             // the box arrives, although nothing is typed after that.
             auto* moved = new QLineEdit(&elsewhere);
             moved->setObjectName(QStringLiteral("moved"));
             moved->setText("FOR A");
             moved->setParent(w.options);
         },
         {"box", "moved"}},
        {"the typed box deleted", [](HeldWindow& w) { delete w.box; }, {}},
        {"the typed box taken to another window", [&](HeldWindow& w) { w.box->setParent(&elsewhere); }, {}},
        {"the typed box declared to hold no work after all", [](HeldWindow& w) { w.work.exclude({w.box}); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        HeldWindow w;
        w.box->setText("38.4");
        // This first judgement matters: it makes the editors be found before the change, so the
        // second one shows that the earlier finding is not simply reused.
        ASSERT_EQ(w.work.held(), QStringList{"box"});
        c.make(w);
        EXPECT_EQ(w.work.held(), c.held);
    }
}

// A load or a save settles what it loaded or saved, and only that.
TEST(UnsavedWork, SettlingAPartLeavesTheRestHeld)
{
    HeldWindow w;
    w.box->setText("38.4");
    w.note->setPlainText("FOR A");
    w.orders->setTextMatrix(1, 2, "CREA");
    // Takes the present values of these two as their new loaded state; box keeps its old one,
    // empty, and with "38.4" in it is still held.
    w.work.settle({w.note, w.orders});
    EXPECT_EQ(w.work.held(), QStringList{"box"});
    w.work.settle();
    EXPECT_EQ(w.work.held(), QStringList());
    // Emptying counts here because the note was settled at "FOR A". In the earlier case a box
    // typed and emptied again went back to its loaded empty text and held nothing.
    w.note->clear();
    EXPECT_EQ(w.work.held(), QStringList{"note"});
}

// One question, only when something is held: Yes drops the work, No (the default) stays.
TEST(UnsavedWork, TheQuestionComesOnlyWithWorkHeld)
{
    HeldWindow w;
    // The record of boxes is shared between tests, so it is cleared before anything is counted.
    UiScript::reset();
    // With nothing held the answer is yes at once, without a box.
    EXPECT_TRUE(w.work.mayDrop("SANTOS (2026000002)", "UY (2026000003)"));
    EXPECT_TRUE(UiScript::shown().isEmpty());
    w.box->setText("38.4");
    for (const int answer : {vbYes, vbNo}) {
        UiScript::reset();
        // The answer has to be queued before mayDrop() is called, since the question is put and
        // answered within that call.
        UiScript::queueAnswer(answer);
        // The Yes pass runs first, yet the No pass is asked again about the same "38.4": mayDrop()
        // gives the answer but does not settle the work, which is left to the caller.
        EXPECT_EQ(w.work.mayDrop("SANTOS (2026000002)", "UY (2026000003)"), answer == vbYes);
        ASSERT_EQ(UiScript::shown().size(), 1);
        // The first name is the patient whose entries would be lost, the second the one about to
        // be opened.
        EXPECT_EQ(ShownBox(0).text, "What was entered for SANTOS (2026000002) was not yet saved.\n"
                                                   "Do you want to discard it and open UY (2026000003)?");
        EXPECT_EQ(ShownBox(0).title, "IMPORTANT MESSAGE");
    }
    // Leaves no boxes behind for whichever test runs next.
    UiScript::reset();
}

} // namespace
