#pragma once
#include "shared/CheckedSave.h"

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class Recordset;

// "Mark Up Settings": the additional mark-ups offered at charge time. The list, a search by the
// beginning of the description, and one row at a time added or edited. Shown modally from the
// main window; loads afresh each time.
class frmMarkupSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmMarkupSettings(QWidget* parent = nullptr);

    FlexGrid* grdListing;
    QLabel* Label3;
    QLineEdit* txtSearch;
    QToolButton* tlbbtnSearch;
    QLabel *Label1, *Label2, *Label5;
    QLineEdit* txtCode;
    QLineEdit* txtDesc;
    QLineEdit* txtMarkup;
    QRadioButton* optMarkup[2]; // "*" and "+"
    QCheckBox* chkActive;
    QPushButton *cmdAdd, *cmdEdit, *cmdSave, *cmdExit;

    // Reads the list afresh; false (told, the list emptied) when it could not be read.
    bool load_Normalvalues();
    // Whether the list was read when the dialog was made: one not read is not shown as if none were stored.
    bool listRead() const { return m_listRead; }
    void tlbbtnSearch_Click();
    void grdListing_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdExit_Click();

private:
    void SetupGrid();
    void FillGrid(Recordset& rows);
    void EnableEntry(bool enabled);
    // Shows the mark-up of the grid's current row in the boxes; false when there is none.
    bool ShowRow(int row);
    // After a save: back to browsing, the boxes emptied, the list read again.
    void EntrySaved();

    // The row shown, as it was read: a save of it replaces no change made elsewhere unasked.
    BasisValues m_read;
    bool m_listRead = false;
};
