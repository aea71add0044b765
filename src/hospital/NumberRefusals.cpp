/*
 * Recognises a save refused because its slip number already carries another admission's lines, and
 * builds the sentence that tells the user. The error is tested first, the admissions holding the
 * number are then read, and both go into the words.
 */
#include "hospital/NumberRefusals.h"

#include "hospital/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Key.h"

#include <set>

bool RefusedAsAnotherAdmissionsNumber(const DbError& e)
{
    return HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbBillDailyBill_OneAdmission")) ||
           HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbBillOPDailyOut_OneAdmission"));
}

QStringList AdmissionsHoldingNumber(Connection& c, const QString& number, const QString& idNum)
{
    const QString n = number.trimmed();
    // The limit covers the whole union, and rows of `idNum` itself count toward it, since they are
    // dropped only in the loop below.
    const Recordset rs = c.query(QStringLiteral("SELECT IDNum FROM BILLING..tbBillDailyBill WHERE Refnum = ? "
                                                "UNION SELECT IDNum FROM BILLING..tbBillOPDailyOut WHERE Refnum = ? OR ChargeSlip = ? LIMIT 20"),
                                 {n, n, n});
    // each admission once by the key rule, however its lines spell it
    std::set<Key> others;
    for (int r = 0; r < rs.recordCount(); ++r)
        if (const Key id = rs.keyAt(r, 0); id != Key(idNum)) others.insert(id);
    QStringList out;
    for (const Key& id : others) out << id.stored().trimmed();
    return out;
}

QString AnotherAdmissionsNumberWords(const QString& what, const QStringList& admissions, const QString& undone, const QString& todo)
{
    // An empty list is allowed: the sentence then speaks of another admission without naming one.
    const QString whose = admissions.isEmpty() ? QStringLiteral("another admission's lines")
                          : admissions.size() == 1
                              ? QStringLiteral("another admission's lines (%1)").arg(admissions.first())
                              : QStringLiteral("other admissions' lines (%1)").arg(admissions.join(QStringLiteral(", ")));
    return QStringLiteral("%1 holds %2: another program posted them under that number. %3 %4").arg(what, whose, undone, todo);
}
