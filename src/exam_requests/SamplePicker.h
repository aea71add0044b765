#pragma once
#include "platform/ui/WindowRegistry.h"

#include <QDialog>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The specimen picker: the specimens a laboratory exam can be taken from. One specimen is taken
// without showing anything; with several the window is shown and the user double-clicks one. A
// window that exists once.
class frmSpecimenEntry : public QDialog, public SingleWindow<frmSpecimenEntry> {
    Q_OBJECT
public:
    frmSpecimenEntry();

    // The specimen of an exam: its only one, or the one double-clicked in the window shown for
    // several; empty when none was chosen or the exam has none. Errors of the look-up reach the caller.
    static QString Pick(const QString& itemID);

    QString ItemID;
    // Reads the exam's specimens and sets the window up for them; the choice starts empty. Errors
    // reach the caller.
    void LoadData();
    bool Morethan1() const { return m_moreThan1; }
    // The specimen chosen since LoadData (empty: none).
    QString SpecimenID() const { return m_specimenID; }

    QWidget* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtSpecimen = nullptr;
    QPushButton* cmdSearch = nullptr;
    FlexGrid* grdSpecimen = nullptr; // column 0 the code (hidden), column 1 the name
    QPushButton* cmdEnter = nullptr;

    void grdSpecimen_DblClick();
    void ShowListAgain();

private:
    void SetupSpecimenGrid();
    bool m_moreThan1 = false;
    QString m_specimenID;
};
