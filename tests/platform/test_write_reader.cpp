// What a statement writes, as the connection's write check and a checked save's guard read it:
// every form of a write wherever it stands in the statement, the table under each of its names, and
// nothing for a read, a hold of rows, a locking read or a schema step, whatever their text holds.
#include "platform/db/SqlStatement.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

std::string writesOf(const char* sql)
{
    QStringList out;
    for (const SqlText::Write& w : SqlText::writes(QString::fromUtf8(sql)))
        out << (w.kind == SqlText::Write::Adds ? QStringLiteral("adds ") : QStringLiteral("changes ")) + w.table;
    return out.join(QStringLiteral(", ")).toStdString();
}

TEST(WriteReader, ReadsEveryWriteOfAStatement)
{
    struct Case {
        const char* sql;
        const char* writes;
    };
    const Case cases[] = {
        {"UPDATE STATION..tbCLMarkUp SET MarkUp = ? WHERE MarkupID = ?", "changes station..tbclmarkup"},
        {"update Station.dbo.TBCLMARKUP m set MarkUp = 1", "changes station..tbclmarkup"},
        // the engines' own names of the table
        {"UPDATE station__tbclmarkup SET MarkUp = 1", "changes station..tbclmarkup"},
        {"UPDATE station.tbclmarkup SET MarkUp = 1", "changes station..tbclmarkup"},
        {"UPDATE OR IGNORE STATION..tbCLMarkUp SET MarkUp = 1", "changes station..tbclmarkup"},
        {"DELETE FROM CLINICAL_AREA..tbCLRVS WHERE ItemID = ?", "changes clinical_area..tbclrvs"},
        {"INSERT INTO CLINICAL_AREA..tbCLRVS(ItemID, RVSCode) VALUES (?, ?)", "adds clinical_area..tbclrvs"},
        {"INSERT INTO CLINICAL_AREA..tbCLRVS (ItemID, RVSCode) VALUES (?, ?) ON CONFLICT (ItemID, RVSCode) DO NOTHING",
         "adds clinical_area..tbclrvs"},
        {"INSERT OR IGNORE INTO CLINICAL_AREA..tbCLRVS (ItemID, RVSCode) VALUES (?, ?)", "adds clinical_area..tbclrvs"},
        // an upsert and a replace change the row they meet
        {"INSERT INTO CLINICAL_AREA..tbCLRVS (ItemID, RVSCode) VALUES (?, ?) ON CONFLICT (ItemID, RVSCode) DO UPDATE SET "
         "RVSCode = excluded.RVSCode",
         "changes clinical_area..tbclrvs"},
        {"INSERT OR REPLACE INTO STATION..tbCLMarkUp (MarkupID, MarkUp) VALUES (?, ?)", "changes station..tbclmarkup"},
        {"REPLACE INTO STATION..tbCLMarkUp (MarkupID, MarkUp) VALUES (?, ?)", "changes station..tbclmarkup"},
        {"MERGE INTO STATION..tbCLMarkUp m USING (SELECT ? AS MarkupID) n ON m.MarkupID = n.MarkupID "
         "WHEN MATCHED THEN UPDATE SET MarkUp = 0 WHEN NOT MATCHED THEN INSERT (MarkupID) VALUES (n.MarkupID)",
         "changes station..tbclmarkup"},
        {"TRUNCATE TABLE STATION..tbNurseNotes, STATION..tbNurseVitalSigns", "changes station..tbnursenotes, changes station..tbnursevitalsigns"},
        // wherever it stands: after a WITH, inside one, after another statement
        {"WITH x AS (SELECT 1 AS One) UPDATE PATIENT_DATA..tbPatient SET LateCharges = 0 WHERE IDNum = ?", "changes patient_data..tbpatient"},
        {"WITH gone AS (DELETE FROM STATION..tbNurseNotes WHERE TransNum = ? RETURNING TransNum) SELECT COUNT(*) FROM gone",
         "changes station..tbnursenotes"},
        {"INSERT INTO STATION..tbNurseNotes SELECT * FROM STATION..tbNurseNotes; DELETE FROM STATION..tbNurseVitalSigns",
         "adds station..tbnursenotes, changes station..tbnursevitalsigns"},
        // an update that sets each column to itself holds the rows and changes nothing
        {"UPDATE STATION..tbCLMarkUp SET MarkupID = MarkupID WHERE MarkupID = ?", ""},
        {"UPDATE Clinical_Area..tbCLImage SET RequestNum = RequestNum WHERE KEYTEXT(IDNum) = ? AND RequestNum = ?", ""},
        {"UPDATE STATION..tbCLMarkUp SET MarkupID = MarkupID, MarkUp = 0 WHERE MarkupID = ?", "changes station..tbclmarkup"},
        {"UPDATE STATION..tbCLMarkUp SET MarkUp = m.MarkUp FROM STATION..tbCLMarkUp m WHERE m.MarkupID = ?", "changes station..tbclmarkup"},
        // reads, whatever their texts and names say
        {"SELECT Description FROM STATION..tbCLMarkUp WHERE Remarks = 'UPDATE STATION..tbCLMarkUp SET MarkUp = 1'", ""},
        {"SELECT UpdatedBy, DeleteFlag, REPLACE(Description, 'A', 'B') FROM STATION..tbCLMarkUp -- DELETE FROM STATION..tbCLMarkUp", ""},
        {"SELECT MarkUp FROM STATION..tbCLMarkUp WHERE MarkupID = ? FOR UPDATE", ""},
        {"SELECT MarkUp FROM STATION..tbCLMarkUp FOR NO KEY UPDATE", ""},
        // schema steps write no record
        {"CREATE TRIGGER tr AFTER UPDATE ON STATION..tbCLMarkUp BEGIN UPDATE STATION..tbCLMarkUp SET MarkUp = 1; END", ""},
        {"ALTER TABLE STATION..tbCLMarkUp ADD COLUMN Remarks VARCHAR(10)", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(writesOf(c.sql), c.writes) << c.sql;
}

} // namespace
