/*
 * Reads the arguments of stored-procedure calls and finds the C++ function that answers each call.
 * Functions are registered and looked up through one shared table, keyed by the name as Dialect
 * normalizes it. A call goes through invoke, which puts the called name into a copy of the
 * arguments, and the function then reads them with at, number, dateTime or named_, whose errors
 * quote that name.
 */
#include "platform/db/Procedures.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/text/Format.h"

#include <QHash>
#include <QLocale>

namespace {
QHash<QString, ProcedureFn>& table()
{
    // Built on first use: CATHLAB_PROCEDURE registers from static objects in other source files,
    // and C++ fixes no order between those and a global defined here.
    static QHash<QString, ProcedureFn> t;
    return t;
}
}

QVariant ProcedureArgs::at(int i) const
{
    if (i < 0 || i >= positional.size())
        throw DbError(QStringLiteral("Procedure or function '%1' expects argument %2, which was not supplied (%3 given).")
                          .arg(procedure)
                          .arg(i + 1)
                          .arg(positional.size()));
    return positional[i];
}

double ProcedureArgs::number(int i) const
{
    // a number sent as a number reaches the routine as it came, as it does by the routine's C++ name
    // (a routine that keeps its quantities to 15 digits rounds them itself, for both roads)
    const QVariant v = at(i);
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return DbValue::toDouble(v);
    default:
        break;
    }
    QString t = DbValue::text(v);
    // "1,234.50" reaches Val as "1234.50".
    t.remove(QLatin1Char(','));
    return Fmt::val(t);
}

QDateTime ProcedureArgs::dateTime(int i) const
{
    const QVariant v = at(i);
    const QDate timesOfDay(1900, 1, 1);
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().isValid() ? QDateTime(v.toDate(), QTime(0, 0)) : QDateTime();
    case QMetaType::QTime:
        return v.toTime().isValid() ? QDateTime(timesOfDay, v.toTime()) : QDateTime();
    default:
        break;
    }
    const QString t = DbValue::text(v).trimmed();
    if (t.isEmpty()) return {};
    if (const QDateTime stored = DbValue::toDateTime(t); stored.isValid()) return stored;
    // The C locale keeps the reading the same whatever the workstation's regional settings.
    const QLocale c = QLocale::c();
    // Each form must fit the whole text, so "03/14/2026 15:09" fails the AP forms and is read by
    // "M/d/yyyy H:mm".
    for (const char* form : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy"})
        if (const QDateTime dt = c.toDateTime(t, QString::fromLatin1(form)); dt.isValid()) return dt;
    for (const char* form : {"h:mm:ss AP", "h:mm AP", "H:mm:ss", "H:mm"})
        if (const QTime time = c.toTime(t, QString::fromLatin1(form)); time.isValid()) return QDateTime(timesOfDay, time);
    throw DbError(QStringLiteral("Procedure or function '%1' cannot read argument %2, \"%3\", as a date.")
                      .arg(procedure, QString::number(i + 1), t));
}

QVariant ProcedureArgs::named_(const QString& name) const
{
    QString want = name;
    if (want.startsWith(QLatin1Char('@'))) want = want.mid(1);
    // Compared one by one, because a hash lookup would miss a key that differs in case or "@". The
    // hash has no fixed order, so give a parameter under one spelling only.
    for (auto it = named.constBegin(); it != named.constEnd(); ++it) {
        QString k = it.key();
        if (k.startsWith(QLatin1Char('@'))) k = k.mid(1);
        if (k.compare(want, Qt::CaseInsensitive) == 0) return it.value();
    }
    // Unlike at(), a name that was not given yields a null QVariant, not an error.
    return {};
}

namespace ProcedureRegistry {

void add(const QString& houseName, ProcedureFn fn)
{
    // A second registration under the same normalized name replaces the first.
    table().insert(Dialect::normalizeObjectName(houseName), std::move(fn));
}

bool contains(const QString& houseName)
{
    return table().contains(Dialect::normalizeObjectName(houseName));
}

Recordset invoke(Connection& conn, const QString& houseName, const ProcedureArgs& args)
{
    auto it = table().constFind(Dialect::normalizeObjectName(houseName));
    if (it == table().constEnd())
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(houseName.trimmed()));
    ProcedureArgs called = args;
    called.procedure = houseName.trimmed();
    return it.value()(conn, called);
}

QStringList names() { return table().keys(); }

} // namespace ProcedureRegistry
