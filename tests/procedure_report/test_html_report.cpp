// The angiography report page: the template's placeholders filled once each, values escaped for
// HTML, the page written to the user's documents folder.
#include "support/FailingWrites.h"
#include "support/ListItems.h"
#include "support/ProcedureReportFixture.h"

#include "procedure_report/HtmlReport.h"
#include "procedure_report/frmCoronaryAngiographyVRNK.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFolder.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeEdit>

// Checks HtmlReport on two levels: Fill and Escape as plain functions on strings, then the whole
// path from the window's fields through the template to the written page. The window tests share a
// fixture that gives each of them an empty program folder and no page from before, so a test must
// write its template before it clicks Generate. Results are read back from the page on disk and
// from the messages UiScript collected. Two tests swap HtmlReport::OpenPage to count or refuse
// openings and put the kept one back afterwards.
TEST(HtmlReportFill, EachPlaceholderIsFilledOnceAndOthersStay)
{
    struct Case { const char* templ; const char* expected; };
    // PATIENT_NAME stands before DATE and its value holds a DATE placeholder: replacing the names
    // one after another over the whole text would fill that too. The null FLUORO value must leave
    // nothing behind, not the placeholder.
    const QList<QPair<QString, QString>> values = {{QStringLiteral("PATIENT_NAME"), QStringLiteral("{{DATE}} CRUZ")},
                                                   {QStringLiteral("DATE"), QStringLiteral("12/11/2026")},
                                                   {QStringLiteral("FLUORO"), QString()}};
    // Names match by exact case and need both closing braces. In the last case just the inner pair
    // belongs to the placeholder, so the outer braces stay around the date.
    const Case cases[] = {
        {"no placeholders at all", "no placeholders at all"},
        {"{{DATE}} and {{DATE}}", "12/11/2026 and 12/11/2026"},
        {"<b>{{PATIENT_NAME}}</b>", "<b>{{DATE}} CRUZ</b>"},   // a value is never filled again
        {"{{UNKNOWN}} {{date}} {{DATE}", "{{UNKNOWN}} {{date}} {{DATE}"},
        {"x{{FLUORO}}y", "xy"},
        {"{{{{DATE}}}}", "{{12/11/2026}}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlReport::Fill(QString::fromLatin1(c.templ), values).toStdString(), c.expected) << c.templ;
}

TEST(HtmlReportFill, ValuesAreEscapedAndMultiLineFieldsBreak)
{
    EXPECT_EQ(HtmlReport::Escape(QStringLiteral("a < b & \"c\""), false), QStringLiteral("a &lt; b &amp; &quot;c&quot;"));
    // A carriage return with its line feed counts as one break: three lines give two breaks, not
    // three.
    EXPECT_EQ(HtmlReport::Escape(QStringLiteral("one\r\ntwo\nthree"), true), QStringLiteral("one<br>two<br>three"));
    EXPECT_EQ(HtmlReport::Escape(QStringLiteral("one\ntwo"), false), QStringLiteral("one\ntwo"));
}

// Points the program folder at a temporary one whose assets folder starts empty, so no template
// exists until writeTemplate() is called.
class HtmlReportWindow : public ProcedureReportTest {
protected:
    void SetUp() override
    {
        ProcedureReportTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        // A page left by an earlier run would let a test pass without writing one. The removal
        // comes after test mode is switched on, and in TearDown before it is switched off, so both
        // ask for the path under the same setting.
        QFile::remove(frmCoronaryAngiographyVRNK::OutputPath());
        m_oldFolder = ProgramFolder::path();
        ProgramFolder::setPath(m_folder.path());
        QDir(m_folder.path()).mkpath(QStringLiteral("assets"));
    }
    void TearDown() override
    {
        ProgramFolder::setPath(m_oldFolder);
        QFile::remove(frmCoronaryAngiographyVRNK::OutputPath());
        QStandardPaths::setTestModeEnabled(false);
        ProcedureReportTest::TearDown();
    }
    void writeTemplate(const QByteArray& text)
    {
        QFile f(m_folder.filePath(QStringLiteral("assets/Template.html")));
        // A failed ASSERT leaves just this helper; the calling test goes on without its template.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QString output()
    {
        QFile f(frmCoronaryAngiographyVRNK::OutputPath());
        // The marker keeps a page that cannot be read apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }
    QTemporaryDir m_folder;
    QString m_oldFolder;
};

TEST_F(HtmlReportWindow, GeneratesThePageFromTheTypedFieldsWithTheServerDate)
{
    writeTemplate("<p>{{PATIENT_NAME}}|{{DATE}}|{{CONCLUSION}}|{{MEDICATIONS}}|{{FLUORO}}{{LV_RAO}}|{{TIMESTARTED}}</p>");
    auto* w = frmCoronaryAngiographyVRNK::instance();
    w->show();
    EXPECT_EQ(w->txtDate->text(), conn().serverDateTime().toString(QStringLiteral("MM/dd/yyyy")));
    w->txtPatName->setText(QStringLiteral("O'NEIL <JR> & SON"));
    w->txtConclusion->setPlainText(QStringLiteral("Two-vessel disease.\nFor bypass."));
    w->txtMeds->setPlainText(QStringLiteral("Heparin\nNitroglycerin"));
    w->txtFlouroscopy->setText(QStringLiteral("12 minutes"));
    w->dtpTimeStarted->setTime(QTime(14, 5, 9));
    w->cmdGenerate->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Report successfully generated!"));
    EXPECT_EQ(LastShown().title, QStringLiteral("Success"));
    // The conclusion's line end becomes a break while the medications keep theirs as a plain
    // newline. The time set as 14:05:09 is expected on the 12-hour clock with a blank before it.
    EXPECT_EQ(output(), QStringLiteral("<p>O'NEIL &lt;JR&gt; &amp; SON|%1|Two-vessel disease.<br>For bypass.|Heparin\nNitroglycerin|| 02:05:09 PM</p>")
                            .arg(w->txtDate->text()));
    // Pressing again overwrites the page with what the fields hold now.
    w->txtPatName->setText(QStringLiteral("SANTOS"));
    w->cmdGenerate->click();
    EXPECT_TRUE(output().startsWith(QStringLiteral("<p>SANTOS|")));
}

TEST_F(HtmlReportWindow, AMissingTemplateIsSaidAndNothingIsWritten)
{
    // No writeTemplate() here: the empty assets folder is the case under test.
    auto* w = frmCoronaryAngiographyVRNK::instance();
    w->show();
    w->cmdGenerate->click();
    EXPECT_EQ(UiScript::lastText(),
              QStringLiteral("Cannot find Template.html. Make sure it is in the same folder as the Project/Executable."));
    EXPECT_EQ(LastShown().title, QStringLiteral("Error"));
    EXPECT_FALSE(QFile::exists(frmCoronaryAngiographyVRNK::OutputPath()));
}

// A page the disk cannot hold (every write past its first 16 bytes failing) is told as not written,
// never as generated, and the page written before stays whole; no program is asked to open it.
TEST_F(HtmlReportWindow, APageTheDiskCannotHoldIsToldAndThePageBeforeStays)
{
    writeTemplate("<p>{{PATIENT_NAME}} {{CONCLUSION}} and a page longer than the disk's room</p>");
    const auto keep = HtmlReport::OpenPage;
    int opened = 0;
    // The replacement refers to a local counter, so it must not stay in place once the test has
    // ended.
    HtmlReport::OpenPage = [&](const QString&) { return ++opened, true; };
    auto* w = frmCoronaryAngiographyVRNK::instance();
    w->show();
    w->txtPatName->setText(QStringLiteral("SANTOS"));
    w->cmdGenerate->click();
    const QString before = output();
    ASSERT_TRUE(before.startsWith(QStringLiteral("<p>SANTOS ")));
    // Drops the first page's success message, so the texts counted below come from the failing
    // click alone.
    UiScript::reset();
    w->txtPatName->setText(QStringLiteral("DELA CRUZ"));
    {
        // The opening tag, the new name and the blank after it take 13 bytes, so the write starts
        // and then fails part-way; a page overwritten in place would be left cut short. The block
        // confines the failure to this click.
        const FailingWrites full(16);
        w->cmdGenerate->click();
    }
    HtmlReport::OpenPage = keep;
    ASSERT_EQ(UiScript::texts().size(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    const QString told = UiScript::texts().constFirst();
    // The reason in brackets is left out of the comparison; only the words before and after it are
    // fixed.
    EXPECT_TRUE(told.startsWith(QStringLiteral("An error occurred generating the report: the page could not be written to %1 (")
                                    .arg(QDir::toNativeSeparators(frmCoronaryAngiographyVRNK::OutputPath()))) &&
                told.endsWith(QStringLiteral("); nothing was written there.")))
        << told.toStdString();
    EXPECT_EQ(output(), before);
    EXPECT_EQ(opened, 1); // the first page only
}

// The success message comes first; when no program opens the page, the user learns where it is.
TEST_F(HtmlReportWindow, APageNoProgramOpensIsSaidWithWhereItIs)
{
    writeTemplate("<p>{{PATIENT_NAME}}</p>");
    const auto keep = HtmlReport::OpenPage;
    struct Case { bool opens; QStringList expected; };
    const QString path = QDir::toNativeSeparators(frmCoronaryAngiographyVRNK::OutputPath());
    const Case cases[] = {
        {true, {QStringLiteral("Report successfully generated!")}},
        {false, {QStringLiteral("Report successfully generated!"),
                 QStringLiteral("An error occurred generating the report: no program on this workstation could open the page. "
                                "The report was saved as ") + path + QStringLiteral("; open it from there.")}},
    };
    auto* w = frmCoronaryAngiographyVRNK::instance();
    w->show();
    for (const Case& c : cases) {
        QString asked;
        // Set anew in each round, because it answers with that round's case and notes the path it
        // was given.
        HtmlReport::OpenPage = [&](const QString& file) { asked = file; return c.opens; };
        UiScript::reset();
        w->cmdGenerate->click();
        // Comparing the whole list checks the order too: success first, then the notice that
        // nothing opened the page.
        EXPECT_EQ(UiScript::texts(), c.expected) << c.opens;
        EXPECT_EQ(asked, frmCoronaryAngiographyVRNK::OutputPath());
        // No name was typed, so the paragraph is empty; the page is written whether or not a
        // program opens it.
        EXPECT_EQ(output(), QStringLiteral("<p></p>"));
    }
    HtmlReport::OpenPage = keep;
}
