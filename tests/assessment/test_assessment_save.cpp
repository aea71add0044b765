// The posting of an assessment save: one number for every line, the oxygen record of a PSI row, the
// package items under the logged-in user's code, nothing at all from a save that fails or has no
// row, and the flag that holds the number only during the save.
#include "support/TableOutOfReach.h"
#include "support/TestDatabase.h"

#include "assessment/AssessmentSave.h"
#include "assessment/AssessmentSlip.h"
#include "platform/db/Connection.h"
#include "shared/assessment/AssessmentNumbers.h"
#include "shared/modGlobals.h"

namespace {

// Posts sparse grid rows with SaveAssessmentRows on the test database, then counts what the
// station tables hold. gridRow starts from twenty empty cells and fills the columns given, so a
// column must lie in 0 to 19; the fixture's input turns such rows into AssessmentRow values under
// one fixed patient. A test that names the number it expects sets the counter first. The last test
// compares the slip's parameters with a list and saves nothing.
QStringList gridRow(std::initializer_list<std::pair<int, const char*>> cells)
{
    QStringList row;
    for (int c = 0; c < 20; ++c) row << QString();
    for (const auto& [col, text] : cells) row[col] = QString::fromUtf8(text);
    return row;
}

class AssessmentSaveTest : public DbTest {
protected:
    // The user ID and the employee code differ, so a mix-up shows in the counts: the lines must
    // carry CL002 and the package items CL001. The mask, package items and clinical flag keep
    // their defaults until a test sets them.
    AssessmentSaveInput input(const QList<QStringList>& rows)
    {
        AssessmentSaveInput in;
        in.hospNum = QStringLiteral("100001");
        in.idNum = QStringLiteral("TX0021");
        in.patientName = QStringLiteral("DELA CRUZ, JUAN");
        in.userId = QStringLiteral("CL002");
        in.employeeCode = QStringLiteral("CL001");
        in.counterStation = QStringLiteral("CL");
        for (const QStringList& row : rows) in.rows << AssessmentRow::fromCells(row);
        return in;
    }
    // The counter holds the next number to give, not the last one given: set to 1523, the next
    // save takes 1523 and leaves 1524.
    void setCounter(int n) { conn().execute(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET AssessNum = ? WHERE StationID = 'CL'"), {n}); }
    int lines(const QString& where = QStringLiteral("1 = 1"))
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE IDNum = 'TX0021' AND ") + where);
    }
};

TEST_F(AssessmentSaveTest, EveryRowUnderOneNumberWithOxygenAndPackageItems)
{
    setCounter(1523);
    // The second row is oxygen read in PSI (column 11 is 1): 2000 less 1750 is 250 PSI, and at 150
    // per 100 PSI that makes 375.
    AssessmentSaveInput in = input({gridRow({{1, "HS"}, {2, "HS001"}, {4, "1"}, {5, "450"}, {6, "450"}}),
                                    gridRow({{1, "OX"}, {2, "OX001"}, {4, "250"}, {5, "150"}, {6, "375"}, {11, "1"}, {12, "2000"},
                                             {13, "1750"}, {14, "0105"}}),
                                    gridRow({{1, "OX"}, {2, "OX002"}, {4, "1"}, {5, "150"}, {6, "150"}, {11, "0"}}),
                                    gridRow({{1, "CL"}, {2, "PKG-RHC"}, {4, "1"}, {5, "30000"}, {6, "30000"}})});
    in.numberMask = QStringLiteral("000000");
    // The item goes in at 90.00 but must be stored with an amount of 0.
    in.packageItems = {{.revenueID = "CS", .summaryCode = "SUP", .itemID = "SUP0001", .quantity = 2, .amount = Money::fromCentavos(9000),
                        .locationID = "21", .packageID = "PKG-RHC"},
                       {}};
    const AssessmentSaveResult r = SaveAssessmentRows(conn(), in);
    EXPECT_EQ(r.assessmentNumber, QStringLiteral("CL001523"));
    EXPECT_EQ(lines(QStringLiteral("AssessNum = 'CL001523' AND Status = 'PENDING' AND AssessType = 'CASH' AND UserID = 'CL002'")), 4);
    // Four lines move the counter by one, not by four.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLChargeSlip WHERE AssessNum = 1524")), 1);
    // only the row read in PSI has an oxygen record, its tank as typed
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseOxygenMonitoring WHERE RefNum = 'CL001523'")), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT TankNumber FROM STATION..tbNurseOxygenMonitoring WHERE RefNum = 'CL001523'")).toString(),
              QStringLiteral("0105"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessPackageItems WHERE AssessNum = 'CL001523' AND ItemID = 'SUP0001' "
                                   "AND UserID = 'CL001' AND Amount = 0 AND PackageID = 'PKG-RHC'")),
              1);
}

TEST_F(AssessmentSaveTest, ClinicalLinesKeepRemarksAndSpecimen)
{
    AssessmentSaveInput in = input({gridRow({{1, "LB"}, {2, "LB001"}, {4, "1"}, {5, "300"}, {6, "300"}, {15, "BLD"}, {16, "FASTING"}})});
    in.clinical = true;
    const QString n = SaveAssessmentRows(conn(), in).assessmentNumber;
    EXPECT_EQ(lines(QStringLiteral("AssessNum = '") + n + QStringLiteral("' AND AssessType = 'CLINICAL' AND Remarks = 'FASTING' AND SpecimenID = 'BLD'")),
              1);
    // The comma comes in from the second entry on, and a department without remarks still gets its
    // heading, so this text ends in a colon and a space.
    EXPECT_EQ(AppendSlipSummary(AppendSlipSummary(QString(), QStringLiteral("LB"), QStringLiteral("FASTING")), QStringLiteral("XR"), QString()),
              QStringLiteral("FOR LB: FASTING, FOR XR: "));
}

TEST_F(AssessmentSaveTest, AFailureOrNoRowLeavesNothingAndUsesNoNumber)
{
    setCounter(3000);
    EXPECT_TRUE(SaveAssessmentRows(conn(), input({})).assessmentNumber.isEmpty());
    // The first row is sound and the second fails, so a line left from the first would show that
    // the rows are not saved as one unit.
    AssessmentSaveInput in = input({gridRow({{1, "HS"}, {2, "HS001"}, {4, "1"}, {5, "450"}, {6, "450"}}),
                                    gridRow({{1, "OX"}, {2, "OX001"}, {4, "250"}, {5, "150"}, {6, "375"}, {11, "1"}, {14, "9"}})});
    {
        TableOutOfReach gone(conn(), QStringLiteral("STATION..tbNurseOxygenMonitoring")); // the second row's record fails
        EXPECT_ANY_THROW(SaveAssessmentRows(conn(), in));
    }
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLChargeSlip WHERE AssessNum = 3000")), 1);
    conn().execute(QStringLiteral("DELETE FROM STATION..tbCLChargeSlip WHERE StationID = 'CL'"));
    // Without the station's counter row the save throws this exception instead of starting a count
    // of its own.
    EXPECT_THROW(SaveAssessmentRows(conn(), in), MissingAssessmentCounter);
    EXPECT_EQ(lines(), 0);
}

TEST_F(AssessmentSaveTest, SlipParametersInOrder)
{
    // The blanks around the age, the sex and the user code must be trimmed: they print as 54 / M
    // and (CL002).
    AssessmentSlipHeader h{QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("100001"), QStringLiteral(" 54 "), QStringLiteral("M "),
                           QStringLiteral("205"), QStringLiteral("TX0021"), QStringLiteral("DR. REYES"), QStringLiteral("MEMBER"),
                           QStringLiteral("ADM")};
    const QVariantList v = AssessmentSlipValues(h, QStringLiteral("CL1523"), QStringLiteral("PERSONAL"), QStringLiteral("12/01/2026 09:30:00 AM"),
                                                QStringLiteral(" CL002 "), QStringLiteral("SANTOS, ANA"), QStringLiteral("ORIGINAL COPY"), QString());
    const QStringList expected = {"CL1523", "DELA CRUZ, JUAN", "100001", "54 / M", "MEMBER", "PERSONAL", "205", "TX0021",
                                  "12/01/2026 09:30:00 AM", "12/01/2026 09:30:00 AM", "DR. REYES", "ADM", "SANTOS, ANA",
                                  "(CL002) SANTOS, ANA", "SANTOS, ANA", "ORIGINAL COPY", ""};
    // The loop below indexes up to 16, so a shorter list has to stop the test here.
    ASSERT_EQ(v.size(), 17);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(v[i].toString(), expected[i]) << i + 1;
}

} // namespace
