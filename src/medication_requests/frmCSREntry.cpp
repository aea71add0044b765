/*
 * Sets up the supply version of the shared request window and turns an entered code into a checked
 * row. The constructor hands supplyKind's texts, stock location and STAT column to the base, lays
 * out the grid and routes its keys through EnterSupplyItem to the base's EnterItem. EnterCode then
 * looks the item up in the session's catalogue, runs the refusals one after another and writes the
 * row only when they have passed, leaving the stock check for last.
 */
#include "medication_requests/frmCSREntry.h"

#include "components/Drugs.h"
#include "platform/db/DbError.h"
#include "platform/text/Format.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/RequestChecks.h"

#include <QLabel>
#include <QLineEdit>

namespace {
const QString kSupplyNotice = QStringLiteral("Notification");
const QString kSupplyLocation = QStringLiteral("21");

RequestEntryWindow::Kind supplyKind()
{
    RequestEntryWindow::Kind k;
    k.revenue = QStringLiteral("CS");
    k.department = QStringLiteral("Central Supply");
    k.location = kSupplyLocation;
    // STAT is the last of the nine columns laid out below, 0 to 8. Any value but 9 also makes
    // pharmacy() false, which is how the base tells the two sheets apart.
    k.statColumn = 8;
    k.nothingEntered = QStringLiteral("Please enter supplies to request.");
    k.validationQuestion = QStringLiteral("You entered invalid user information. Entered request(s) will not be saved! ") +
                           QStringLiteral("\r\n") + QStringLiteral("Do you want to save the request(s)?");
    k.errorText = QStringLiteral("Error while saving requested supplies.  ");
    k.errorTitle = QStringLiteral("Warning!");
    k.errorIcon = vbCritical;
    k.formCaption = QStringLiteral("CSSR REQUEST FORM");
    k.quantityRefusal = QStringLiteral("Quantity should be greater than zero(0).");
    k.statRefusal = QStringLiteral("Invalid entry! Please Enter <Y> STAT and <N> Non STAT.");
    return k;
}
} // namespace

frmCSREntry::frmCSREntry(const RequestPatient& patient, QWidget* parent) : RequestEntryWindow(supplyKind(), parent)
{
    Patient = patient;
    setObjectName(QStringLiteral("frmCSREntry"));
    setWindowTitle(QStringLiteral("Central Supply Request Entry"));
    LayOutColumns(QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks "),
                  {0, 800, 4900, 0, 1000, 0, 2200, 1, 600}, QStringLiteral("Central Supplies"));
    EntryGrid* g = mshflexEntry;
    // The description, the (unused) dosage, the amount and the unit price take no entry.
    g->ExemptColumnTable = {0, 2, 3, 5, 7, 0, 0, 0};
    g->ExemptSearched = 6;
    const QString codePrompt = QStringLiteral("Type Item Code or first four letters of Item Name then Press <Enter>.");
    g->setColumnPrompt(1, codePrompt);
    g->setColumnPrompt(6, QStringLiteral("Type Addition Remarks and then Press <Enter>."));
    g->keyDown = [this](int key) {
        try {
            // Failures are caught here so that no exception leaves the key handler; the key then
            // counts as taken and the rows stay as they were at the failure.
            return EnterSupplyItem(key);
        } catch (const std::exception& e) {
            MsgBox(QStringLiteral("Error While Selecting Supply.  ") + ErrorDescription(e), vbInformation, kSupplyNotice);
            return true;
        }
    };
    finishGrid();
    lblMessage->setText(codePrompt);
}

bool frmCSREntry::EnterSupplyItem(int key) { return EnterItem(key); }

void frmCSREntry::EnterCode(int row)
{
    if (cell(row, 1).isEmpty()) setCell(row, 1, txtEntry->text());
    // Text with a numeric value above zero is taken as a code: "125" goes straight to the search,
    // while letters, an empty box or "0" open the supply list first.
    const bool typed = Fmt::val(txtEntry->text()) > 0;
    if (!typed) {
        clsListDrugs* list = Session.DrugListCSR;
        // Start-up connects the supply list only in generic mode; it lists over the run's connection.
        if (list && !list->isConnected()) list->setConnection(&SharedConnection());
        const QString chosen = list ? list->ShowList(txtEntry->text(), false, kSupplyLocation) : QString();
        if (chosen.isEmpty()) return;
        mshflexEntry->SetBoxText(chosen);
    }
    if (!Session.DrugCatalog) throw DbError(QStringLiteral("The drug catalogue is not available."));
    clsDrug& drugs = *Session.DrugCatalog;
    // An unknown code leaves the row and its text in place for correction, unlike the refusals
    // below, which take the row back.
    if (!drugs.SearchDrug(txtEntry->text(), kSupplyLocation)) {
        MsgBox(QStringLiteral("Code does not exist."), vbInformation, kSupplyNotice);
        return;
    }
    // A local copy keeps this item's values even if the shared catalogue object is searched again
    // before the row is written.
    const DrugItem item = drugs.Drug;
    if (item.Status) {
        MsgBox(typed ? QStringLiteral("Record is inactive. Please check build of items.")
                     : QStringLiteral("Record is inactive. Please check build file of items."),
               vbExclamation, kSupplyNotice);
        return DeleteRow();
    }
    mshflexEntry->SetBoxText(item.DrugCode);
    if (Check_Code(item.DrugCode)) {
        MsgBox(typed ? QStringLiteral("Can't request the same supply.") : QStringLiteral("Can't Request the Same Supply."), vbInformation,
               kSupplyNotice);
        return DeleteRow();
    }
    Connection& c = SharedConnection();
    // The two checks answer in opposite senses: true refuses here, while false refuses in the next
    // one.
    if (CheckExamRequestStatus(c, Patient.IDNum, item.DrugCode, QStringLiteral("CS"))) return DeleteRow();
    if (!AcceptedIfProcessedToday(item.DrugCode)) return DeleteRow();
    // Column 7 holds the unit price. The amount is written for one unit, so it agrees with the
    // quantity of 1 set next.
    WriteItem(row, item, 7);
    setCell(row, 4, QStringLiteral("1"));
    if (RefusedForNoStock(item)) return;
    moveOn(1);
}

