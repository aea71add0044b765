#pragma once
// The checks of the two assessment entries as a line is chosen: the stock where the hospital keeps
// to the stock on hand (AllowZeroOnHand), and the doctor the save would refuse. Each shows its own
// notice and answers true when it refuses.
class QString;
struct DrugItem;

// An item picked with no stock left.
bool RefuseItemWithoutStock(const DrugItem& item);

// A quantity above the stock on hand of the row's own item at the row's own location (none when
// the item is not found there), for a row of a stock room's department; a failed look-up of the
// department shows the error notice and checks nothing.
bool RefuseQuantityAboveStock(double quantity, const QString& department, const QString& itemCode, const QString& location);

// A doctor whose code two rows of the doctors hold (another program's second row): the save reads
// the line's name by the code and refuses him, so he is refused at the choice, in the save's words
// (a look-up that fails is told the same way, and refuses too).
bool RefuseDoctorTheSaveRefuses(const QString& doctorCode);
