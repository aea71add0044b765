// Stand-ins of the INVENTORY procedures: stock on hand and the staging of credit memo prints.
// They run in the caller's transaction and never commit on their own.
#include "hospital/procedures/inventory/InventoryProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"
#include "platform/text/Money.h"

namespace {

// A text of a parameter the routine declares with a size: a longer one is refused, as the server
// refuses it.
const QString& sized(const QString& v, const char* procedure, const char* name, int size)
{
    // The length is counted in UTF-16 units with nothing trimmed, so trailing spaces count too.
    // With a size of 10, a text of 10 passes and one of 11 throws.
    if (v.size() > size)
        throw DbError(QStringLiteral("String or binary data would be truncated: parameter '%1' of '%2' takes %3 characters.")
                          .arg(QLatin1String(name), QLatin1String(procedure)).arg(size));
    // This is the caller's own string, not a copy, so the result must not outlive the argument.
    return v;
}

// A named parameter the procedure declares, called by name: a missing one is refused, as the
// server refuses it.
QVariant param(const ProcedureArgs& a, const char* procedure, const char* name)
{
    const QVariant v = a.named_(QString::fromLatin1(name));
    // Only an invalid QVariant counts as missing. A parameter supplied as an empty string is valid
    // and goes through.
    if (!v.isValid())
        throw DbError(QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not supplied.")
                          .arg(QLatin1String(procedure), QLatin1String(name)));
    return v;
}
QString textParam(const ProcedureArgs& a, const char* procedure, const char* name) { return DbValue::text(param(a, procedure, name)); }

Recordset drugInvent(Connection& c, const QString& locationID, const QString& itemID)
{
    const QVariantList key{locationID, itemID};
    Recordset rs = c.query(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = ? AND ItemID = ?"), key);
    // The query has no ORDER BY, so if two rows shared the key, which came first would be
    // arbitrary. The check therefore stands before the rows reach the caller. An item without a
    // row at the location is a different case from one with zero on hand.
    OneRowRead::refuseMore(rs, QStringLiteral("INVENTORY..tbInvLocationStock"), key);
    return rs;
}

Recordset eraseCM(Connection& c, const QString& userID, const QString& idNum, const QString& cmNumber)
{
    const char* p = "Pharma_EraseCM";
    // All three values must match, so lines staged by another user for the same memo stay. The
    // lengths are checked while the arguments are built, so a text that is too long throws before
    // anything is deleted.
    c.execute(QStringLiteral("DELETE FROM INVENTORY..tbInvCMPrint WHERE UserID = ? AND IDNum = ? AND RefNum = ?"),
              {sized(userID, p, "@strID", 10), sized(idNum, p, "@strIdNum", 10), sized(cmNumber, p, "@strRefNum", 10)});
    return {};
}

Recordset appendCM(Connection& c, const QString& userID, const QString& cmNumber, const QString& description, double quantity,
                   Money amount, const QString& chargeSlip, int qtyIssued, const QString& idNum)
{
    const char* p = "Pharma_AppendCM";
    // A plain insert: calling it twice with the same values asks for two rows. To stage a memo
    // afresh, run Pharma_EraseCM first with the same user, IDNum and memo number.
    c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvCMPrint (UserID, RefNum, Description, Quantity, Amount, ChargeSlip, "
                             "QtyIssued, IDNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {sized(userID, p, "@strUserID", 10), sized(cmNumber, p, "@strRefNum", 10), sized(description, p, "@strDescription", 90),
               quantity, amount.toStored(), sized(chargeSlip, p, "@strChargeSlip", 10), qtyIssued, sized(idNum, p, "@strIdNum", 10)});
    return {};
}

} // namespace

const Routine<const QString&, const QString&> InventoryDb::Drug_Invent{&drugInvent};
const Routine<const QString&, const QString&, const QString&> InventoryDb::Pharma_EraseCM{&eraseCM};
// The memo number comes second and idNum last here, while Pharma_EraseCM takes idNum second and
// the memo number third. All are strings, so the compiler won't catch a swap.
const Routine<const QString&, const QString&, const QString&, double, Money, const QString&, int, const QString&>
    InventoryDb::Pharma_AppendCM{&appendCM};

// These arguments are read by position, location first and then item; the two routines below read
// theirs by name.
CATHLAB_PROCEDURE("INVENTORY..Drug_Invent",
                  [](Connection& c, const ProcedureArgs& a) { return InventoryDb::Drug_Invent.run(c, a.text(0), a.text(1)); });
CATHLAB_PROCEDURE("Inventory.dbo.Pharma_EraseCM", [](Connection& c, const ProcedureArgs& a) {
    const char* p = "Pharma_EraseCM";
    return InventoryDb::Pharma_EraseCM.run(c, textParam(a, p, "@strID"), textParam(a, p, "@strIdNum"), textParam(a, p, "@strRefNum"));
});
CATHLAB_PROCEDURE("Inventory.dbo.Pharma_AppendCM", [](Connection& c, const ProcedureArgs& a) {
    const char* p = "Pharma_AppendCM";
    // The amount arrives under the name @monQuantity. The quantity itself is @intQuantity, read as
    // a double despite its prefix.
    return InventoryDb::Pharma_AppendCM.run(c, textParam(a, p, "@strUserID"), textParam(a, p, "@strRefNum"),
                                            textParam(a, p, "@strDescription"), DbValue::toDouble(param(a, p, "@intQuantity")),
                                            Money::fromStored(param(a, p, "@monQuantity")), textParam(a, p, "@strChargeSlip"),
                                            int(DbValue::toLong(param(a, p, "@intQtyIssued"))), textParam(a, p, "@strIdNum"));
});
