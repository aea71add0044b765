/*
 * Follows a code search from typed text to returned code at two levels. BindCriteria is checked as
 * a pure rewrite of a statement into SQL plus parameters; the rest runs against the database,
 * through the validators of the revenue object, OpenSearchStatement and the picker dialog itself.
 * A dialog script has to be queued under the dialog's name before the call that shows it, because
 * that call returns only once the dialog has closed, and its return value is the picked code. The
 * picker is one shared instance, so what an earlier showing left behind matters to the next one.
 */
#include "support/ListItems.h"
#include "SharedTestSupport.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsRevenueCode.h"
#include "shared/modGlobals.h"
#include "shared/search/SearchStatement.h"
#include "shared/search/frmSearchCodes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QLabel>

namespace {
// The cast is unchecked: it relies on the script having been queued under the name frmSearchCodes,
// so that no other dialog class arrives here.
frmSearchCodes* picker(QDialog* d) { return static_cast<frmSearchCodes*>(d); }
// Column 1 of every data row of the picker's grid.
QStringList codes(frmSearchCodes* f)
{
    QStringList out;
    // Row 0 holds the column headings, so data starts at 1 and an empty grid, with GridRows() at
    // 1, gives an empty list.
    for (int r = 1; r < f->GridRows(); ++r) out << f->TextMatrix(r, 1);
    return out;
}
}

TEST(SearchStatement, CriteriaAndValuesAreBoundNeverPasted)
{
    // One statement covers the four ways a value gets in: a ready ? marker, ## in a LIKE pattern,
    // a bare ##, and ## inside a quoted text. The parameters must follow the order of the markers
    // in the result, so "b" comes first. The doubled quote in 'x''##' is SQL spelling for one
    // quote, hence the bound value x'O'NE.
    const BoundStatement a = BindCriteria(QStringLiteral("SELECT A FROM T WHERE B = ? AND C LIKE '##%' AND D = ## AND E = 'x''##'"),
                                          {QStringLiteral("b")}, QStringLiteral("O'NE"));
    EXPECT_EQ(a.sql, QStringLiteral("SELECT A FROM T WHERE B = ? AND C LIKE ? ESCAPE '!' AND D = ? AND E = ?"));
    ASSERT_EQ(a.params.size(), 4);
    EXPECT_EQ(a.params[0].toString(), QStringLiteral("b"));
    EXPECT_EQ(a.params[1].toString(), QStringLiteral("O'NE%"));
    EXPECT_EQ(a.params[2].toString(), QStringLiteral("O'NE"));
    EXPECT_EQ(a.params[3].toString(), QStringLiteral("x'O'NE"));
    // In a LIKE pattern the typed wildcards are characters to find; the statement's own stay wildcards.
    struct Case { const char *query, *typed, *sql, *pattern; };
    // Row one: the typed % and _ get the escape sign and the statement's own % does not, so
    // 10%_OFF becomes 10!%!_OFF%. Row two: a ! in the pattern or in the typed text has to be
    // doubled once ESCAPE '!' applies, giving %!!A!!B_. Row three: the column name merely ends in
    // LIKE and the operator is =, so nothing is escaped and 5% plus the literal % is 5%%.
    const Case cases[] = {
        {"SELECT A FROM T WHERE C like '##%'", "10%_OFF", "SELECT A FROM T WHERE C like ? ESCAPE '!'", "10!%!_OFF%"},
        {"SELECT A FROM T WHERE C LIKE '%!##_'", "A!B", "SELECT A FROM T WHERE C LIKE ? ESCAPE '!'", "%!!A!!B_"},
        {"SELECT A FROM T WHERE UNLIKE = '##%'", "5%", "SELECT A FROM T WHERE UNLIKE = ?", "5%%"},
    };
    for (const Case& k : cases) {
        const BoundStatement l = BindCriteria(QString::fromLatin1(k.query), {}, QString::fromLatin1(k.typed));
        EXPECT_EQ(l.sql, QString::fromLatin1(k.sql)) << k.query;
        EXPECT_EQ(l.params.value(0).toString(), QString::fromLatin1(k.pattern)) << k.query;
    }
    // A quoted text without ## stays in the statement as written; its ? and single # are not
    // markers and add no parameter.
    const BoundStatement b = BindCriteria(QStringLiteral("SELECT 'a?#' FROM T"), {}, QString());
    EXPECT_EQ(b.sql, QStringLiteral("SELECT 'a?#' FROM T"));
    EXPECT_TRUE(b.params.isEmpty());
    const BoundStatement c = BindCriteria(QStringLiteral("SELECT 1 FROM T WHERE A = ##"), {}, QString());
    ASSERT_EQ(c.params.size(), 1);
    // The typed text passed in is a null QString. Were it bound as NULL, A = NULL would be true
    // for no row, not even one holding empty text.
    EXPECT_FALSE(c.params[0].toString().isNull()); // empty text, not NULL
}

class SearchCodesTest : public SharedTest {
protected:
    clsRevenueCode revenue;
};

TEST_F(SearchCodesTest, TypedPackageCodeIsLookedUp)
{
    struct Case { const char *code, *answer; };
    // The quoted OR text must fail as an ordinary unknown code, which shows that it was compared
    // as a value. The last case shows that the answer can differ from what was typed: "pkg-cag "
    // comes back as PKG-CAG, so callers must go on with the returned code.
    const Case cases[] = {{"PKG-CAG", "PKG-CAG"}, {"NOPE", ""}, {"PKG-MAT", ""}, {"X' OR '1'='1", ""}, {"pkg-cag ", "PKG-CAG"}};
    for (const Case& c : cases) {
        // Clears the boxes recorded for the previous case; the check for exactly one box below
        // counts from here.
        UiScript::reset();
        EXPECT_EQ(revenue.ValidatePackageCode(QString::fromLatin1(c.code)), QString::fromLatin1(c.answer)) << c.code;
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
        // An empty answer means refusal, and a refusal shows one box; an accepted code shows none.
        if (!*c.answer) {
            ASSERT_EQ(UiScript::shown().size(), 1) << c.code;
            EXPECT_EQ(UiScript::lastText(), QStringLiteral("Package code does not exist."));
            EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
            EXPECT_EQ(ShownBox(0).style, vbExclamation);
        } else {
            EXPECT_TRUE(UiScript::shown().isEmpty());
        }
    }
}

TEST_F(SearchCodesTest, EmptyPackageCodeOpensThePickerOnTheActivePackages)
{
    Selection.SelectedHospNum = QStringLiteral("100009"); // a list's selection is not the picker's patient
    revenue.HospNum = QStringLiteral("100007");
    UiScript::queueDialog(QStringLiteral("frmSearchCodes"), [](QDialog* d) {
        frmSearchCodes* f = picker(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Package Codes"));
        EXPECT_EQ(f->lblTitle->text(), QStringLiteral("Package Codes"));
        EXPECT_EQ(f->lblSTitle->text(), QStringLiteral("Package Codes"));
        EXPECT_EQ(f->lblHospital->text(), QStringLiteral("100007"));
        EXPECT_EQ(f->TextMatrix(0, 1), QStringLiteral("Code"));
        EXPECT_EQ(f->TextMatrix(0, 2), QStringLiteral("Description"));
        QStringList got = codes(f);
        got.sort();
        // the active packages are offered (other demo packages may be there too), the inactive one is not
        for (const char* code : {"PKG-CAG", "PKG-PCI", "PKG-PPM"}) EXPECT_TRUE(got.contains(QString::fromLatin1(code))) << code;
        EXPECT_FALSE(got.contains(QStringLiteral("PKG-MAT")));
        // GridRow and TextMatrix count the heading as row 0, so the first data row is 1.
        EXPECT_EQ(f->GridRow(), 1);
        EXPECT_EQ(f->txtSearchStr->text(), f->TextMatrix(1, 2)); // the current row's description
        EXPECT_TRUE(f->cmdSelect->isEnabled());
        // The table widget counts data rows from 0, without the heading. Its row 1 is therefore
        // grid row 2, the row whose code is expected after the call.
        f->grdDispWindow->setCurrentCell(1, 1);
        QTest::mouseClick(f->cmdSelect, Qt::LeftButton);
    });
    const QString chosen = revenue.ValidatePackageCode(QString());
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmSearchCodes")});
    EXPECT_FALSE(chosen.isEmpty());
    // The shared instance still holds its rows after closing, which lets the answer be compared
    // with the grid it was picked from.
    EXPECT_EQ(chosen, frmSearchCodes::instance()->TextMatrix(2, 1));
    EXPECT_EQ(frmSearchCodes::instance()->answer(), chosen);

    // Cancel, and a close by the frame, answer nothing, whatever the previous showing chose.
    UiScript::queueDialog(QStringLiteral("frmSearchCodes"), [](QDialog* d) { QTest::mouseClick(picker(d)->cmdCancel, Qt::LeftButton); });
    EXPECT_EQ(revenue.ValidatePackageCode(QString()), QString());
    // The script presses nothing, so the dialog ends without Select or Cancel having been used.
    UiScript::queueDialog(QStringLiteral("frmSearchCodes"), [](QDialog*) {});
    EXPECT_EQ(revenue.ValidatePackageCode(QString()), QString());
    // Tests whether an answer is present at all: the code chosen in the first showing must have
    // been cleared.
    EXPECT_FALSE(frmSearchCodes::instance()->answer());
}

TEST_F(SearchCodesTest, EmptyCodeWithAnEmptyListIsRefusedWithoutAPicker)
{
    // Each update empties the list behind one validator: packages, revenue codes and nurse
    // packages, in the order of the calls below.
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoAdmPackage SET CLActive = 'N'"));
    exec(QStringLiteral("UPDATE STATION..tbCLChargingCodes SET Status = 'I'"));
    exec(QStringLiteral("UPDATE STATION..tbCLPackage_CodeLink SET Status = 'I'"));
    EXPECT_EQ(revenue.ValidatePackageCode(QString()), QString());
    // An empty string that is not null must take the same path as the null QString given to the
    // other two.
    EXPECT_EQ(revenue.ValidateRevenue(QStringLiteral("")), QString());
    EXPECT_EQ(revenue.ValidateNursePackageCode(QString()), QString());
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("Package code does not exist."), QStringLiteral("Revenue code does not exist."),
                                              QStringLiteral("Nurse Package code does not exist.")}));
}

TEST_F(SearchCodesTest, RevenueCodes)
{
    EXPECT_EQ(revenue.ValidateRevenue(QStringLiteral("CL")), QStringLiteral("CL"));
    EXPECT_EQ(revenue.ValidateRevenue(QStringLiteral("XR")), QString()); // not charged here
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Revenue code does not exist.")});
    // Enter in the search box chooses the top visible row, not the highlighted one.
    UiScript::queueDialog(QStringLiteral("frmSearchCodes"), [](QDialog* d) {
        frmSearchCodes* f = picker(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Revenue Codes"));
        EXPECT_EQ(codes(f).first(), QStringLiteral("CL"));
        // Moves the highlight to the fourth data row. If Enter followed the highlight, the answer
        // would not be CL, the code of the first row.
        f->grdDispWindow->setCurrentCell(3, 1);
        QTest::keyClick(f->txtSearchStr, Qt::Key_Return);
    });
    EXPECT_EQ(revenue.ValidateRevenue(QString()), QStringLiteral("CL"));
    // Needs a name: an unnamed temporary would be destroyed at the end of its own statement,
    // before the lookup below runs.
    TableOutOfReach away(conn(), QStringLiteral("STATION..tbCLChargingCodes"));
    // A failed lookup has to throw, since an empty string would read as a code that was refused.
    EXPECT_THROW(revenue.ValidateRevenue(QStringLiteral("CL")), DbError); // the caller reports it
}

TEST_F(SearchCodesTest, NursePackageCodeMustBeAnActiveLinkOfTheDepartment)
{
    struct Case { const char *code, *answer; };
    // CL003 and CL004 are refused when typed and, further down, must also be missing from the
    // picker, so both ways in apply the same rule.
    const Case cases[] = {{"CL001", "CL001"}, {"CL002", "CL002"}, {"CL003", ""}, {"CL004", ""}, {"CL999", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(revenue.ValidateNursePackageCode(QString::fromLatin1(c.code)), QString::fromLatin1(c.answer)) << c.code;
    // The boxes are not reset inside the loop, so the three refused codes add up to three
    // messages.
    EXPECT_EQ(UiScript::texts().count(QStringLiteral("Nurse Package code does not exist.")), 3);
    UiScript::queueDialog(QStringLiteral("frmSearchCodes"), [](QDialog* d) {
        frmSearchCodes* f = picker(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Nurse Package Codes"));
        QStringList got = codes(f);
        got.sort();
        for (const char* code : {"CL001", "CL002"}) EXPECT_TRUE(got.contains(QString::fromLatin1(code))) << code;
        for (const char* code : {"CL003", "CL004"}) EXPECT_FALSE(got.contains(QString::fromLatin1(code))) << code;
        const int row = got.indexOf(QStringLiteral("CL002"));
        Q_UNUSED(row);
        // The row is looked up in the grid itself, since got has been sorted and its positions
        // need not match the grid's. r - 1 turns a grid row into a widget row.
        for (int r = 1; r < f->GridRows(); ++r)
            if (f->TextMatrix(r, 1) == QLatin1String("CL002")) f->grdDispWindow->setCurrentCell(r - 1, 1);
        // Enter in the grid takes the highlighted row, unlike Enter in the search box, which takes
        // the top one.
        QTest::keyClick(f->grdDispWindow, Qt::Key_Return);
    });
    EXPECT_EQ(revenue.ValidateNursePackageCode(QString()), QStringLiteral("CL002"));
}

TEST_F(SearchCodesTest, TypedWildcardsFindOnlyThemselves)
{
    const QString query = QStringLiteral("SELECT DoctorID FROM BUILD_FILE..tbCoDoctor WHERE LastName LIKE '##%'");
    // With nothing typed the pattern is just %, which matches every name except NULL; the expected
    // count leaves NULL names out for that reason.
    const int named = count(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoDoctor WHERE LastName IS NOT NULL"));
    ASSERT_GT(named, 1);
    EXPECT_EQ(OpenSearchStatement(conn(), query, {}, QString()).recordCount(), named);
    // Unescaped, _ would match any name of at least one character and V_L any name starting with
    // V, some character, L. Zero rows shows that they are searched for literally.
    for (const char* typed : {"_", "%", "V_L", "%LL"})
        EXPECT_EQ(OpenSearchStatement(conn(), query, {}, QString::fromLatin1(typed)).recordCount(), 0) << typed;
    // The counterpart: once a name really contains the underscore, the same typed text finds that
    // row and no other.
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET LastName = 'V_LLAREAL' WHERE DoctorID = 'D001'"));
    EXPECT_EQ(OpenSearchStatement(conn(), query, {}, QStringLiteral("V_L")).recordCount(), 1);
}

TEST_F(SearchCodesTest, StatementWithCriteriaNarrowsAsTheUserTypes)
{
    frmSearchCodes* f = frmSearchCodes::instance();
    const CodeSearchRequest doctors{.caption = QStringLiteral("Doctors"),
                                    .query = QStringLiteral("SELECT DoctorID, LastName FROM BUILD_FILE..tbCoDoctor WHERE LastName LIKE '##%' "
                                                            "ORDER BY DoctorID")};
    UiScript::queueDialog(QStringLiteral("frmSearchCodes"), [](QDialog* d) {
        frmSearchCodes* p = picker(d);
        // Nine is the heading plus eight doctors.
        EXPECT_EQ(p->GridRows(), 9); // every doctor, the inactive one included
        // The box may already hold text when the picker opens, so it is selected for the typing to
        // replace it.
        p->txtSearchStr->selectAll();
        QTest::keyClicks(p->txtSearchStr, QStringLiteral("vil"));
        EXPECT_EQ(p->criteria(), QStringLiteral("VIL"));
        EXPECT_EQ(codes(p), (QStringList{QStringLiteral("D001"), QStringLiteral("D006")}));
        QTest::keyClicks(p->txtSearchStr, QStringLiteral("'"));
        // The criteria are now VIL' and match no name; only the heading row is left, and Select
        // goes disabled with it.
        EXPECT_EQ(p->GridRows(), 1); // a quote is only text
        EXPECT_FALSE(p->cmdSelect->isEnabled());
        QTest::keyClick(p->txtSearchStr, Qt::Key_Return); // nothing to choose: stays open
        EXPECT_TRUE(p->isVisible());
        QTest::keyClick(p->txtSearchStr, Qt::Key_Backspace);
        EXPECT_EQ(p->GridRows(), 3);
        QTest::keyClick(p->txtSearchStr, Qt::Key_Down);
        EXPECT_EQ(p->GridRow(), 1);
        // Widget row 1 is the second match, D006. The rectangle is in viewport coordinates, so the
        // clicks go to the viewport and not to the table.
        const QRect cell = p->grdDispWindow->visualItemRect(p->grdDispWindow->item(1, 1));
        // a click first, as a person's double-click begins with one
        QTest::mouseClick(p->grdDispWindow->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(p->grdDispWindow->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_EQ(f->ShowModal(doctors), QStringLiteral("D006"));
    EXPECT_EQ(errorNotices(), 0);
}

TEST_F(SearchCodesTest, AFailingFirstSearchReachesTheCaller)
{
    frmSearchCodes* f = frmSearchCodes::instance();
    // The first search runs before the dialog is shown, so the error leaves ShowModal directly and
    // no dialog is recorded as run.
    EXPECT_THROW(f->ShowModal({.caption = QStringLiteral("Codes"), .query = QStringLiteral("SELECT NoSuchColumn FROM NOWHERE..nothing")}),
                 DbError); // the first search fails while loading: the caller's to report
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
}
