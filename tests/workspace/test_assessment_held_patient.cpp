// The assessments price, save and print for the patient the workspace handed them, whatever is
// typed over their header boxes afterwards.
#include "support/ListItems.h"
#include "EntryWindowsFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportLog.h"
#include "platform/text/Money.h"

#include <QLineEdit>

namespace {

// Each assessment window is opened on one patient through the workspace, its header is overwritten
// with someone else's details, and a charge is entered, saved and printed. The header texts read
// before the overwriting are the reference: price, stored row and slip must all still match them
// or the held admission.
class AssessmentHeldPatient : public EntryWindowsTest {};

TEST_F(AssessmentHeldPatient, WhatIsTypedOverTheHeaderChangesNeitherThePriceNorTheSavedRowsNorTheSlip)
{
    // The base fixture's SetUp turns charge slips off, and the slip checks at the end need a
    // printed one.
    conn().execute("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsPrintChargeSlip = 1");
    struct Case {
        const char* window;
        int action;
        QString held, typed; // the patient handed over; another one's admission typed over the header
        QString unit;        // HS001 at the held patient's rate (the typed one's differs)
        // These are functions because the table is built before either window exists; each call
        // looks up the window open at that moment.
        std::function<QWidget*()> open;
        std::function<EntryGrid*()> grid;
        std::function<QPushButton*()> save;
    } cases[] = {
        {"Cash Assessment Entry", CashAssessment, "2026900003", "2026000010", "405.00", [] { return frmCashAssessment::existing(); },
         [] { return frmCashAssessment::existing()->mshflexEntry; }, [] { return frmCashAssessment::existing()->Command1[0]; }},
        {"Assessment Entry For Clinical Department", ClinicalAssessment, "2026900003", "2026000002", "405.00",
         [] { return frmAssessmentClinical::existing(); }, [] { return frmAssessmentClinical::existing()->mshflexEntry; },
         [] { return frmAssessmentClinical::existing()->Command1[0]; }},
    };
    const QString roomOf = QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Both cases hold the same admission, so the windows and the workspace left by the
        // previous case are deleted first.
        closeWindows();
        throughWorkspace(c.action)(c.held);
        QWidget* w = c.open();
        // The two windows are different classes, so their boxes are found by object name, which
        // both must share.
        auto box = [w](const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); };
        // Must be read before the boxes are overwritten below, or the later comparisons would
        // expect the typed values.
        const QString name = box("txtPatient")->text(), room = box("txtRoom")->text(), doctor = box("txtDoctor2")->text();
        const QString ageSex = box("txtAge")->text().trimmed() + QStringLiteral(" / ") + box("txtSex")->text().trimmed();
        ASSERT_EQ(box("txtID")->text().trimmed(), c.held);
        ASSERT_FALSE(name.isEmpty());

        const std::pair<const char*, QString> typedOver[] = {
            {"txtID", c.typed},       {"txtRoom", conn().query(roomOf, {c.typed}).text(QStringLiteral("RoomID"))},
            {"txtPno", "T9001"},      {"txtPatient", "SMITH, JOHN"},
            {"txtAge", "30"},         {"txtSex", "M"},
            {"txtDoctor2", "DR. SOMEONE ELSE"}};
        for (const auto& [boxName, text] : typedOver) box(boxName)->setText(text);

        typeHS001(c.grid());
        EXPECT_EQ(Money::fromText(c.grid()->TextMatrix(1, 5)).text(), c.unit);

        // Without this the second case could pass on the first case's slip.
        ReportLog::clear();
        UiScript::reset();
        // The dialog answers are queued before the click, since the dialogs come up while the
        // click is being handled.
        scriptSave();
        c.save()->click();
        // No patient filter, so a row saved under the typed admission would be found and fail; the
        // descending order puts the highest LineID ahead of the earlier case's row.
        const Recordset saved = conn().query(QStringLiteral("SELECT HospNum, IDNum, PatientName, Amount FROM STATION..tbCLAssessment "
                                                            "WHERE ItemID = 'HS001' ORDER BY LineID DESC"));
        ASSERT_GT(saved.recordCount(), 0) << UiScript::texts().join(" | ").toStdString();
        EXPECT_EQ(saved.text(QStringLiteral("IDNum")).trimmed(), c.held);
        EXPECT_EQ(saved.text(QStringLiteral("HospNum")).trimmed(), hospNumOf(c.held));
        EXPECT_EQ(saved.text(QStringLiteral("PatientName")).trimmed(), name.trimmed());
        // Column 3 is Amount; the quantity typed is 1, so 405.00 x 1 equals the unit price.
        EXPECT_EQ(Money::fromStored(saved.valueAt(0, 3)).text(), c.unit);

        ASSERT_FALSE(ReportLog::calls().isEmpty());
        const QVariantList& slip = LastReportCall().params;
        // Index 10 is the highest read below.
        ASSERT_GT(slip.size(), 10);
        EXPECT_EQ(slip[1].toString(), name);
        EXPECT_EQ(slip[2].toString().trimmed(), hospNumOf(c.held));
        EXPECT_EQ(slip[3].toString(), ageSex);
        EXPECT_EQ(slip[6].toString(), room);
        EXPECT_EQ(slip[7].toString().trimmed(), c.held);
        EXPECT_EQ(slip[10].toString(), doctor);
    }
}

} // namespace
