/*
 * Checks the account, billing, clearance, discharge and PHIC lookups against rows written by plain
 * SQL. Each test starts from person T100 with in-patient stay TI1 and out-patient visit TO1B,
 * changes a few rows and calls the lookup again on the same connection. UiScript keeps the message
 * boxes shown, so a test can tell a lookup that warns from one that only answers. Where a table is
 * put out of reach, the lookup either lets the DbError through to its caller or, for the account
 * text, returns nothing. Station parameters are held in memory, so a change to their table counts
 * only after LoadParameters.
 */
#include "support/ListItems.h"
#include "SharedTestSupport.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"
#include "support/TableOutOfReach.h"

// Both stays belong to the same person but lie in different tables, which lets a test show which
// table a lookup reads. Neither has a billing date at the start.
class AccountChecksTest : public SharedTest {
protected:
    void SetUp() override
    {
        SharedTest::SetUp();
        addPerson(QStringLiteral("T100"));
        addInPatient(QStringLiteral("TI1"), QStringLiteral("T100"), QDateTime(QDate(2026, 11, 20), QTime(9, 0)));
        addOutPatient(QStringLiteral("TO1B"), QStringLiteral("T100"), QDateTime(QDate(2026, 11, 25), QTime(10, 0)));
    }
    // Replaces a station parameter: the old row goes first so that the field has a single row, and
    // the reload makes the new value visible to the lookups. Calling it twice for one field is
    // fine.
    void setParameter(const QString& field, const QString& value)
    {
        exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"), {field, value});
        StationParameters().LoadParameters();
    }
};

TEST_F(AccountChecksTest, ClosedAccountIsSeenWhenBillingClosesItAndWarnedOnce)
{
    // An open account answers false and shows no box, so the single box counted below comes from
    // the second call alone.
    EXPECT_FALSE(IsAccountClosed(conn(), QStringLiteral("TI1"), QStringLiteral("I")));
    EXPECT_TRUE(UiScript::shown().isEmpty());

    // Billing closes the account after the patient was chosen.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = 'TI1'"),
         {QDateTime(QDate(2026, 11, 28), QTime(16, 0))});
    EXPECT_TRUE(IsAccountClosed(conn(), QStringLiteral("TI1"), QStringLiteral("I")));
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text,
              QStringLiteral("The patient's account has already been closed. \r\n\r\nIf you have transactions to make, please "
                             "notify the Billing staff immediately for further instructions."));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(ShownBox(0).style, vbExclamation | vbOKOnly);

    // The check alone warns nobody.
    UiScript::reset();
    // AccountClosed gives the same answer without the box. The padded number must still find TI1.
    EXPECT_TRUE(AccountClosed(conn(), QStringLiteral(" TI1 "), QStringLiteral("I")));
    EXPECT_TRUE(UiScript::shown().isEmpty());

    // Made again inside a save, it refuses; the window shows that refusal as the same warning, and
    // no other error so.
    try {
        // The refusal must leave by exception; reaching the next line means that nothing was
        // thrown.
        RefuseClosedAccount(conn(), QStringLiteral("TI1"));
        ADD_FAILURE() << "a closed account was not refused";
    } catch (const AccountClosedRefusal& refusal) {
        // Throwing shows nothing by itself. The box appears only when the catcher hands the
        // refusal to ShowClosedAccountRefusal, whose true result says that it was dealt with.
        EXPECT_TRUE(UiScript::shown().isEmpty());
        EXPECT_TRUE(ShowClosedAccountRefusal(refusal));
    }
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("The patient's account has already been closed. \r\n\r\nIf you have "
                                                            "transactions to make, please notify the Billing staff immediately for "
                                                            "further instructions.")});
    UiScript::reset();
    // False tells the caller that this error is still its own to report.
    EXPECT_FALSE(ShowClosedAccountRefusal(DbError(QStringLiteral("another error"))));
    EXPECT_TRUE(UiScript::shown().isEmpty());
    // TO1B belongs to the same patient as the closed TI1 and is still not refused: the billing
    // date of the stay counts, not that of its patient.
    EXPECT_NO_THROW(RefuseClosedAccount(conn(), QStringLiteral("TO1B")));

    // An out-patient is judged by the visit alone.
    EXPECT_FALSE(IsAccountClosed(conn(), QStringLiteral("TO1B"), QStringLiteral("O")));
    exec(QStringLiteral("UPDATE PATIENT_DATA..TBOUTPATIENT SET BillingDate = ? WHERE IDNum = 'TO1B'"),
         {QDateTime(QDate(2026, 11, 26), QTime(16, 0))});
    EXPECT_TRUE(IsAccountClosed(conn(), QStringLiteral("TO1B"), QStringLiteral("O")));
    TableOutOfReach gone(conn(), QStringLiteral("PATIENT_DATA..TBOUTPATIENT"));
    // An unreadable table must not pass for an open account, so the error reaches the caller.
    EXPECT_THROW(AccountClosed(conn(), QStringLiteral("TO1B"), QStringLiteral("O")), DbError);
}

// The type given decides which record is read, whatever the lists select meanwhile.
TEST_F(AccountChecksTest, TheAccountOfAnAdmissionNumberAndType)
{
    Selection.SelectedPatientType = QStringLiteral("O"); // the lists point elsewhere
    // stay names the table whose billing date the case sets, which is not always the one that the
    // type makes the lookup read.
    struct Case { const char* idNum; const char* type; const char* stay; QVariant billed; bool closed; };
    const QDateTime late(QDate(2026, 11, 28), QTime(16, 0));
    // Example: for TI1 with type O the late date goes into tbPatient, but the lookup reads the
    // visits, where TI1 has no row, so the answer is false. NOSUCH matches no row either, and a
    // missing stay counts as not closed.
    const Case cases[] = {
        {"TI1", "I", "PATIENT_DATA..tbPatient", QVariant(), false},
        {"TI1", "I", "PATIENT_DATA..tbPatient", QDateTime(QDate(1900, 1, 1), QTime(0, 0)), false}, // the hospital's "no date"
        {"TI1", "I", "PATIENT_DATA..tbPatient", late, true},
        {"TO1B", "O", "PATIENT_DATA..TBOUTPATIENT", late, true},
        // a type other than "I" reads the visit, whatever the number looks like
        {"TI1", "O", "PATIENT_DATA..tbPatient", late, false},
        {"TO1B", "I", "PATIENT_DATA..TBOUTPATIENT", late, false},
        {"NOSUCH", "I", "PATIENT_DATA..tbPatient", QVariant(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.idNum) + " " + c.type);
        // Boxes add up over calls, so they are cleared to let each case expect exactly one or
        // none.
        UiScript::reset();
        // Both tables are cleared, since a case may have billed either one and its date would
        // otherwise carry over.
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL"));
        exec(QStringLiteral("UPDATE PATIENT_DATA..TBOUTPATIENT SET BillingDate = NULL"));
        // A table name cannot be bound as a parameter, so it is put into the text; the values are
        // still bound.
        exec(QStringLiteral("UPDATE %1 SET BillingDate = ? WHERE IDNum = ?").arg(QString::fromLatin1(c.stay)),
             {c.billed, QString::fromLatin1(c.idNum)});
        EXPECT_EQ(IsAccountClosed(conn(), QString::fromLatin1(c.idNum), QString::fromLatin1(c.type)), c.closed);
        EXPECT_EQ(UiScript::shown().size(), c.closed ? 1 : 0);
    }
}

TEST_F(AccountChecksTest, AccountText)
{
    exec(QStringLiteral("INSERT INTO BUILD_FILE..TBCOCOMPANY (AccountNum, Company) VALUES ('TC1', 'ALPHA CARE'), ('TC2', 'BETA HMO')"));
    struct Case { const char *first, *second, *text; };
    // An account equal to the patient's own hospital number reads PERSONAL, a company number gives
    // the company's name and an unknown one gives empty text. The slash depends only on the second
    // account being filled: NOCOMPANY with TC2 gives "" + "/" + "BETA HMO", while a null or blank
    // second account leaves the slash out. Padding and letter case don't matter in either
    // comparison.
    const Case cases[] = {
        {"T100", nullptr, "PERSONAL"},
        {"TC1", nullptr, "ALPHA CARE"},
        {"TC1", "  ", "ALPHA CARE"},
        {"TC1", "TC2", "ALPHA CARE/BETA HMO"},
        {"T100", "TC2", "PERSONAL/BETA HMO"},
        {"TC1", "T100", "ALPHA CARE/PERSONAL"},
        {"T100", "T100", "PERSONAL/PERSONAL"},
        {"NOCOMPANY", "TC2", "/BETA HMO"},
        {nullptr, "NOCOMPANY", "/"},
        // spelled otherwise by another program: the same patient and the same company
        {"T100  ", nullptr, "PERSONAL"},
        {"tc1 ", "t100", "ALPHA CARE/PERSONAL"},
    };
    for (const Case& c : cases) {
        // Both columns are written each time, so a second account from the case before cannot
        // linger.
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = ?, AccountNumII = ? WHERE IDNum = 'TI1'"),
             {c.first ? QVariant(QString::fromLatin1(c.first)) : nullText(),
              c.second ? QVariant(QString::fromLatin1(c.second)) : nullText()});
        EXPECT_EQ(GetPatientAccount(conn(), QStringLiteral("TI1")), QString::fromLatin1(c.text)) << (c.first ? c.first : "-");
    }
    // The visit does hold account T100, which would read PERSONAL if the visits were looked at.
    EXPECT_EQ(GetPatientAccount(conn(), QStringLiteral("TO1B")), QString()); // in-patient table only
    TableOutOfReach away(conn(), QStringLiteral("BUILD_FILE..TBCOCOMPANY"));
    // The last case left "tc1 " and "t100" on the stay. With the company table away even the
    // PERSONAL half is dropped, and the caller gets empty text instead of an exception.
    EXPECT_EQ(GetPatientAccount(conn(), QStringLiteral("TI1")), QString());
    EXPECT_TRUE(UiScript::shown().isEmpty()); // errors are passed over
}

TEST_F(AccountChecksTest, ReceivableUpdateAndDepartmentClearanceLeaveErrorsToTheCaller)
{
    // The answer follows the billing date: false while it is null, true once it is set, and false
    // for a number without a stay.
    EXPECT_FALSE(NeedsReceivableUpdate(conn(), QStringLiteral("TI1")));
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = 'TI1'"), {QDateTime(QDate(2026, 11, 28), QTime(8, 0))});
    EXPECT_TRUE(NeedsReceivableUpdate(conn(), QStringLiteral(" TI1 ")));
    EXPECT_FALSE(NeedsReceivableUpdate(conn(), QStringLiteral("NOPE")));

    // CL has a clear date and PH has a row without one, so the row alone must not count as a
    // clearance.
    exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate) VALUES ('TI1', 'CL', ?), ('TI1', 'PH', NULL)"),
         {QDateTime(QDate(2026, 11, 27), QTime(8, 0))});
    EXPECT_TRUE(IsDepartmentCleared(conn(), QStringLiteral(" TI1 "), QStringLiteral(" CL ")));
    EXPECT_FALSE(IsDepartmentCleared(conn(), QStringLiteral("TI1"), QStringLiteral("PH"))); // null clear date
    EXPECT_FALSE(IsDepartmentCleared(conn(), QStringLiteral("TI1"), QStringLiteral("LB"))); // no row
    // a clearance another program stored padded and in small letters clears the same department
    exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate) VALUES ('ti1  ', 'hs ', ?)"),
         {QDateTime(QDate(2026, 11, 27), QTime(9, 0))});
    EXPECT_TRUE(IsDepartmentCleared(conn(), QStringLiteral("TI1"), QStringLiteral("HS")));
    {
        TableOutOfReach away(conn(), QStringLiteral("STATION..tbNurseDeptClearance"));
        EXPECT_THROW(IsDepartmentCleared(conn(), QStringLiteral("TI1"), QStringLiteral("CL")), DbError);
    }
    TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..tbPatient"));
    EXPECT_THROW(NeedsReceivableUpdate(conn(), QStringLiteral("TI1")), DbError);
    // The errors above left as exceptions, without a notice to the user as well.
    EXPECT_EQ(errorNotices(), 0);
}

TEST_F(AccountChecksTest, DischargeNoticeByStatus)
{
    // A null status here means that no notice row is written at all, not a row with a null status.
    struct Case { const char* status; bool sent; };
    const Case cases[] = {{"F", true}, {"P", true}, {"S", false}, {"R", false}, {"Y", false}, {nullptr, false}};
    for (const Case& c : cases) {
        // Removes the notice of the case before, so that an earlier F or P cannot answer for a
        // later status.
        exec(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = 'TI1'"));
        if (c.status)
            exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, RecordStatus) VALUES ('TI1', ?)"),
                 {QString::fromLatin1(c.status)});
        // Only F and P count as sent; a row with S, R or Y gives the same answer as no row.
        EXPECT_EQ(HasDischargeNotice(conn(), QStringLiteral(" TI1 ")), c.sent) << (c.status ? c.status : "none");
    }
    TableOutOfReach away(conn(), QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"));
    EXPECT_THROW(HasDischargeNotice(conn(), QStringLiteral("TI1")), DbError); // the window refuses the request
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(AccountChecksTest, DepartmentChargesNetOfCredits)
{
    // Adds one line to the in-patient daily bill, D for a charge and C for a credit. The amount is
    // positive both ways, so the lookup has to take the sign from DrCr.
    auto bill = [&](const char* drCr, double amount, const char* revenue = "CL") {
        exec(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
                            "VALUES ('TI1', ?, ?, 'CL001', 1, 'C2001', ?)"),
             {QString::fromLatin1(revenue), QString::fromLatin1(drCr), amount});
    };
    EXPECT_FALSE(HasCathLabCharges(conn(), QStringLiteral("T100"), QStringLiteral("TI1")));
    // A charge of another department must not count, however large.
    bill("D", 5000, "LB");
    EXPECT_FALSE(HasCathLabCharges(conn(), QStringLiteral("T100"), QStringLiteral("TI1")));
    bill("D", 45000);
    EXPECT_TRUE(HasCathLabCharges(conn(), QStringLiteral("T100"), QStringLiteral("TI1")));
    EXPECT_FALSE(HasCathLabCharges(conn(), QStringLiteral("T999"), QStringLiteral("TI1"))); // another patient's number
    // 45000 charged less 45000 credited leaves 0, which is no charge. The 5000 of LB is still on
    // the bill, so a sum over all departments would wrongly give true.
    bill("C", 45000);
    EXPECT_FALSE(HasCathLabCharges(conn(), QStringLiteral("T100"), QStringLiteral("TI1"))); // revoked: 0
    // Visits are billed in a table of their own; one charge of 38000 there is enough for TO1B.
    exec(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, RevenueID, DrCr, ItemID, Quantity, Amount) "
                        "VALUES ('T100', 'TO1B', 'CL', 'D', 'CL004', 1, 38000)"));
    EXPECT_TRUE(HasCathLabCharges(conn(), QStringLiteral("T100"), QStringLiteral("TO1B")));
    TableOutOfReach away(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
    EXPECT_THROW(HasCathLabCharges(conn(), QStringLiteral("T100"), QStringLiteral("TI1")), DbError);
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(AccountChecksTest, OpenRequestToTheDepartment)
{
    struct Case { const char* revenue; QVariant status; bool open; };
    // A request is open while its status is null or empty, and it must carry the department's
    // revenue code. The last case fails on the code alone, since its status is null.
    const Case cases[] = {{"CL", nullText(), true}, {"CL", QStringLiteral(""), true}, {"CL", QStringLiteral("X"), false},
                          {"CL", QStringLiteral("R"), false}, {"LB", nullText(), false}};
    for (const Case& c : cases) {
        // Each case reuses request TRQ1, so the row before it has to go.
        exec(QStringLiteral("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = 'TI1'"));
        exec(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, RecordStatus) "
                            "VALUES ('TRQ1', 'TI1', ?, 'CL001', ?)"),
             {QString::fromLatin1(c.revenue), c.status});
        EXPECT_EQ(HasOpenCommunication(conn(), QStringLiteral("TI1")), c.open) << c.revenue << " " << c.status.toString().toStdString();
    }
    // The row of the last case, LB with a null status, is still stored. It was not counted before
    // and is now, because the department's code comes from this parameter.
    setParameter(QStringLiteral("CathLabMainRevenueID"), QStringLiteral("LB"));
    EXPECT_TRUE(HasOpenCommunication(conn(), QStringLiteral("TI1")));
    TableOutOfReach away(conn(), QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE"));
    EXPECT_THROW(HasOpenCommunication(conn(), QStringLiteral("TI1")), DbError);
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(AccountChecksTest, ClaimFormRulesFromTheStartDayForPHICPatients)
{
    exec(QStringLiteral("INSERT INTO MEDICARE..tbPHICMembership (IDNum, PHICNumber, Status) VALUES ('TI1', '19-000000001-5', 'A'), "
                        "('TO1B', '19-000000002-5', 'A')"));
    // TI2 has the same patient and admission time as TI1 and differs only in having no PHIC
    // membership, so the membership alone explains a different answer.
    addInPatient(QStringLiteral("TI2"), QStringLiteral("T100"), QDateTime(QDate(2026, 11, 20), QTime(9, 0)));
    struct Case { const char* start; const char* idNum; bool required; };
    // The start day itself is included and the time of day plays no part: TI1, admitted on
    // 2026-11-20 at 9:00, needs the form with start 2026-11-20 but not with 2026-11-21. TO1B, seen
    // on 2026-11-25, turns the same way between 2026-11-25 and 2026-11-26.
    const Case cases[] = {
        {"", "TI1", true},             // no start day: PHIC alone decides
        {"", "TI2", false},            // not a PHIC patient
        {"2026-11-21", "TI1", false},  // admitted before the start day
        {"2026-11-20", "TI1", true},   // admitted on the start day
        {"2026-01-01", "TI1", true},
        {"2026-11-25", "TO1B", true},  // out-patient table
        {"2026-11-26", "TO1B", false},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'CF4RequireStart'"));
        // setParameter reloads by itself. Without a start day the reload must be made here, or the
        // deleted value would stay in memory.
        if (*c.start) setParameter(QStringLiteral("CF4RequireStart"), QString::fromLatin1(c.start));
        else StationParameters().LoadParameters();
        EXPECT_EQ(IsCF4Required(conn(), QString::fromLatin1(c.idNum)), c.required) << c.start << " " << c.idNum;
    }
    EXPECT_EQ(errorNotices(), 0);
    {
        // The start day of the last case is still set, so the date of the visit is needed and the
        // failed read cannot go unnoticed.
        TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..TBOUTPATIENT"));
        EXPECT_THROW(IsCF4Required(conn(), QStringLiteral("TO1B")), DbError); // the window applies the rules
    }
    // With no start day the membership alone decides, so the errors below come from the membership
    // table.
    exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'CF4RequireStart'"));
    StationParameters().LoadParameters();
    TableOutOfReach away(conn(), QStringLiteral("MEDICARE..tbPHICMembership"));
    // TI2 is not a member, yet a failed read must not look like that plain false.
    EXPECT_THROW(IsValidPHICPatient(conn(), QStringLiteral("TI2")), DbError);
    EXPECT_THROW(IsCF4Required(conn(), QStringLiteral("TI2")), DbError);
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(AccountChecksTest, InternationalPatientOnlyForAnExactY)
{
    // TLO tests a small y and TNU a null flag. USA is not added here, so the demo data must
    // already hold it, flagged as international.
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, isInternational) VALUES "
                        "('TLO', 'LOWER', 'y'), ('TNU', 'UNKNOWN', NULL)"));
    struct Case { const char* nationality; bool international; };
    // NONE is a code without a nationality row and the null case a person without a code; both
    // count as not international.
    const Case cases[] = {{"USA", true}, {"FIL", false}, {"TLO", false}, {"TNU", false}, {"NONE", false}, {nullptr, false}};
    for (const Case& c : cases) {
        // The nationality belongs to the person, not to the stay, so one update must change the
        // answer for both TI1 and TO1B.
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET NationalityID = ? WHERE HospNum = 'T100'"),
             {c.nationality ? QVariant(QString::fromLatin1(c.nationality)) : nullText()});
        EXPECT_EQ(IsInternationalPatient(conn(), QStringLiteral("TI1")), c.international) << (c.nationality ? c.nationality : "-");
        EXPECT_EQ(IsInternationalPatient(conn(), QStringLiteral("TO1B")), c.international);
    }
    EXPECT_FALSE(IsInternationalPatient(conn(), QStringLiteral("NOPE")));
    TableOutOfReach away(conn(), QStringLiteral("BUILD_FILE..tbCoNationality"));
    // The last case left the person without a nationality, and the unreachable table still raises
    // the error instead of giving false.
    EXPECT_THROW(IsInternationalPatient(conn(), QStringLiteral("TI1")), DbError);
    EXPECT_TRUE(UiScript::shown().isEmpty());
}
