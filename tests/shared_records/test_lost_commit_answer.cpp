// A save whose commit's answer was lost, met by the next save of any road (not an entry window's,
// which asks first): a save is a transaction that writes through a checked road, and the next one
// is never made before the user hears what became of the lost one.
#include "support/ServerLink.h"
#include "support/TestDatabase.h"

#include "hospital/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/CheckedSave.h"

#include <QCoreApplication>
#include <QScopeGuard>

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

// The marks' functions dropped by another program after the sign-in checked them: a save is
// refused in words that say what to do, nothing of it kept, where the server's own "function ...
// does not exist" came at every save.
TEST_F(LostCommitAnswerRoads, ASaveWhoseMarkFunctionWasDroppedSinceTheSignInIsRefusedInWords)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "the marks are PostgreSQL's";
    conn().setSavingUser(QStringLiteral("CL001"));
    const int before = codes();
    const struct {
        const char* bend;
        const char* code;
    } bends[] = {{"DROP FUNCTION cathlab.tbsaves_mark(text, text, text)", "42883"},
                 {"DROP FUNCTION cathlab.tbsaves_prune()", "42883"},
                 {"DROP TABLE cathlab.tbsaves", "42P01"}};
    for (const auto& [bend, code] : bends) {
        SCOPED_TRACE(bend);
        auto other = TestDatabase::openAnother();
        other->execute(QString::fromLatin1(bend));
        try {
            addCode("91009");
            ADD_FAILURE() << "saved without its mark";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Nothing was saved: the database lacks the functions by which each save "
                                                                  "here is marked as kept")))
                << e.description().toStdString();
            EXPECT_EQ(e.code(), QString::fromLatin1(code));
        }
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(codes(), before);
        if (QByteArray(bend).startsWith("DROP TABLE")) continue; // the last: the marks themselves are gone
        // the owner's sign-in makes them again, and the next save goes in with its mark
        EXPECT_EQ(HospitalSchema::prepare(*other, false), QStringList());
        addCode("91009");
        EXPECT_EQ(codes(), before + 1);
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLRVS WHERE RVSCode = '91009'"));
    }
}

// The marks are no other role's to read, write or remove: a workstation whose database user has no
// right on the table (only on its own work) writes its save's mark through the marks' functions, and
// that role, as any, may neither read the marks nor remove one (a mark removed made a kept save look
// lost, and the user saved it twice). The functions do their own work only: the prune leaves a
// week's marks, the question answers for one identity, a mark is never written over another.
TEST_F(LostCommitAnswerRoads, AWorkstationsUserWritesItsMarkThroughTheFunctionsAndNoRoleReadsOrRemovesTheMarks)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "PostgreSQL's roles";
    const QString role = QStringLiteral("cltest_%1_station").arg(QCoreApplication::applicationPid());
    conn().executeScript(QStringLiteral("DROP ROLE IF EXISTS %1;\nCREATE ROLE %1;\n"
                                        "GRANT USAGE ON SCHEMA clinical_area TO %1;\n"
                                        "GRANT SELECT, INSERT ON clinical_area.tbclrvs TO %1;\n"
                                        "GRANT USAGE ON ALL SEQUENCES IN SCHEMA clinical_area TO %1;\n"
                                        // the tests' own mark of a table written, which every insert makes
                                        "GRANT USAGE ON SCHEMA cltest TO %1;\nGRANT INSERT ON cltest.changed TO %1;")
                             .arg(role));
    const auto dropRole = qScopeGuard([&] { conn().executeScript(QStringLiteral("DROP OWNED BY %1;\nDROP ROLE %1;").arg(role)); });
    const QString marks = QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbSaves");
    const int before = count(marks);
    auto station = TestDatabase::openAnother();
    station->execute(QStringLiteral("SET ROLE %1").arg(role));
    station->setSavingUser(QStringLiteral("CL002"));
    SaveChecked(*station, {}, {}, {}, [](const CheckedWrite& w) {
        w.appendsTo(QStringLiteral("CLINICAL_AREA..tbCLRVS"));
        w.connection().nameSave(QStringLiteral("saved as RVS code 91003"));
        w.connection().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLRVS (ItemID, RVSCode) VALUES ('CL002', '91003')"));
    });
    ASSERT_EQ(count(marks), before + 1);
    const QString id = DbValue::text(conn().scalar(QStringLiteral("SELECT SaveID FROM CATHLAB..tbSaves WHERE UserID = 'CL002' "
                                                                  "ORDER BY SavedOn DESC LIMIT 1")));
    ASSERT_FALSE(id.isEmpty());
    for (const QString& sql : {QStringLiteral("SELECT COUNT(*) FROM cathlab.tbsaves"), QStringLiteral("DELETE FROM cathlab.tbsaves"),
                               QStringLiteral("DELETE FROM cathlab.tbsaves WHERE saveid = '%1'").arg(id),
                               QStringLiteral("UPDATE cathlab.tbsaves SET savedon = savedon - INTERVAL '8 days'"),
                               QStringLiteral("INSERT INTO cathlab.tbsaves (saveid, savedon) VALUES ('x', LOCALTIMESTAMP)")}) {
        SCOPED_TRACE(sql.toStdString());
        try {
            station->execute(sql);
            ADD_FAILURE() << "the role reached the marks";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), QStringLiteral("42501")) << e.serverText().toStdString();
        }
    }
    station->scalar(QStringLiteral("SELECT cathlab.tbsaves_prune()"));
    const auto kept = [&](const QString& saveId) {
        return DbValue::toLong(station->scalar(QStringLiteral("SELECT CASE WHEN cathlab.tbsaves_kept(?) THEN 1 ELSE 0 END"), {saveId}));
    };
    EXPECT_EQ(kept(id), 1);
    EXPECT_EQ(kept(QStringLiteral("no such save")), 0);
    EXPECT_THROW(station->scalar(QStringLiteral("SELECT cathlab.tbsaves_mark(?, 'another', 'CL003')"), {id}), DbError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbSaves WHERE SaveID = ? AND Saved = 'saved as RVS code 91003'"), {id}), 1);
    station->execute(QStringLiteral("RESET ROLE"));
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
