/*
 * Writes persons and stays into the test database and counts the error notices that UiScript
 * recorded. The add helpers build their parameter lists and go through exec, which runs on the
 * fixture's own connection. Left-out values become typed nulls before they are bound.
 */
#include "SharedTestSupport.h"

#include "platform/db/Dialect.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"


// A variant built from a bare type is null yet still valid, so addInPatient passes it on
// unchanged.
QVariant nullDate() { return QVariant(QMetaType(QMetaType::QDateTime)); }
QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }

void SharedTest::SetUp()
{
    DbTest::SetUp();
    // The database must stand before the parameters are loaded.
    StationParameters().LoadParameters();
}

void SharedTest::exec(const QString& sql, const QVariantList& params) { conn().execute(sql, params); }

void SharedTest::addPerson(const QString& hospNum, const QDate& born, const QString& nationality)
{
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, BirthDate, NationalityID) "
                        "VALUES (?, 'TESTER', 'TINA', ?, ?)"),
         {hospNum, QDateTime(born, QTime(0, 0)), nationality.isEmpty() ? nullText() : QVariant(nationality)});
}

void SharedTest::addInPatient(const QString& idNum, const QString& hospNum, const QDateTime& admitted,
                              const QVariant& discharged, const QString& room, const QVariant& account,
                              const QVariant& account2)
{
    // Only an invalid variant, such as the default {}, is replaced here; the discharge date needs
    // a date null, the accounts a text null.
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, AccountNumII) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {idNum, hospNum, admitted, discharged.isValid() ? discharged : nullDate(), room,
          account.isValid() ? account : nullText(), account2.isValid() ? account2 : nullText()});
}

void SharedTest::addOutPatient(const QString& idNum, const QString& hospNum, const QDateTime& visited, const QString& opdClass)
{
    // AccountNum is the person's own hospital number.
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..TBOUTPATIENT (IDNum, HospNum, AdmDate, AccountNum, OPDClass) VALUES (?, ?, ?, ?, ?)"),
         {idNum, hospNum, visited, hospNum, opdClass.isEmpty() ? nullText() : QVariant(opdClass)});
}

int SharedTest::errorNotices() const
{
    int n = 0;
    for (const ShownMessage& m : UiScript::shown())
        if (m.text.endsWith(QStringLiteral("Please notify your IT department.")) && m.title == QLatin1String("Notification")) ++n;
    return n;
}

