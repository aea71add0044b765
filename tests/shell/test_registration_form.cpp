// The registration form report, printed to PDF and read back; and the main window as the home of
// the report viewers and of the direct-print notice.
#include "support/ListItems.h"
#include "support/TestDatabase.h"

#include "platform/report/ReportHost.h"
#include "platform/report/ReportLog.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/frmReportMedicationsheet.h"
#include "shared/reports/frmReportViewer.h"
#include "shared/reports/modReports.h"
#include "shell/mdiCathLabMenu.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {
// Drives ShowReport through direct print, the modal sheet and the viewer inside the main window,
// and checks what came out. In the direct-print tests the text comes back by way of printed(),
// which takes the PDF's path from LastReportCall() and hands the file to pdftotext. Expected
// names, numbers and towns are looked up with master() in the same database the form is printed
// for, so those checks follow the demo data. The hospital's heading is loaded once in SetUp, so a
// test that changes the setup rows has to call LoadHospitalInfo() again before printing.
class RegistrationFormTest : public DbTest {
protected:
    void SetUp() override
    {
        // The database has to be up first, because the hospital's details are loaded from it.
        DbTest::SetUp();
        LoadHospitalInfo();
        ReportOutput::setDocumentsFolder(m_docs.path());
    }
    void TearDown() override
    {
        // Done while m_docs still exists: the temporary folder is deleted with the fixture, after
        // TearDown, and a later test must not be left printing into it.
        ReportOutput::setDocumentsFolder(QString());
        DbTest::TearDown();
    }
    // Prints the form for one admission and reads the PDF back.
    QString printed(const QString& idNum)
    {
        ShowReport({.file = QStringLiteral("CLRegistrationForm.RPT"), .params = {idNum}, .view = ReportView::DirectPrint,
                    .caption = QStringLiteral("Print Registration Form")});
        QProcess p;
        // "-layout" keeps a label and its value on one line, which the telephone test relies on,
        // and "-" sends the text to standard output. The program pdftotext must be on the path; if
        // it cannot start, the result is empty and the checks for expected text fail.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), LastReportCall().printedTo, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Looks the person up through either kind of admission, so 2026000003 and 500001B both work;
    // UNION folds a number found in both tables into one row. The column is pasted into the
    // statement, since a name cannot be bound, so pass only fixed column names.
    QString master(const QString& idNum, const QString& column)
    {
        return DbValue::text(conn().scalar(
            QStringLiteral("SELECT m.%1 FROM PATIENT_DATA..tbMaster m WHERE m.HospNum = "
                           "(SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ? UNION "
                           " SELECT HospNum FROM PATIENT_DATA..TBOUTPATIENT WHERE IDNum = ?)").arg(column),
            {idNum, idNum}));
    }
    QTemporaryDir m_docs;
};

void expectAll(const QString& text, const QStringList& expected)
{
    // EXPECT rather than ASSERT, so one run reports every missing string, each with the whole page
    // text.
    for (const QString& e : expected) EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
}

TEST_F(RegistrationFormTest, AnInPatientWithACompanyAccount)
{
    // the demo's third admission: room 304 (class B), account of PACIFIC HEALTH CARE INC.
    const QString id = QStringLiteral("2026000003");
    const QString text = printed(id);
    // "Page 1 of 1" also holds the form to a single page.
    expectAll(text, {QStringLiteral("ST. BRIGID MEDICAL CENTER"), QStringLiteral("1450 Rizal Avenue, San Isidro City"),
                     QStringLiteral("CATH LAB REGISTRATION FORM"), id, QStringLiteral("IN-PATIENT"), QStringLiteral("304"),
                     QStringLiteral("PACIFIC HEALTH CARE INC."), QStringLiteral("CORONARY ARTERY DISEASE"),
                     master(id, QStringLiteral("LastName")) + QStringLiteral(", ") + master(id, QStringLiteral("FirstName")),
                     master(id, QStringLiteral("HospNum")), QStringLiteral("Patient / Guardian"), QStringLiteral("Page 1 of 1")});
}

TEST_F(RegistrationFormTest, AnOutPatientVisitOnPersonalAccount)
{
    const QString id = QStringLiteral("500001B");
    const QString text = printed(id);
    // the town of the person's zip code, whatever town the master file kept
    const QString town = DbValue::text(conn().scalar(QStringLiteral("SELECT Town FROM BUILD_FILE..tbCoAddress WHERE ZipCode = ?"),
                                                     {master(id, QStringLiteral("ZipCode"))}));
    // Every string contains the empty one, so without this stop a missing town would pass
    // expectAll unnoticed.
    ASSERT_FALSE(town.isEmpty());
    expectAll(text, {QStringLiteral("OUT-PATIENT"), id, QStringLiteral("PERSONAL"), QStringLiteral("CHEST PAIN"), town});
    // A sound check, as "OUT-PATIENT" does not itself contain "IN-PATIENT".
    EXPECT_FALSE(text.contains(QStringLiteral("IN-PATIENT")));
}

// The telephone and the mobile number each under their own label; a person entered before the
// registration kept a telephone only in the older column.
TEST_F(RegistrationFormTest, TheTelephoneAndTheMobileNumberEachUnderTheirLabel)
{
    const QString id = QStringLiteral("2026000001");
    const QVariant none = QVariant(QMetaType(QMetaType::QString));
    struct Case {
        const char* what;
        // What goes into CellNum, TelNum and Telephone; the two strings after it are what the form
        // should print. In the first case TelNum 8123456 wins over the older 0449990000, in the
        // second the older number fills the gap and the mobile stays blank.
        QVariant cell, tel, older;
        QString telephone, mobile;
    };
    const Case cases[] = {
        {"both typed", QStringLiteral("09171112222"), QStringLiteral("8123456"), QStringLiteral("0449990000"),
         QStringLiteral("8123456"), QStringLiteral("09171112222")},
        {"the older column only", none, none, QStringLiteral("0449990000"), QStringLiteral("0449990000"), QString()},
    };
    // Gives the first line holding the label, with runs of blanks squeezed to one, so "Telephone
    // 8123456" compares as "Telephone 8123456". Without such a line it gives an empty string,
    // which fails the checks below.
    const auto lineOf = [](const QString& text, const QString& label) {
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.contains(label)) return line.simplified();
        return QString();
    };
    for (const Case& c : cases) {
        // All three columns are set on each pass, so nothing of the previous case remains.
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET CellNum = ?, TelNum = ?, Telephone = ? "
                                      "WHERE HospNum = (SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?)"),
                       {c.cell, c.tel, c.older, id});
        const QString text = printed(id);
        const QString telephone = lineOf(text, QStringLiteral("Telephone")), mobile = lineOf(text, QStringLiteral("Mobile #"));
        EXPECT_TRUE(telephone.endsWith(QStringLiteral("Telephone ") + c.telephone)) << c.what << ": " << telephone.toStdString();
        // With no mobile number the expected ending is trimmed to "Mobile #", which matches only
        // if nothing is printed after the label on that line.
        EXPECT_TRUE(mobile.endsWith((QStringLiteral("Mobile # ") + c.mobile).trimmed())) << c.what << ": " << mobile.toStdString();
    }
}

TEST_F(RegistrationFormTest, AnUnknownAdmissionSaysSo)
{
    const QString text = printed(QStringLiteral("NOSUCH1"));
    EXPECT_TRUE(text.contains(QStringLiteral("No admission NOSUCH1 was found."))) << text.toStdString();
    // The signature caption stands for the form's body: the message must come instead of a blank
    // form, not on top of one.
    EXPECT_FALSE(text.contains(QStringLiteral("Patient / Guardian")));
}

TEST_F(RegistrationFormTest, TheCustomHospitalNameHeadsTheForm)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('CLCustomHospitalName', ?, '1')"),
                   {QStringLiteral("ST. BRIGID HEART INSTITUTE")});
    // SetUp loaded the hospital's details before this row existed.
    LoadHospitalInfo();
    EXPECT_TRUE(printed(QStringLiteral("2026000001")).contains(QStringLiteral("ST. BRIGID HEART INSTITUTE")));
}

TEST_F(RegistrationFormTest, ShownInTheMedicationSheetAsRegistrationDoes)
{
    QString shown;
    // Queued before ShowReport, because the modal viewer runs inside that call; the text is copied
    // out while the dialog is still there.
    UiScript::queueDialog(QStringLiteral("frmReportMedicationsheet"), [&](QDialog* d) {
        shown = static_cast<frmReportMedicationsheet*>(d)->CRViewer1->text();
    });
    ShowReport({.file = QStringLiteral("CLRegistrationForm.RPT"), .params = {QStringLiteral("2026000002")},
                .view = ReportView::ModalViewer, .caption = QStringLiteral("Print Registration Form")});
    EXPECT_TRUE(shown.contains(QStringLiteral("2026000002")));
    EXPECT_TRUE(shown.contains(QStringLiteral("CATH LAB REGISTRATION FORM")));
    const ReportCall& call = LastReportCall();
    EXPECT_EQ(call.fileName(), QStringLiteral("CLRegistrationForm.RPT"));
    EXPECT_EQ(call.params, QVariantList({QStringLiteral("2026000002")}));
    EXPECT_EQ(call.shown, ReportShown::MedicationSheet);
}

TEST_F(RegistrationFormTest, TheMainWindowHoldsTheViewersAndTellsWhereAPrintWent)
{
    mdiCathLabMenu* main = mdiCathLabMenu::instance();
    EXPECT_EQ(ReportHost::mdiArea(), main->mdiArea);

    // The file name is in lower case here and mixed case elsewhere: the report must be found
    // either way.
    ShowReport({.file = QStringLiteral("clregistrationform.rpt"), .params = {QStringLiteral("2026000001")}, .view = ReportView::Viewer,
                .caption = QStringLiteral("Registration")});
    ASSERT_EQ(main->mdiArea->subWindowList().size(), 1);
    EXPECT_TRUE(qobject_cast<frmReportViewer*>(ItemAt(main->mdiArea->subWindowList(), 0)->widget()));

    ShowReport({.file = QStringLiteral("CLRegistrationForm.rpt"), .params = {QStringLiteral("2026000001")}, .view = ReportView::DirectPrint});
    // Found by its object name, so the notice must stay a descendant of the status bar called
    // "ReportNotice".
    auto* notice = main->StbEr->findChild<QLabel*>(QStringLiteral("ReportNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text().contains(QStringLiteral("was saved as")));
    EXPECT_TRUE(notice->text().contains(QStringLiteral("CLRegistrationForm_")));
    delete main;
    // Once the window is gone the host must have forgotten its area, or a later report would be
    // opened in a deleted one.
    EXPECT_EQ(ReportHost::mdiArea(), nullptr);
}

} // namespace
