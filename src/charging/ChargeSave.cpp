#include "charging/ChargeSave.h"

#include "charging/ChargePackageItems.h"
#include "charging/ChargeSlipNumber.h"
#include "components/Drugs.h"
#include "hospital/ChargePostings.h"
#include "hospital/PostingRoutines.h"
#include "hospital/RowLocks.h"
#include "hospital/NumberRefusals.h"
#include "hospital/Schema.h"
#include "hospital/StayTables.h"
#include "hospital/StockLocations.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/StoredKey.h"
#include "platform/text/Format.h"
#include "shared/CheckedSave.h"
#include "shared/SaveOutcome.h"
#include "shared/clsParameters.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/inventory/StockCharges.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/packages/PackageLookups.h"
#include "shared/modGlobals.h"
#include "shared/orders/RequestChecks.h"
#include "shared/oxygen/OxygenTanks.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Key.h"

#include <QSet>

namespace {

// Inside the save a failed look-up ends the save: none of these show a notice and go on. A record
// another program stored twice under its key is refused in words (OneRowRead), never read as the first.
QString packageName(Connection& c, const QString& packageCode, const QString& section)
{
    return DbValue::text(
        OneRowRead::valueOf(c, QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"), QStringLiteral("OtherRevenue"), {section, packageCode.trimmed()}));
}

bool hasCaseForm(Connection& c, const QString& packageCode)
{
    const Recordset rs = c.query(QStringLiteral("SELECT FormType FROM STATION..tbCLExamFormTypes WHERE ItemID = ? LIMIT 2"),
                                 {packageCode});
    OneRowRead::refuseMore(rs, QStringLiteral("STATION..tbCLExamFormTypes"), {packageCode.trimmed()});
    return rs.isEmpty() || !rs.text(QStringLiteral("FormType")).trimmed().isEmpty(); // no row: form "A"
}

bool isEquipmentPackage(Connection& c, const QString& itemCode)
{
    return !c.query(QStringLiteral("SELECT 1 AS Found FROM Clinical_Area..tbCLEquipmentPackage WHERE PackageCode = ? LIMIT 1"),
                    {itemCode})
                .isEmpty();
}

class RowPosting {
public:
    RowPosting(const OpenTransaction& tx, const ChargeSaveInput& in, const QString& slip, const QDateTime& at)
        : m_tx(tx), m_c(tx.connection()), m_in(in), m_slip(slip), m_at(at), m_p(StationParameters())
    {
    }
    void post(const ChargeEntryLine& line);
    bool consignedPosted = false, includedPosted = false;

private:
    void postStock();
    void postService();
    void postOxygen();
    void postPackageItem();
    void billPackage();
    void postPanel(PanelKind kind, const QList<PanelItemLine>& items);

    const OpenTransaction& m_tx; // what the rows post in
    Connection& m_c;
    const ChargeSaveInput& m_in;
    const QString m_slip;
    const QDateTime m_at;
    const clsParameters& m_p;
    QSet<Key> m_billedPackages;
    ChargeEntryLine m_line;
    QString m_package;     // the row's package code ("" for none)
    bool m_packageItem = false;
    QString m_hospNum, m_idNum; // the account, empty for the items of a package
};

void RowPosting::post(const ChargeEntryLine& line)
{
    m_line = line;
    m_package = line.inPackage() ? line.packageCode : QString();
    m_packageItem = !m_package.isEmpty() && !m_p.EnableOldPackageCharging() && !m_in.lateCharges;
    // a row billed to the account carries its department's receivable code, also one a package
    // loaded (those rows come without it)
    if (!m_packageItem && m_line.arCode.trimmed().isEmpty() && !m_line.dept.trimmed().isEmpty())
        m_line.arCode = GetARCode(m_c, m_line.dept.trimmed(), QStringLiteral("CL"), QStringLiteral("1"));
    m_hospNum = m_packageItem ? QString() : m_in.hospNum;
    m_idNum = m_packageItem ? QString() : m_in.idNum;
    if (line.isStock()) postStock();
    else postService();
    if (line.dept.trimmed() == QLatin1String("OX") && line.readInPSI) postOxygen();
    if (m_packageItem) postPackageItem();
    if (m_p.EnableOldPackageCharging()) return;
    // each panel once: it is empty for any later row of its kind
    if (!consignedPosted && IsStationDepartment(line.dept, m_p.ConsignedPackagesRevenueID())) {
        postPanel(PanelKind::Consigned, m_in.ConsignedItems);
        consignedPosted = true;
    }
    if (!includedPosted && IsStationDepartment(line.dept, m_p.CLEquipmentRev()) && isEquipmentPackage(m_c, line.itemCode.trimmed())) {
        postPanel(PanelKind::Included, m_in.IncludedItems);
        includedPosted = true;
    }
}

void RowPosting::postPanel(PanelKind kind, const QList<PanelItemLine>& items)
{
    PanelPosting at;
    at.slip = m_slip;
    at.idNum = m_in.idNum;
    at.userId = m_in.userId;
    at.room = m_in.room;
    at.patientType = m_in.patientType;
    at.when = m_at;
    // the line the items are used under, as it went on the bill: a package's row is billed as the package
    at.chargeRevenueID = m_packageItem ? m_p.MainRevenueID().trimmed() : m_line.dept.trimmed();
    at.chargeItemID = m_packageItem ? m_package.trimmed() : m_line.itemCode.trimmed();
    PostPanelItems(m_tx, kind, items, at);
}

void RowPosting::postStock()
{
    const ChargeEntryLine& l = m_line;
    StockCardLine line;
    line.HospNum = m_hospNum;
    line.IDNum = m_idNum;
    line.ItemID = l.itemCode;
    line.TransDate = m_at;
    line.RefNum = m_slip;
    line.Quantity = l.quantity;
    line.Amount = m_packageItem ? Money() : l.amount;
    line.UserID = m_in.userId;
    line.DosageID = m_in.lateCharges ? l.dosageID.trimmed() : l.dosageID;
    line.RequestDocID = m_in.doctorId;
    line.LocationID = l.location;
    line.RoomID = m_in.room;
    line.StockSection = GetInventoryType(m_c, l.location) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
    line.PatientType = m_in.patientType;
    line.KeepWithinStock = m_in.keepWithinStock;
    // on the bill under its own department, as its reversal takes it back; a package's items are
    // billed once, as the package
    qint64 logID = 0;
    const qint64 sequence = m_packageItem ? AppendStockCardLine(m_tx, line, &logID) : PostStockCharge(m_tx, line, l.dept, l.arCode, &logID);
    const QString item = l.itemCode.trimmed(), package = m_package.trimmed();
    if (!package.isEmpty()) {
        // the lines just written carry the package they were charged under; another row of the
        // item on the slip (typed, or of another package) keeps its own
        TagStockCardLine(m_tx, m_idNum, sequence, package);
        TagLogBookLine(m_tx, m_idNum, logID, package);
    }
    if (m_in.lateCharges
        || ((package.isEmpty() || !m_p.OnlyShowPackageCSlip()) && !IsStationDepartment(l.dept, m_p.ConsignedPackagesRevenueID())
            && !m_packageItem))
        SaveChargePrintLine(m_tx, {.itemID = l.itemCode, .amount = l.amount, .quantity = l.quantity, .revenueID = l.dept,
                                    .description = l.description, .slip = m_slip, .idNum = m_in.idNum});
}

void RowPosting::postService()
{
    const ChargeEntryLine& l = m_line;
    ServiceCharge s;
    s.hospNum = m_hospNum;
    s.idNum = m_idNum;
    s.itemID = l.itemCode;
    s.amount = l.amount;
    s.quantity = l.quantity;
    s.when = m_at;
    s.revenueID = l.dept;
    s.userID = m_in.userId;
    s.description = l.description;
    s.patientType = m_in.patientType;
    s.roomID = m_in.room;
    s.stationID = m_in.stationCode;
    s.requestingDoctorID = m_in.doctorId;
    s.slip = m_slip;
    s.arCode = l.arCode.trimmed();
    s.doctorName = m_in.doctorName;
    s.packageID = m_package.trimmed();
    s.requestNum = l.requestNum.trimmed();
    AppendServiceCharge(m_tx, s);
}

void RowPosting::postOxygen()
{
    const ChargeEntryLine& l = m_line;
    SaveTankReading(m_tx,
                    {.idNum = m_in.idNum.trimmed(), .refNum = m_slip, .itemID = l.itemCode.trimmed(), .initialReading = l.initialReading,
                     .lastReading = l.lastReading, .quantity = Fmt::shortNumber(l.quantity), .amount = l.amount,
                     .tankNumber = l.tankText.trimmed(), .userID = m_in.userId},
                    l.tankText, l.tankRead);
}

void RowPosting::postPackageItem()
{
    const ChargeEntryLine& line = m_line;
    // each package with its own amount, however many packages the save holds
    CathLabLogLine l;
    l.idNum = m_in.idNum;
    l.slip = m_slip;
    l.itemID = line.itemCode;
    l.quantity = line.quantity;
    l.amount = line.amount;
    l.when = m_at;
    l.revenueID = line.dept;
    l.userID = m_in.userId;
    l.locationID = line.location;
    l.packageAmount = line.packageAmount;
    l.rateOption = m_in.rateOption;
    l.packageID = m_package.trimmed();
    l.unitPrice = line.unitPrice;
    l.packageQuantity = line.packageQty;
    AppendCathLabLogLine(m_tx, l);
    if (Key(line.dosageID) != Key(line.itemCode)) // the package's own item was replaced by the one charged
        SaveReplacedItem(m_tx, {.idNum = m_in.idNum, .slip = m_slip, .packageID = line.packageCode, .packageItemID = line.dosageID,
                                .itemID = line.itemCode});
    if (m_billedPackages.contains(Key(line.packageCode))) return;
    billPackage();
    m_billedPackages.insert(Key(line.packageCode));
}

// The package goes on the bill once per save, as one line of quantity 1 at its own amount.
void RowPosting::billPackage()
{
    const QString main = m_p.MainRevenueID();
    const Money packageAmount = m_line.packageAmount;
    // a consigned package is named in the consigned packages' department
    QString name = packageName(m_c, m_package, main);
    if (name.isEmpty() && !m_p.ConsignedPackagesRevenueID().trimmed().isEmpty())
        name = packageName(m_c, m_package, m_p.ConsignedPackagesRevenueID().trimmed());
    BillingLine line;
    line.HospNum = m_in.hospNum;
    line.IDNum = m_in.idNum;
    line.TransDate = m_at;
    line.RevenueID = main;
    line.DrCr = QStringLiteral("D");
    line.ItemID = m_package;
    line.Quantity = 1;
    line.RefNum = m_slip;
    line.Amount = packageAmount;
    line.UserID = m_in.userId;
    line.RoomID = m_in.room;
    line.RequestDocID = m_in.doctorId;
    // the package's own department's code: its rows come without one (they are not billed)
    line.ARCode = GetARCode(m_c, main, QStringLiteral("CL"), QStringLiteral("1"));
    line.DoctorName = m_in.doctorName;
    InsertBillingLine(m_tx, line);
    if (hasCaseForm(m_c, m_package)) {
        const bool outPatient = IsOutPatientNumber(m_in.idNum);
        CathLabCase k;
        k.hospNum = m_in.hospNum;
        k.idNum = m_in.idNum;
        k.requestNum = m_line.requestNum.trimmed();
        k.packageID = m_package;
        k.amount = packageAmount;
        k.when = m_at;
        k.requestingDoctorID = m_in.doctorId;
        k.patientType = outPatient ? QStringLiteral("O") : QStringLiteral("I");
        k.userID = m_in.userId;
        k.slip = m_slip;
        k.packageName = name;
        k.revenueID = main;
        OpenCathLabCase(m_tx, k);
    }
    SaveChargePrintLine(m_tx, {.itemID = m_package, .amount = packageAmount, .quantity = 1, .revenueID = main, .description = name,
                               .slip = m_slip, .idNum = m_in.idNum});
}

} // namespace

bool IsStationDepartment(const QString& department, const QString& parameter)
{
    const Key named(parameter);
    return !named.isEmpty() && Key(department) == named;
}

QString DosageRefusal(Connection& c, const QString& dept, const QString& itemCode, const QString& location,
                      const QString& description, const QString& dosageID)
{
    if (!StationParameters().ShowDosagePostMedicines()) return QString();
    if (dept.trimmed().isEmpty() || !dosageID.trimmed().isEmpty()) return QString();
    const QVariant section = OneRowRead::valueOf(c, QStringLiteral("BUILD_FILE..tbCoRevenueCode"), QStringLiteral("StockCardRevenueID"),
                                                 {dept.trimmed()});
    if (DbValue::text(section).trimmed() != QLatin1String("PH")) return QString();
    QString name = description.trimmed();
    if (Session.DrugCatalog && Session.DrugCatalog->SearchDrug(itemCode, location)) name = Session.DrugCatalog->Drug.DrugName;
    return QStringLiteral("DOSAGE ID for ") + name + QStringLiteral(" is empty. The system can't process the specified item.");
}

QString ZeroPackageRefusal(Connection& c, const QList<ChargeEntryLine>& lines)
{
    const clsParameters& p = StationParameters();
    if (p.EnableOldPackageCharging()) return QString();
    for (const ChargeEntryLine& line : lines) {
        if (!line.inPackage() || line.packageAmount > Money()) continue;
        const QString package = line.packageCode.trimmed();
        QString name = packageName(c, package, p.MainRevenueID());
        if (name.trimmed().isEmpty() && !p.ConsignedPackagesRevenueID().trimmed().isEmpty())
            name = packageName(c, package, p.ConsignedPackagesRevenueID().trimmed());
        if (name.trimmed().isEmpty()) name = package;
        return QStringLiteral("The package ") + name.trimmed() + QStringLiteral(" has no amount for the rate chosen and can't be charged at 0.00.")
               + QStringLiteral("\r\n") + QStringLiteral("Please contact EDP for further assistance.");
    }
    return QString();
}

PackageWithoutAmount::PackageWithoutAmount(const QString& refusal) : DbError(refusal) {}

PackageChargedBefore::PackageChargedBefore()
    : DbError(QStringLiteral("The same package was previously charged. Please double-check list of charges."))
{
}

void RefuseRevokedRegistration(Connection& c, const QString& idNum, const QList<ChargeEntryLine>& lines)
{
    const clsParameters& p = StationParameters();
    if (!p.EnableCathLabRegistration()) return;
    const Key own(p.MainRevenueID());
    // a package is billed under the department's code, whatever its rows' departments
    if (std::none_of(lines.begin(), lines.end(), [&](const ChargeEntryLine& line) { return line.inPackage() || Key(line.dept) == own; }))
        return;
    const Recordset cases = c.query(QStringLiteral("SELECT RecordStatus, RevokedBy, DateRevoked FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = ?"),
                                    {idNum.trimmed()});
    // never registered with the department: charged as the station charges any patient
    if (cases.isEmpty()) return;
    LastChange revoked; // the latest revocation, told with the refusal
    for (int r = 0; r < cases.recordCount(); ++r) {
        if (cases.textAt(r, QStringLiteral("RecordStatus")).trimmed().toUpper() != QLatin1String("R")) return;
        const QDateTime when = DbValue::toDateTime(cases.valueAt(r, QStringLiteral("DateRevoked")));
        if (r == 0 || (when.isValid() && (!revoked.when.isValid() || when > revoked.when)))
            revoked = {cases.textAt(r, QStringLiteral("RevokedBy")).trimmed(), when, {}};
    }
    throw ChangedElsewhere({}, revoked,
                           QStringLiteral("This patient's registration with the department was revoked%1: the department's charges "
                                          "can't be posted to it. Nothing was saved."),
                           0, false, false);
}

namespace {
// The stay names its patient: one another program moved to another person since the window read it
// would take lines under the number the window holds, and its slip print that person's name.
void RefuseStayOfAnotherPatient(Connection& c, const QString& idNum, const QString& hospNum)
{
    if (hospNum.trimmed().isEmpty()) return;
    const QVariant stored = StayHospNum(c, idNum);
    if (stored.isNull() || Key(stored.toString()) == Key(hospNum)) return;
    throw DbError(QStringLiteral("Admission %1 is now kept under hospital number %2, not under %3 as this window read it: another "
                                 "program changed it meanwhile. Nothing was saved. Open the patient again from the list.")
                      .arg(idNum.trimmed(), stored.toString().trimmed(), hospNum.trimmed()));
}
} // namespace

ItemPostedMeanwhile::ItemPostedMeanwhile(const QString& words) : DbError(words) {}

namespace {
// The entry asked whether to repeat an item posted today against the postings it read when the item
// was typed; a posting of it since then (another workstation's save) would be a second charge no one
// was asked about.
void RefuseItemsPostedMeanwhile(Connection& c, const ChargeSaveInput& in)
{
    for (const ChargeEntryLine& line : in.lines) {
        const QDateTime latest = RepeatedSinceAsked(c, in.idNum, in.postedTodaySeen, line.dept, line.itemCode);
        if (!latest.isValid()) continue;
        throw ItemPostedMeanwhile(QStringLiteral("%1 (%2) was posted to this patient today at %3, after it was entered here: it was "
                                                 "charged at another workstation meanwhile. Nothing was saved. Enter the item again "
                                                 "if it is to be charged once more.")
                                      .arg(line.description.trimmed(), line.itemCode.trimmed(), Fmt::serverDateText(latest)));
    }
}
} // namespace

ChargeSaveResult SaveChargeRows(Connection& c, const ChargeSaveInput& in)
{
    ChargeSaveResult result;
    if (in.lines.isEmpty()) return result;
    TransactionGuard tx(c);
    // The stay's row first: a revocation of the registration at the same moment, which checks for
    // charges under it, goes before or after this save.
    HoldStay(c, in.idNum);
    RefuseStayOfAnotherPatient(c, in.idNum, in.hospNum);
    RefuseRevokedRegistration(c, in.idNum, in.lines);
    if (!in.lateCharges) {
        // The window checked these before its questions; billing or another workstation may have
        // closed the account or charged a package since.
        RefuseClosedAccount(c, in.idNum);
        RefuseClearedDepartment(c, in.idNum, QStringLiteral("CL"));
        QSet<Key> packages;
        for (const ChargeEntryLine& line : in.lines) packages.insert(Key(line.packageCode));
        packages.remove(Key());
        for (const Key& package : std::as_const(packages))
            if (IsPackageAlreadyCharged(c, package.stored().trimmed(), in.idNum, StationParameters().MainRevenueID().trimmed()))
                throw PackageChargedBefore();
        if (const QString refusal = ZeroPackageRefusal(c, in.lines); !refusal.isEmpty()) throw PackageWithoutAmount(refusal);
        RefuseItemsPostedMeanwhile(c, in);
    } else {
        // the receivable update picked an account not yet invoiced; the receivable section may have invoiced it since
        RefuseInvoicedAccount(c, in.idNum);
    }
    const QDateTime at = c.serverDateTime();
    const QString slip = TakeChargeSlipNumber(c, in.counterStation, in.slipMask);
    c.nameSave(QStringLiteral("saved as slip %1").arg(slip) + SlipLeftToReprint()); // told so if the commit's answer is lost and it was kept
    RowPosting posting(tx, in, slip, at);
    try {
        for (const ChargeEntryLine& line : in.lines) posting.post(line);
    } catch (const DbError& e) {
        // another program's charge of the same package, committed while this save waited for it
        if (HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbBillDailyBill_OnePackage")) ||
            HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbBillOPDailyOut_OnePackage")))
            throw PackageChargedBefore();
        // another program's line under the slip number this save took, written at the same moment
        if (RefusedAsAnotherAdmissionsNumber(e)) {
            tx.rollback();
            throw NumberOfAnotherAdmission(AnotherAdmissionsNumberWords(
                QStringLiteral("Charge slip ") + slip, AdmissionsHoldingNumber(c, slip, in.idNum), QStringLiteral("Nothing was saved."),
                QStringLiteral("Please save the charges again: they take the next slip number.")));
        }
        throw;
    }
    if (in.lateCharges) ClearLateCharges(tx, in.idNum);
    if (in.AfterRows) in.AfterRows(tx, slip, at);
    tx.commit();
    result.slipNumber = slip;
    result.serverDate = at;
    result.consignedPosted = posting.consignedPosted;
    result.includedPosted = posting.includedPosted;
    return result;
}
