#pragma once
#include "patients/PatientListCommon.h"
#include <QDialog>
#include <QPointer>
#include <QString>

#include <optional>

class ListGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The patient a picker hands back; the name only once the row was clicked.
struct PickedPatient {
    QString hospNum, idNum, name;
};

// The patient picker ("Patient List"): the station's in-patients or out-patients, shown modally
// by another window through Pick(). It opens afresh at every showing; the window object is made
// once.
class frmSearchCurrent : public QDialog, public PatientListCommon::SearchPanel {
    Q_OBJECT
public:
    static frmSearchCurrent* instance();
    // Shows the picker: the patient of the row last moved to or clicked; none when closed by
    // "&Close", its frame or Escape. A last name given is searched for at once.
    static std::optional<PickedPatient> Pick(const QString& lastName = QString());
    // Closed by its frame or Escape: cancelled, whatever row the list showed highlighted.
    void reject() override;

    QFrame* Frame1;
    QFrame* Frame2;
    QLabel* Label2;
    QRadioButton* optPatientType[2];
    QWidget* Picture1;
    QLabel* Label6;
    QPushButton* cmdSearch;      // "&Search"
    QPushButton* cmdClose;       // "&Close"
    ListGrid* MSHFlexList;

    void Form_Load();
    void Form_Activate();
    void cmdSearch_Click();
    void cmdClose_Click();
    void LoadPatientList();
    void MSHFlexList_RowColChange();
    void MSHFlexList_Click();
    void MSHFlexList_DblClick();
    void Form_Resize();

    // Wheel scrolling of the window's grids.
    void MouseWheelSetup();
    void MousewheelUnload();
    void MouseWheel(long mouseKeys, long rotation, long x, long y);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    frmSearchCurrent();
    void ColourPatientRows();
    PickedPatient m_picked;
    bool m_cancelled = false;
    QString m_lastName; // what this showing searches for first
    // The last search failed and was told: an activation (the notice closing gives it back) searches
    // no more until the user searches or the picker is shown again.
    bool m_searchFailed = false;
    // The click's read of the row's patient failed or was refused (told): the double-click that
    // follows it (or Enter's) hands nothing back, whatever row a search made current meanwhile.
    bool m_pickNotRead = false;
    static inline QPointer<frmSearchCurrent> s_instance;
};
