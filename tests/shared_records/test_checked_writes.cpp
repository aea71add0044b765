// A save of a shared record writes only what its check covers, and is listed with its check.
//
// Inside the one check (SaveChecked), the connection refuses a statement that changes a table the
// save's basis does not read, or adds rows to one the save did not declare: a checked save cannot
// write a record it did not check, even through a stored routine. And every write of a shared
// record that the program's own code makes in place (UPDATE, DELETE) or through the one check is
// named in docs/decisions.md, "Every write of a shared record and its check", with its check: a
// new one that is missing there fails here.
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/CheckedSave.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace {

class CheckedWrites : public DbTest {
protected:
    double markUp() { return DbValue::toDouble(conn().scalar(QStringLiteral("SELECT MarkUp FROM STATION..tbCLMarkUp WHERE MarkupID = '002'"))); }
};

// A save over the mark-up '002' (its basis) that also writes elsewhere: what it may write goes
// through; anything else is refused with nothing of the save kept.
TEST_F(CheckedWrites, ASaveWritesOnlyWhatItsBasisReadsOrWhatItDeclares)
{
    const SaveBasis basis{{.select = QStringLiteral("SELECT MarkUp, Description FROM STATION..tbCLMarkUp WHERE MarkupID = ?"),
                           .params = {QStringLiteral("002")}}};
    const auto changeTheMarkUp = [](Connection& c) {
        c.execute(QStringLiteral("UPDATE STATION..tbCLMarkUp SET MarkUp = 0.75 WHERE MarkupID = '002'"));
    };
    const auto addRvsCode = [](Connection& c) {
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLRVS (ItemID, RVSCode) VALUES ('CL002', '99999')"));
    };
    const struct {
        const char* name;
        std::function<void(const CheckedWrite&)> alsoWrites;
        bool refused;
    } cases[] = {
        {"the basis's own table only", [](const CheckedWrite&) {}, false},
        {"a line of the station log", [](const CheckedWrite& w) {
             w.connection().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                                                   "VALUES ('System', GETDATE(), 'TEST', 'CL001', HOST_NAME(), 'CL')"));
         }, false},
        {"rows it declares it adds", [&](const CheckedWrite& w) {
             w.appendsTo(QStringLiteral("Clinical_Area.dbo.tbCLRVS"));
             addRvsCode(w.connection());
         }, false},
        {"the values its user changed, declared", [](const CheckedWrite& w) {
             w.writesOnlyItsUsersChangesTo(QStringLiteral("CLINICAL_AREA..tbCLRVS"));
             w.connection().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLRVS WHERE ItemID = 'CL002' AND RVSCode = '99999'"));
         }, false},
        {"the station's own rows: a counter and a print line", [](const CheckedWrite& w) {
             takeNextNumber(w.connection(), QStringLiteral("STATION..tbNurseRequestCounter"), QStringLiteral("LastNumber"),
                            QStringLiteral("CounterID"), QStringLiteral("CLCASE"));
             w.connection().execute(QStringLiteral("DELETE FROM STATION..tbCLChargePrint WHERE ChargeSlip = 'NONE'"));
         }, false},
        {"rows of a table it neither reads nor declares", [&](const CheckedWrite& w) { addRvsCode(w.connection()); }, true},
        {"an upsert into a table it declared it only adds to", [](const CheckedWrite& w) {
             w.appendsTo(QStringLiteral("CLINICAL_AREA..tbCLRVS"));
             w.connection().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLRVS (ItemID, RVSCode) VALUES ('CL002', '99999') "
                                                   "ON CONFLICT (ItemID, RVSCode) DO UPDATE SET RVSCode = excluded.RVSCode"));
         }, true},
        {"a change of rows it declared it only adds", [](const CheckedWrite& w) {
             w.appendsTo(QStringLiteral("CLINICAL_AREA..tbCLRVS"));
             w.connection().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLRVS WHERE ItemID = 'CL002'"));
         }, true},
        {"a stored routine writing a table the basis does not read", [](const CheckedWrite& w) {
             w.connection().call(QStringLiteral("STATION..Nurse_Save_Allergy"), {QStringLiteral("900006"), QStringLiteral("F1"), QString(),
                                                                                 QString(), QString(), QString(), QString()});
         }, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        conn().execute(QStringLiteral("UPDATE STATION..tbCLMarkUp SET MarkUp = 0.5 WHERE MarkupID = '002'"));
        const int rvs = count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLRVS"));
        const int allergies = count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterAllergies"));
        const BasisValues read = ReadBasis(conn(), basis);
        const auto save = [&] {
            SaveChecked(conn(), basis, read, {}, [&](const CheckedWrite& w) {
                changeTheMarkUp(w.connection());
                k.alsoWrites(w);
            });
        };
        if (k.refused) {
            EXPECT_THROW(save(), std::logic_error);
            EXPECT_EQ(markUp(), 0.5); // nothing of the save stands
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLRVS")), rvs);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterAllergies")), allergies);
        } else {
            EXPECT_NO_THROW(save());
            EXPECT_EQ(markUp(), 0.75);
        }
        EXPECT_FALSE(conn().inTransaction());
        // the connection is its own again: the same statement outside a save goes through
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLRVS WHERE RVSCode = '99999'"));
        EXPECT_NO_THROW(addRvsCode(conn()));
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLRVS WHERE RVSCode = '99999'"));
    }
}

// Writes made for a listed one: the helper and the write it is made for, as the decisions name it.
struct Helper {
    const char* function;
    const char* listedAs;
};
const Helper kHelpers[] = {
    {"writePerson", "RegistrationData::Save"},
    {"writeChiefComplaint", "RegistrationData::Save"},
    {"writeRegistration", "RegistrationData::Save"},
    {"sendOnce", "SendEcgReport"},
    {"ProcessNurseRequest", "RequestProcessingData::ProcessRequests"},
    {"MarkRequestPrinted", "RequestProcessingData::MarkPrinted"},
    {"AppendStockCardLine", "SaveChargeRows"}, // the stock on hand moved by the quantity issued or returned
    {"TakeChargeSlipNumber", "takeUnusedNumber"},
    {"TakeAssessmentNumber", "takeUnusedNumber"},
    {"TakeBillingCounterNumber", "takeUnusedNumber"},
};

QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// The section of the decisions that lists the writes, and the texts it sets in backticks.
struct Listing {
    QStringList named;       // every text in backticks
    QSet<QString> noConflict; // the names in backticks under "No conflict"
};

Listing listing(const QString& decisions)
{
    Listing l;
    const qsizetype start = decisions.indexOf(QStringLiteral("\n## Every write of a shared record and its check"));
    if (start < 0) return l;
    const qsizetype end = decisions.indexOf(QStringLiteral("\n## "), start + 5);
    const QString section = decisions.mid(start, end < 0 ? -1 : end - start);
    static const QRegularExpression ticked(QStringLiteral("`([^`]+)`"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z_0-9]*"));
    const qsizetype noConflict = section.indexOf(QStringLiteral("### No conflict"));
    for (auto it = ticked.globalMatch(section); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        l.named << m.captured(1);
        if (noConflict >= 0 && m.capturedStart() > noConflict)
            for (auto w = word.globalMatch(m.captured(1)); w.hasNext();) l.noConflict.insert(w.next().captured().toLower());
    }
    return l;
}

bool named(const Listing& l, const QString& function)
{
    static const QRegularExpression ident(QStringLiteral("[A-Za-z_][A-Za-z_0-9:]*"));
    for (const QString& text : l.named)
        for (auto it = ident.globalMatch(text); it.hasNext();) {
            const QString id = it.next().captured();
            if (id == function || id.endsWith(QStringLiteral("::") + function)) return true;
        }
    return false;
}

// The function a line stands in: the nearest line above it that begins a definition at the margin.
QString enclosingFunction(const QStringList& lines, qsizetype at)
{
    static const QRegularExpression head(QStringLiteral("^[A-Za-z][^;=]*?\\b([A-Za-z_][A-Za-z_0-9]*)\\("));
    for (qsizetype i = at; i >= 0; --i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1String("namespace")) || line.startsWith(QLatin1String("//"))) continue;
        const QRegularExpressionMatch m = head.match(line);
        if (m.hasMatch()) return m.captured(1);
    }
    return QString();
}

// A save kept waiting past the lock wait by a table another session holds fails as that wait at
// once: the check does not read the held record again to tell a change, which waited as long again
// before the notice (an angiogram report's save froze for twice the lock wait).
TEST_F(CheckedWrites, ASaveKeptWaitingIsNotReadAgainToTellAChange)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a session that holds a table";
    const SaveBasis basis{{.select = QStringLiteral("SELECT MarkUp, Description FROM STATION..tbCLMarkUp WHERE MarkupID = ?"),
                           .params = {QStringLiteral("002")}}};
    const BasisValues read = ReadBasis(conn(), basis);
    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    holder->execute(QStringLiteral("LOCK TABLE STATION..tbCLMarkUp IN ACCESS EXCLUSIVE MODE"));
    int reads = 0;
    conn().setStatementObserver([&reads](const QString& sql, const QVariantList&) {
        if (sql.startsWith(QLatin1String("SELECT")) && sql.contains(QLatin1String("tbclmarkup"), Qt::CaseInsensitive)) ++reads;
    });
    conn().setLockWait(300);
    EXPECT_THROW(SaveChecked(conn(), basis, read, {},
                             [](const CheckedWrite& w) {
                                 w.connection().execute(QStringLiteral("UPDATE STATION..tbCLMarkUp SET MarkUp = 0.75 WHERE MarkupID = '002'"));
                             }),
                 DbWaitedTooLong);
    conn().setLockWait(Connection::kDefaultLockWait);
    conn().setStatementObserver({});
    holder->rollbackTrans();
    EXPECT_EQ(reads, 1);
    EXPECT_NE(markUp(), 0.75);
}

TEST(WritesListed, EveryWriteOfASharedRecordIsListedWithItsCheck)
{
    const QDir source(qEnvironmentVariable("CATHLAB_SOURCE_DIR"));
    const Listing l = listing(readFile(source.filePath(QStringLiteral("docs/decisions.md"))));
    ASSERT_FALSE(l.named.isEmpty()) << "docs/decisions.md has no section \"Every write of a shared record and its check\"";
    for (const Helper& h : kHelpers) EXPECT_TRUE(named(l, QString::fromLatin1(h.listedAs))) << h.listedAs << " (for " << h.function << ")";
    // The platform writes nothing of its own; the stored routines' stand-ins, the demo and the
    // schema are the hospital's, not the program's saves.
    const QStringList outside{QStringLiteral("src/platform/"), QStringLiteral("src/hospital/procedures/"), QStringLiteral("src/hospital/demo/"),
                              QStringLiteral("src/hospital/schema/"), QStringLiteral("src/shared/CheckedSave.cpp")};
    static const QRegularExpression inPlace(
        QStringLiteral("\"\\s*(?:UPDATE|DELETE\\s+FROM)\\s+(%1|[A-Za-z_][A-Za-z_0-9]*(?:\\.\\.|\\.dbo\\.)([A-Za-z_][A-Za-z_0-9]*))\\b"));
    static const QRegularExpression checked(QStringLiteral("\\bSaveChecked\\("));
    int seen = 0;
    for (QDirIterator it(source.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString relative = source.relativeFilePath(path);
        bool skipped = false;
        for (const QString& prefix : outside) skipped = skipped || relative.startsWith(prefix);
        if (skipped) continue;
        const QStringList lines = readFile(path).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].trimmed().startsWith(QLatin1String("//"))) continue;
            QString what;
            QString table;
            if (const QRegularExpressionMatch m = inPlace.match(lines[i]); m.hasMatch()) {
                what = QStringLiteral("changes ") + m.captured(1) + QStringLiteral(" in place");
                table = m.captured(2).toLower();
            } else if (checked.match(lines[i]).hasMatch()) {
                what = QStringLiteral("saves through the one check");
            } else {
                continue;
            }
            ++seen;
            const QString function = enclosingFunction(lines, i);
            bool listed = named(l, function) || (!table.isEmpty() && l.noConflict.contains(table));
            for (const Helper& h : kHelpers) listed = listed || function == QLatin1String(h.function);
            EXPECT_TRUE(listed) << relative.toStdString() << ":" << i + 1 << ": " << function.toStdString() << " " << what.toStdString()
                                << ", but docs/decisions.md (\"Every write of a shared record and its check\") does not name it with its check";
        }
    }
    EXPECT_GT(seen, 30); // the scan found the program's writes
}

} // namespace
