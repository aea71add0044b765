// The patient the main window's patient menus print: the lists' selection, or the patient a window
// lent them, as long as the lists have selected nobody since the loan.
#include "shared/MainWindowLinks.h"
#include "shared/modGlobals.h"

#include <gtest/gtest.h>

namespace {

SelectionState patient(const char* idNum, const char* admitted = "")
{
    SelectionState s;
    s.SelectedIDNum = QString::fromLatin1(idNum);
    s.SelectedAdmissionDate = QString::fromLatin1(admitted);
    return s;
}

// A loan of the lists' patient with its admission date as the lender read it.
MainWindowLinks::MenuPatientOf admittedAt(const char* date)
{
    return [date](SelectionState lists) {
        lists.SelectedAdmissionDate = QString::fromLatin1(date);
        return lists;
    };
}

MainWindowLinks::MenuPatientOf whoever(const SelectionState& p)
{
    return [p](const SelectionState&) { return p; };
}

QString menus() { return MainWindowLinks::MenuPatient().SelectedIDNum + '|' + MainWindowLinks::MenuPatient().SelectedAdmissionDate; }

class MenuPatient : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
    const char workspace = 0, receivable = 0;
};

TEST_F(MenuPatient, TheNewestLoanStandsUntilItsLenderEndsIt)
{
    Selection = patient("A", "1/2/2026");
    EXPECT_EQ(menus(), "A|1/2/2026");
    MainWindowLinks::LendMenuPatient(&workspace, admittedAt("01/02/2026 08:00:00 AM"));
    EXPECT_EQ(menus(), "A|01/02/2026 08:00:00 AM");
    MainWindowLinks::LendMenuPatient(&receivable, whoever(patient("X", "05/06/2026")));
    EXPECT_EQ(menus(), "X|05/06/2026");
    // the receivable update closes: the workspace's loan stands again
    MainWindowLinks::EndMenuPatientLoan(&receivable);
    EXPECT_EQ(menus(), "A|01/02/2026 08:00:00 AM");
    // a lender lending again replaces its own loan, which becomes the newest
    MainWindowLinks::LendMenuPatient(&receivable, whoever(patient("X")));
    MainWindowLinks::LendMenuPatient(&workspace, admittedAt("later"));
    EXPECT_EQ(menus(), "A|later");
    MainWindowLinks::EndMenuPatientLoan(&workspace);
    EXPECT_EQ(menus(), "X|");
    MainWindowLinks::EndMenuPatientLoans();
    EXPECT_EQ(menus(), "A|1/2/2026");
}

// A selection in the lists after a loan is the newer choice; the lender reading its patient again
// (a reload) renews what its loan shows without making the loan newer than that selection.
TEST_F(MenuPatient, ASelectionSinceTheLoanWinsAndARenewalDoesNotUndoIt)
{
    Selection = patient("A", "1/2/2026");
    MainWindowLinks::LendMenuPatient(&workspace, admittedAt("read once"));
    MainWindowLinks::RenewMenuPatient(&workspace, admittedAt("read again"));
    EXPECT_EQ(menus(), "A|read again");
    MainWindowLinks::RenewMenuPatient(&receivable, whoever(patient("X"))); // no loan: nothing lent
    EXPECT_EQ(menus(), "A|read again");

    Selection = patient("B", "3/4/2026");
    EXPECT_EQ(menus(), "B|3/4/2026");
    MainWindowLinks::RenewMenuPatient(&workspace, admittedAt("read a third time"));
    EXPECT_EQ(menus(), "B|3/4/2026");
    // a patient handed over anew is a new choice: lent over the lists' patient of now
    MainWindowLinks::LendMenuPatient(&workspace, admittedAt("handed over"));
    EXPECT_EQ(menus(), "B|handed over");
}

// The lender keeping its patient over the lists' newer choice (the user stayed on it): its loan
// stands again as it was, the lists' patient it was made from kept for a renewal, until the lists
// choose again.
TEST_F(MenuPatient, AKeptLoanStandsOverTheSelectionItWasKeptAgainst)
{
    Selection = patient("A", "1/2/2026");
    MainWindowLinks::LendMenuPatient(&workspace, admittedAt("read once"));
    MainWindowLinks::LendMenuPatient(&receivable, whoever(patient("X")));
    Selection = patient("B", "3/4/2026");
    EXPECT_EQ(menus(), "B|3/4/2026");
    MainWindowLinks::KeepMenuPatientLoan(&workspace);
    EXPECT_EQ(menus(), "A|read once");
    MainWindowLinks::RenewMenuPatient(&workspace, admittedAt("read again"));
    EXPECT_EQ(menus(), "A|read again");
    const char lentNothing = 0;
    MainWindowLinks::KeepMenuPatientLoan(&lentNothing); // no loan: nothing changes
    EXPECT_EQ(menus(), "A|read again");
    Selection = patient("C");
    EXPECT_EQ(menus(), "C|");
}

} // namespace
