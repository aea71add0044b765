// A case and its department requests that another station's program stored under its own spelling
// of the admission number (padded with blanks) are the stay's, in what the main window opens: the
// result inquiry finds the patient by the number and lists the exams, and the case list shows the
// stay's admission date.
#include "support/CaseListRead.h"
#include "shell/ShellTest.h"

#include "hospital/procedures/ListDateText.h"
#include "patients/frmCathPatients.h"
#include "platform/text/Key.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "procedure_report/ResultInquiryData.h"
#include "procedure_report/frmPatientIndex.h"
#include "procedure_report/frmResultInquiry.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

namespace {

class CasesOfOtherPrograms : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        connectPatientSearch();
        w->show();
    }
    // The first row of the list whose admission number is this one, spelled any way (0 when none).
    template <class Grid>
    static int rowOfAdmission(const Grid* list, const QString& id)
    {
        for (int r = 1; r < list->Rows(); ++r)
            if (SameKey(list->TextMatrix(r, 2), id)) return r;
        return 0;
    }
    // The admission number typed into a search box, then Enter.
    static void search(QLineEdit* box, const QString& id)
    {
        box->setFocus();
        QTest::keyClicks(box, id);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

// What the result inquiry showed of the patient found by the number typed.
struct Inquiry {
    QString admissionDate;  // on the list of patients
    QString header;         // the exams' window: admission number | admission date
    QStringList requests;   // the exams' request numbers
};

TEST_F(CasesOfOtherPrograms, ACaseStoredPaddedIsFoundInTheResultInquiryAndListedWithItsAdmissionDate)
{
    const QString id = QStringLiteral("2026000011");
    const Recordset stay = conn().query(QStringLiteral("SELECT HospNum, AdmDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {id});
    ASSERT_EQ(stay.recordCount(), 1);
    const QString admitted = ListDateText::format(stay.valueAt(0, QStringLiteral("AdmDate")));
    ASSERT_FALSE(admitted.isEmpty());
    struct Case {
        const char* what;
        QString stored;
    };
    const Case cases[] = {{"trailing blanks", id + QStringLiteral("  ")}, {"blanks around it", QStringLiteral(" ") + id + QStringLiteral(" ")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // the other program's case of the stay and its department requests, as it spells the number
        conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET IDNum = ? WHERE UPPER(TRIM(IDNum)) = ?"), {c.stored, id});
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLPatient WHERE UPPER(TRIM(IDNum)) = ?"), {id});
        conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, PatientType, RegistryDate, "
                                      "RecordStatus, UserID) VALUES ('CL-OTHER01', ?, ?, 'I', GETDATE(), 'X', 'ER01')"),
                       {c.stored, stay.text(QStringLiteral("HospNum"))});

        // File > Result Entry: the number typed, the patient found, Enter on it lists the exams
        UiScript::reset();
        Inquiry seen;
        UiScript::queueDialog(QStringLiteral("frmPatientIndex"), [&](QDialog* d) {
            auto* index = static_cast<frmPatientIndex*>(d);
            search(index->txtSearch[2], id);
            FlexGrid* found = index->MSHFlexList;
            const int row = rowOfAdmission(found, id);
            ASSERT_GT(row, 0) << "not found by its number";
            seen.admissionDate = found->TextMatrix(row, 4);
            UiScript::queueDialog(QStringLiteral("frmResultInquiry"), [&](QDialog* e) {
                auto* exams = static_cast<frmResultInquiry*>(e);
                seen.header = exams->txtIDNum->text().trimmed() + QLatin1Char('|') + exams->txtAdmDate->text();
                for (int r = 1; r < exams->mshFlexExams->Rows(); ++r) seen.requests << exams->mshFlexExams->TextMatrix(r, 4);
            });
            found->setFocus();
            found->setCurrentCell(row, 1);
            QTest::keyClick(found, Qt::Key_Return);
        });
        w->mnuResultEntry->trigger();
        EXPECT_EQ(UiScript::dialogsRun(), QStringList({QStringLiteral("frmPatientIndex"), QStringLiteral("frmResultInquiry")}))
            << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(seen.admissionDate, admitted);
        EXPECT_EQ(seen.header, id + QLatin1Char('|') + ResultInquiryData::ShortDateOf(admitted));
        EXPECT_EQ(seen.requests, QStringList({QStringLiteral("CL0000054"), QStringLiteral("CL0000055")}));

        // the toolbar's Open: the department's case list of the active cases, then found by the
        // number, shows the case with its stay's admission date
        w->toolbarButton(QStringLiteral("Open"))->trigger();
        ASSERT_TRUE(frmCathPatients::isLoaded());
        frmCathPatients* list = frmCathPatients::existing();
        for (const bool searched : {false, true}) {
            SCOPED_TRACE(searched ? "found by the number" : "the active cases");
            if (searched) search(list->txtSearch[2], id);
            ASSERT_TRUE(ReadWhole(list));
            const int row = rowOfAdmission(list->MSHFlexList, id);
            ASSERT_GT(row, 0) << "not in the case list";
            EXPECT_EQ(list->MSHFlexList->TextMatrix(row, 4), admitted);
        }
        delete frmCathPatients::existing();
    }
}

} // namespace
