#pragma once
#include "platform/ui/WindowRegistry.h"

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The readings Save took, as typed, and the consumed pressure (initial minus last reading, rounded
// to a whole PSI, a half to the even neighbour); tankRead: the tank as its look-up read it, which
// the save of the row checks (SaveTankReading).
struct PSIReading {
    QString initialReading, lastReading, tankNumber;
    int consumed = 0;
    QString tankRead;
};

// What one showing answers for the row: Save's readings, or Exit's word that the row is no PSI row;
// neither when closed by imgLegend or by the frame (the row stays as its caller left it).
struct PSIReadingAnswer {
    std::optional<PSIReading> reading;
    bool exited = false;
    // The consumed pressure; 0 without readings.
    int consumed() const { return reading ? reading->consumed : 0; }
};

// The columns of an entry row that hold its PSI reading (tankRead: a hidden one).
struct PSIColumns {
    int mark, initialReading, lastReading, tankNumber, tankRead = -1;
};
// Writes an answer into the row: Save's readings into the reading columns, Exit's "0" into the mark
// with the readings emptied; a close writes nothing.
void WritePSIReading(FlexGrid& grid, int row, const PSIColumns& columns, const PSIReadingAnswer& answer);

// The oxygen PSI reading ("PSI READING"): the tank number and its gauge readings of one oxygen row.
// Shared by every entry that charges oxygen by PSI, and keeps nothing of a caller: Read() gives it
// the item's code and description before every showing, and answers; the caller writes its own row.
class frmPSIReading : public QDialog, public KeptDialog<frmPSIReading> {
    Q_OBJECT
public:
    // Shows the reading for an oxygen item; what Save or Exit answered.
    static PSIReadingAnswer Read(const QString& code, const QString& description);
    // The answer of the last showing.
    const PSIReadingAnswer& answer() const { return m_answer; }

    QString Code;
    QString Description;

    QLabel *lblCode, *lblDescription, *lblConsumed;
    QLineEdit *txtTank, *txtInitialReading, *txtLastReading;
    std::array<QPushButton*, 2> lblExit{}; // (0) "Exit", (1) "Save"
    QToolButton* imgLegend;

    void Form_Load();
    // Enter in the tank number box: the tank's latest use decides which readings are open.
    void LookupOxygenTank();
    void txtInitialReading_Enter();
    void txtLastReading_Enter();
    bool CheckInitialReading();
    bool CheckLastReading();
    void lblExit_Click(int index);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class KeptDialog<frmPSIReading>;
    frmPSIReading();
    void refuse(const QString& text, QLineEdit* box, bool selectAll);
    QString m_lookedUpTank; // the tank number of the last look-up ("" before one)
    QString m_tankRead;     // what that look-up read of the tank
    PSIReadingAnswer m_answer;
};
