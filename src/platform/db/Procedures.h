#pragma once
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <functional>

class Connection;

// Arguments of a stored-procedure call: positional in order, or named ("@Param").
struct ProcedureArgs {
    QVariantList positional;
    QVariantHash named;
    QString procedure; // the name called, for the errors (set by the registry)

    int count() const { return positional.size(); }
    // Argument i; an argument the caller did not give throws DbError, as the server refuses a call
    // that leaves out a parameter without a default.
    QVariant at(int i) const;
    QString text(int i) const { return DbValue::text(at(i)); }
    // Arguments `from` to `to`, both included, each as text: values a routine takes as one list.
    QStringList texts(int from, int to) const
    {
        QStringList out;
        for (int i = from; i <= to; ++i) out << text(i);
        return out;
    }
    // Argument i as an amount: a number or a shown text ("1,234.50"), rounded to the centavo.
    Money money(int i) const { return Money::fromStored(at(i)); }
    // Argument i as a number that is no amount (a quantity, a rate, a reading): a number as its text
    // reads (to 15 significant digits), or a typed or shown text ("2.5", "1,234.50") as Val reads it
    // without its thousands' commas; an empty text is 0.
    double number(int i) const;
    // Argument i as a date and time: a date-time, a date (its midnight), a time (on 01/01/1900, as
    // the times of day are kept), or a text of one in the stored form ("2026-03-14 15:09:26"), as
    // the screens send it ("03/14/2026 03:09:26 PM", "03/14/2026") or a time alone ("10:30 AM",
    // "10:30:00"). Null, or an empty text: no date (bound as NULL). Any other text throws DbError,
    // as the server refuses a text it cannot read as a date.
    QDateTime dateTime(int i) const;
    // Argument i of a parameter declared with a default: `absent` when the caller left it out.
    QVariant optional(int i, const QVariant& absent = {}) const { return i < positional.size() ? positional[i] : absent; }
    // A named argument, found with or without its "@" and without regard to case.
    QVariant named_(const QString& name) const;
};

using ProcedureFn = std::function<Recordset(Connection&, const ProcedureArgs&)>;

// The hospital's stored procedures, each a stand-in written in C++ over the same connection.
namespace ProcedureRegistry {
void add(const QString& houseName, ProcedureFn fn);
bool contains(const QString& houseName);
// Throws DbError for a name that has no stand-in.
Recordset invoke(Connection& conn, const QString& houseName, const ProcedureArgs& args);
QStringList names();
}

// Registers a stand-in when the program starts:
//   CATHLAB_PROCEDURE("STATION..sp_X", [](Connection& c, const ProcedureArgs& a) { ... });
struct ProcedureRegistration {
    ProcedureRegistration(const char* name, ProcedureFn fn) { ProcedureRegistry::add(QString::fromLatin1(name), std::move(fn)); }
};
#define CATHLAB_PROC_CAT2(a, b) a##b
#define CATHLAB_PROC_CAT(a, b) CATHLAB_PROC_CAT2(a, b)
#define CATHLAB_PROCEDURE(name, fn) \
    static const ProcedureRegistration CATHLAB_PROC_CAT(s_procedure_, __COUNTER__)(name, fn)
