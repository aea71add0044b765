// A record's one row written from its columns: the row another program stored under a padded or
// small-letter spelling of the key is the one changed (its spelling kept, never a second row beside
// it), a missing row is added only when the save asks, two rows of the key are refused with nothing
// written, and every value reaches its column bound, whatever it holds.
#include "support/OneRowRule.h"
#include "support/TestDatabase.h"

#include "hospital/PostingChanges.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordRow.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace {

const QString kExam = QStringLiteral("PATIENT_DATA..tbPatientHistoryExam");

class RecordRows : public DbTest {
protected:
    // The exam rows of the key by the rule, each as "IDNum as stored|BriefHistory|PhysicalExamination".
    QStringList rowsOf(const QString& id)
    {
        const Recordset rs = conn().query(
            QStringLiteral("SELECT IDNum, BriefHistory, PhysicalExamination FROM PATIENT_DATA..tbPatientHistoryExam WHERE IDNum = ? "
                           "ORDER BY IDNum"),
            {id});
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << QStringList{rs.textAt(r, QStringLiteral("IDNum")), rs.textAt(r, QStringLiteral("BriefHistory")),
                               rs.textAt(r, QStringLiteral("PhysicalExamination"))}
                       .join(QLatin1Char('|'));
        return out;
    }
};

TEST_F(RecordRows, TheRowOfTheKeyIsWrittenAsItsWriterSpelledItAndAMissingOneAddedOnlyWhenAsked)
{
    const QString quoted = QStringLiteral("O'BRIEN'S NOTE'); DELETE FROM PATIENT_DATA..tbPatientHistoryExam; --");
    struct Case {
        const char* stored; // the key of the row there before; nullptr: none
        const char* asked;
        MissingRow missing;
        bool found;
        const char* after; // the key's one row after, or nullptr for none
    };
    const Case cases[] = {
        {"RR01", "RR01", MissingRow::Left, true, "RR01|%1|PE"},
        {" rr02 ", "RR02", MissingRow::Added, true, " rr02 |%1|PE"}, // padded, small letters: that row, spelled as it was
        {"RR03", " rr03", MissingRow::Left, true, "RR03|%1|PE"},
        {nullptr, "RR04", MissingRow::Left, false, nullptr},
        {nullptr, " RR05 ", MissingRow::Added, false, " RR05 |%1|PE"}, // added under the key as the save holds it
    };
    for (const Case& c : cases) {
        const QString asked = QString::fromLatin1(c.asked);
        SCOPED_TRACE(asked.toStdString());
        if (c.stored)
            conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistoryExam (IDNum, BriefHistory, PhysicalExamination) "
                                          "VALUES (?, 'OLD', 'OLD PE')"),
                           {QString::fromLatin1(c.stored)});
        TransactionGuard tx(conn());
        const PostingCall posting(tx, "RecordRows");
        EXPECT_EQ(UpdateRecordRow(tx, {.table = kExam, .values = {asked}},
                                  {.names = {QStringLiteral("BriefHistory"), QStringLiteral("PhysicalExamination")},
                                   .values = {quoted, QStringLiteral("PE")}},
                                  c.missing),
                  c.found);
        tx.commit();
        EXPECT_EQ(rowsOf(asked), c.after ? QStringList{QString::fromLatin1(c.after).arg(quoted)} : QStringList{});
    }
}

// Another program's second row of the key, stored before the database kept one row per admission:
// the write is refused in words naming both spellings, and neither row changes.
TEST_F(RecordRows, TwoRowsOfTheKeyRefuseTheWriteAndKeepBoth)
{
    LoseOneRowRule(conn(), QStringLiteral("PATIENT_DATA"), QStringLiteral("ux_tbPatientHistoryExam_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistoryExam (IDNum, BriefHistory, PhysicalExamination) "
                                  "VALUES ('RR10', 'FIRST', 'A'), ('rr10 ', 'SECOND', 'B')"));
    for (const MissingRow missing : {MissingRow::Left, MissingRow::Added}) {
        TransactionGuard tx(conn());
        const PostingCall posting(tx, "RecordRows");
        try {
            UpdateRecordRow(tx, {.table = kExam, .values = {QStringLiteral("RR10")}},
                            {.names = {QStringLiteral("BriefHistory")}, .values = {QStringLiteral("CHANGED")}}, missing);
            ADD_FAILURE() << "wrote one of two rows";
        } catch (const RowsOfOneKey& e) {
            EXPECT_EQ(e.table(), kExam);
            QStringList spellings = e.spellings();
            spellings.sort();
            EXPECT_EQ(spellings, (QStringList{QStringLiteral("'RR10'"), QStringLiteral("'rr10 '")}));
        }
    }
    EXPECT_EQ(rowsOf(QStringLiteral("RR10")), (QStringList{QStringLiteral("RR10|FIRST|A"), QStringLiteral("rr10 |SECOND|B")}));
}

// A key of several columns named by the save: the INSERT takes the record's columns and then the
// key's, as the SET takes the record's. A write the program got wrong is refused before any
// statement: a table without a declared key and no key columns named, or names and values that
// do not pair.
TEST_F(RecordRows, AKeyOfItsOwnColumnsIsWrittenAndAWriteThatDoesNotPairIsRefused)
{
    const RecordKey profile{.table = QStringLiteral("STATION..tbNurseProfile"),
                            .columns = {QStringLiteral("Hospnum"), QStringLiteral("IDNum")},
                            .values = {QStringLiteral("HN90"), QStringLiteral("RR90")}};
    const auto historyOf = [this] {
        const Recordset rs = conn().query(QStringLiteral("SELECT BriefHistory FROM STATION..tbNurseProfile WHERE Hospnum = ? AND IDNum = ?"),
                                          {QStringLiteral("hn90 "), QStringLiteral(" rr90")});
        return rs.recordCount() == 1 ? rs.textAt(0, QStringLiteral("BriefHistory")) : QStringLiteral("%1 rows").arg(rs.recordCount());
    };
    {
        TransactionGuard tx(conn());
        const PostingCall posting(tx, "RecordRows");
        EXPECT_FALSE(UpdateRecordRow(tx, profile, {.names = {QStringLiteral("BriefHistory")}, .values = {QStringLiteral("ONE")}},
                                     MissingRow::Added));
        EXPECT_TRUE(UpdateRecordRow(tx, profile, {.names = {QStringLiteral("BriefHistory")}, .values = {QStringLiteral("TWO")}}));
        tx.commit();
    }
    EXPECT_EQ(historyOf(), QStringLiteral("TWO"));

    const struct {
        const char* what;
        RecordKey key;
        RecordColumns columns;
    } wrong[] = {
        {"no key columns, none declared", {.table = QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"), .values = {QStringLiteral("RR90")}},
         {.names = {QStringLiteral("Remarks")}, .values = {QStringLiteral("X")}}},
        {"a value short", profile, {.names = {QStringLiteral("BriefHistory"), QStringLiteral("Others")}, .values = {QStringLiteral("X")}}},
        {"no columns", profile, {}},
        {"a key value short", {.table = profile.table, .columns = profile.columns, .values = {QStringLiteral("HN90")}},
         {.names = {QStringLiteral("BriefHistory")}, .values = {QStringLiteral("X")}}},
    };
    for (const auto& w : wrong) {
        TransactionGuard tx(conn());
        const PostingCall posting(tx, "RecordRows");
        EXPECT_THROW(UpdateRecordRow(tx, w.key, w.columns, MissingRow::Added), DbError) << w.what;
        EXPECT_THROW(AddRecordRow(tx, w.key, w.columns), DbError) << w.what;
        tx.commit();
    }
    EXPECT_EQ(historyOf(), QStringLiteral("TWO"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?"), {QStringLiteral("RR90")}), 0);
}

} // namespace
