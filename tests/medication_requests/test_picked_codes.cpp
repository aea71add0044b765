// A code chosen from a pick list is taken whole, however long it is: the code box's length limit
// restricts what is typed, never what the list gives. The pharmacy, supply and transcription
// entries, with catalogue codes of seven characters.
#include "RequestsFixture.h"

#include "medication_requests/frmCSREntry.h"
#include "medication_requests/frmPHEntry.h"
#include "medication_requests/frmTranscription.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QTest>
#include <functional>

namespace {

struct Entry {
    QDialog* window;
    EntryGrid* grid;
    QLineEdit* box;
};

class PickedCodeTest : public RequestsTest {
protected:
    template <class W>
    Entry open(const QString& idNum)
    {
        auto* w = new W(patient(idNum));
        m_window.reset(w);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return {w, w->mshflexEntry, w->txtEntry};
    }
    std::unique_ptr<QDialog> m_window;
};

TEST_F(PickedCodeTest, ALongCodeFromTheListIsTakenWhole)
{
    struct Case {
        const char* name;
        std::function<Entry()> open;
        const char *typed, *picked, *description;
        int nextColumn; // where Enter goes once the item is in
    };
    const Case cases[] = {
        // the out-patient's visit is priced at the out-patient price
        {"pharmacy", [this] { return open<frmPHEntry>("TX0002B"); }, "hepa", "MED0201", "HEPARIN", 3},
        {"supply", [this] { return open<frmCSREntry>("TX0001"); }, "guid", "SUP0001", "GUIDE WIRE", 4},
        {"transcription", [this] { return open<frmTranscription>("TX0001"); }, "hepa", "MED0201", "HEPARIN", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScript::reset();
        const Entry e = c.open();
        const QString code = QString::fromLatin1(c.picked);
        queuePick(code);
        enter(e.box, QString::fromLatin1(c.typed));
        EXPECT_TRUE(UiScript::texts().isEmpty()) << UiScript::lastText().toStdString();
        EXPECT_EQ(e.grid->TextMatrix(1, 1), code);
        EXPECT_TRUE(e.grid->TextMatrix(1, 2).startsWith(QString::fromLatin1(c.description))) << e.grid->TextMatrix(1, 2).toStdString();
        EXPECT_FALSE(e.grid->TextMatrix(1, 5).isEmpty());
        EXPECT_EQ(e.grid->Col(), c.nextColumn);
        // Back on the code cell the box shows the whole code; Enter there takes the same item again.
        e.grid->MoveTo(1, 1);
        EXPECT_EQ(e.box->text(), code);
        QTest::keyClick(e.box, Qt::Key_Return);
        EXPECT_EQ(e.grid->TextMatrix(1, 1), code);
        EXPECT_TRUE(UiScript::texts().isEmpty()) << UiScript::lastText().toStdString();
        // Typing is still held to the column's length, on that cell too.
        e.grid->MoveTo(1, 1);
        e.box->selectAll();
        QTest::keyClick(e.box, Qt::Key_Backspace);
        QTest::keyClicks(e.box, QStringLiteral("ABCDEFGH"));
        EXPECT_EQ(e.box->text(), QStringLiteral("ABCDE"));
    }
}

} // namespace
