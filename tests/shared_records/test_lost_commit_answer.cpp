// A save whose commit's answer was lost, met by the next save of any road (not an entry window's,
// which asks first): a save is a transaction that writes through a checked road, and the next one
// is never made before the user hears what became of the lost one.
#include "support/ServerLink.h"
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/CheckedSave.h"

namespace {

class LostCommitAnswerRoads : public DbTest {
protected:
    // A checked save that adds one line to the station's RVS codes.
    void addCode(const char* code)
    {
        SaveChecked(conn(), {}, {}, {}, [code](const CheckedWrite& w) {
            w.appendsTo(QStringLiteral("CLINICAL_AREA..tbCLRVS"));
            w.connection().nameSave(QStringLiteral("saved as RVS code %1").arg(QLatin1String(code)));
            w.connection().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLRVS (ItemID, RVSCode) VALUES ('CL002', ?)"),
                                   {QString::fromLatin1(code)});
        });
    }
    int codes() { return count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLRVS WHERE ItemID = 'CL002'")); }
};

// A save leaves its mark on PostgreSQL (what it saved in words, the workstation's user), none on
// SQLite, whose commit is made in the program and never loses its answer; a transaction that
// wrote through no checked road (no save) leaves none either.
TEST_F(LostCommitAnswerRoads, ASaveLeavesItsMarkOnPostgreSQLAndNoneOnSQLite)
{
    conn().setSavingUser(QStringLiteral("CL001"));
    const QString marks = QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbSaves");
    const int before = count(marks);
    InTransaction(conn(), [this](const OpenTransaction&) {
        conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES ('T1', 'no save')"));
    });
    EXPECT_EQ(count(marks), before);
    addCode("91001");
    if (!TestDatabase::usingPostgres()) {
        EXPECT_EQ(count(marks), before);
        return;
    }
    ASSERT_EQ(count(marks), before + 1);
    const Recordset mark = conn().query(QStringLiteral("SELECT Saved, UserID, SavedOn FROM CATHLAB..tbSaves ORDER BY SavedOn DESC LIMIT 1"));
    EXPECT_EQ(mark.text(QStringLiteral("Saved")), "saved as RVS code 91001");
    EXPECT_EQ(mark.text(QStringLiteral("UserID")), "CL001");
    // a week's marks are kept: the next save lets go of older ones
    conn().execute(QStringLiteral("UPDATE CATHLAB..tbSaves SET SavedOn = ?"), {QDateTime::currentDateTime().addDays(-8)});
    addCode("91002");
    EXPECT_EQ(count(marks), 1);
}

// Kept or not, the next save is refused in the words of the outcome (nothing of it written), and
// the one after it goes through; while the server cannot be reached it is refused as not known yet.
TEST_F(LostCommitAnswerRoads, TheNextSaveOfAnyRoadIsRefusedInTheWordsOfTheLostSavesOutcome)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const struct {
        LostCommitAnswer::Outcome outcome;
        bool away;
        const char* told;
        int kept;
    } cases[] = {{LostCommitAnswer::Outcome::Kept, false, "The last save was kept: saved as RVS code 91001.", 1},
                 {LostCommitAnswer::Outcome::NotKept, false, "The last save was not kept: nothing of it was saved.", 0},
                 {LostCommitAnswer::Outcome::Kept, true, "The last save was kept: saved as RVS code 91001.", 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.told);
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLRVS WHERE ItemID = 'CL002'"));
        const int before = codes();
        {
            LostCommitAnswer lost(conn(), k.outcome);
            lost.runWhileCommitting(
                [&] {
                    try {
                        addCode("91001");
                        ADD_FAILURE() << "the commit's answer came";
                    } catch (const DbLinkLost& e) {
                        EXPECT_TRUE(e.description().contains(QLatin1String("Whether it was kept is not known yet"))) << e.what();
                    }
                },
                k.away);
            EXPECT_TRUE(conn().saveOutcomeUnknown());
            if (k.away) {
                try {
                    addCode("91002");
                    ADD_FAILURE() << "saved while the last save's outcome was not known";
                } catch (const SaveOutcomeUnknown& e) {
                    EXPECT_TRUE(e.description().startsWith(QLatin1String("Whether the last save was kept is not known yet"))) << e.what();
                }
                lost.reachableAgain();
            }
        }
        try {
            addCode("91002");
            ADD_FAILURE() << "saved before the last save's outcome was told";
        } catch (const DbError& e) {
            EXPECT_EQ(e.description(), QString::fromLatin1(k.told) +
                                           QStringLiteral(" Nothing else was saved: look at what the window shows now before saving again."));
        }
        EXPECT_FALSE(conn().saveOutcomeUnknown());
        EXPECT_EQ(codes(), before + k.kept);
        addCode("91003");
        EXPECT_EQ(codes(), before + k.kept + 1);
    }
}

} // namespace
