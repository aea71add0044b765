// The stay's history row that another station's program stored under its own spelling of the
// number (padded, in small letters) is the stay's for Edit Registration: the complaint it holds is
// shown, and the save writes the complaint as shown or edited on that row, never a second one.
#include "support/CaseListRead.h"
#include "patients/GridDriver.h"
#include "support/RegistrationEntry.h"
#include "support/OneRowRule.h"
#include "support/RegistrationFixture.h"

#include "hospital/StayTables.h"
#include "patients/frmCathPatients.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "registration/frmRegistration.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class HistoryOfOtherPrograms : public RegistrationTest {
protected:
    void SetUp() override
    {
        RegistrationTest::SetUp();
        setStationParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("1"));
        StationParameters().LoadParameters();
    }
    void TearDown() override
    {
        delete frmCathPatients::existing();
        RegistrationTest::TearDown();
    }
};

TEST_F(HistoryOfOtherPrograms, EditRegistrationShowsTheComplaintOfARowSpelledOtherwiseAndSavesItThere)
{
    struct Case {
        const char* what;
        QString id;      // as the case list shows it
        QString stored;  // as the other program stored it on the history row
        QString typed;   // typed over the complaint shown (nothing: saved as shown)
        QString saved;
    };
    const Case cases[] = {
        {"an admission padded, saved as shown", QStringLiteral("2026000001"), QStringLiteral("2026000001  "), QString(),
         QStringLiteral("CHEST PAIN ON EXERTION")},
        {"a visit in small letters, padded, the complaint edited", QStringLiteral("900101B"), QStringLiteral("900101b "),
         QStringLiteral("DYSPNEA"), QStringLiteral("DYSPNEA")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString history = StayTables::Of(c.id).history;
        conn().execute(QStringLiteral("UPDATE %1 SET IDNum = ?, ChiefComplaint = 'CHEST PAIN ON EXERTION' WHERE IDNum = ?").arg(history),
                       {c.stored, c.id});
        ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UPPER(TRIM(IDNum)) = ?").arg(history), {c.id}), 1);

        // the case found on the case list by its number, then its "Edit Registration"
        delete frmCathPatients::existing();
        frmCathPatients* list = frmCathPatients::instance();
        list->show();
        list->txtSearch[2]->setFocus();
        QTest::keyClicks(list->txtSearch[2], c.id);
        QTest::keyClick(list->txtSearch[2], Qt::Key_Return);
        ASSERT_TRUE(ReadWhole(list));
        const int row = GridDriver::rowOf(list->MSHFlexList, c.id);
        ASSERT_GT(row, 0);
        GridDriver::clickRow(list->MSHFlexList, row);
        UiScript::reset();
        QString shown;
        UiScript::queueDialog(QStringLiteral("frmRegistration"), [&](QDialog* d) {
            auto* reg = static_cast<frmRegistration*>(d);
            shown = reg->txtChiefComplain->text();
            if (!c.typed.isEmpty()) {
                reg->txtChiefComplain->selectAll();
                QTest::keyClicks(reg->txtChiefComplain, c.typed);
            }
            reg->txtZipCodeName4->setText(QStringLiteral("CALAMBA, LAGUNA"));
            FillCaseDetails(reg);
            reg->cmdSave->click();
        });
        UiScript::queueDialog(QStringLiteral("frmReportMedicationsheet"), [](QDialog* d) { d->close(); });
        QTest::mouseClick(list->lblEdit, Qt::LeftButton);
        EXPECT_EQ(shown, QStringLiteral("CHEST PAIN ON EXERTION"));
        EXPECT_TRUE(UiScript::texts().contains(QStringLiteral("Registration details updated."))) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        const Recordset rows = conn().query(QStringLiteral("SELECT IDNum, ChiefComplaint FROM %1 WHERE UPPER(TRIM(IDNum)) = ?").arg(history), {c.id});
        ASSERT_EQ(rows.recordCount(), 1);
        EXPECT_EQ(rows.text(QStringLiteral("IDNum")), c.stored) << "kept as its writer spelled it";
        EXPECT_EQ(rows.text(QStringLiteral("ChiefComplaint")), c.saved);
    }
}

// Another program's discharged case of another admission stored under this case's number in small
// letters, in a database that could not make its rule of one case per number: Edit Registration's
// save refuses in words naming the table and both spellings, and that case stays with its admission.
TEST_F(HistoryOfOtherPrograms, EditRegistrationRefusesACaseNumberTwoCasesHoldAndMovesNeither)
{
    const QString id = QStringLiteral("2026000001");
    LoseOneRowRule(conn(), QStringLiteral("clinical_area"), QStringLiteral("ux_tbCLPatient_OneCaseNumber"));
    const QString number = conn().scalar(QStringLiteral("SELECT CathLabNum FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = ? AND RecordStatus = 'X'"),
                                         {id}).toString();
    ASSERT_FALSE(number.isEmpty());
    const QString other = number.toLower();
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RegistryDate, DateDischarged, RecordStatus, "
                                  "UserID) VALUES (?, '2026000002', (SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026000002'), "
                                  "GETDATE(), GETDATE(), 'X', 'ADM01')"),
                   {other});
    const auto cases = [&] {
        const Recordset rs = conn().query(QStringLiteral("SELECT CathLabNum, IDNum, HospNum, RecordStatus, AccountNum, DoctorID "
                                                         "FROM CLINICAL_AREA..tbCLPatient WHERE UPPER(TRIM(CathLabNum)) = ? ORDER BY IDNum"),
                                          {number.toUpper()});
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r)
            for (int f = 0; f < rs.fieldCount(); ++f) rows << DbValue::text(rs.valueAt(r, f));
        return rows;
    };
    const QStringList before = cases();
    ASSERT_EQ(before.size(), 12);

    frmCathPatients* list = frmCathPatients::instance();
    list->show();
    list->txtSearch[2]->setFocus();
    QTest::keyClicks(list->txtSearch[2], id);
    QTest::keyClick(list->txtSearch[2], Qt::Key_Return);
    ASSERT_TRUE(ReadWhole(list));
    const int row = GridDriver::rowOf(list->MSHFlexList, id);
    ASSERT_GT(row, 0);
    GridDriver::clickRow(list->MSHFlexList, row);
    UiScript::reset();
    UiScript::queueDialog(QStringLiteral("frmRegistration"), [&](QDialog* d) {
        auto* reg = static_cast<frmRegistration*>(d);
        reg->txtZipCodeName4->setText(QStringLiteral("CALAMBA, LAGUNA"));
        FillCaseDetails(reg);
        reg->cmdSave->click();
        d->close();
    });
    QTest::mouseClick(list->lblEdit, Qt::LeftButton);
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_FALSE(texts.contains(QStringLiteral("Registration details updated."))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("This record is stored in 2 rows of CLINICAL_AREA..tbCLPatient"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QLatin1Char('\'') + number + QLatin1Char('\'')) && texts.contains(QLatin1Char('\'') + other + QLatin1Char('\'')))
        << texts.toStdString();
    EXPECT_EQ(cases(), before);
}

} // namespace
