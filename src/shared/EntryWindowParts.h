#pragma once
// Parts that the entry windows (charging, assessments, receivable update) build alike: the read-only
// patient header boxes under a frame, the department list that a typed department code must be in,
// and what they do when handed another patient.
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <initializer_list>

class PatientHeader;
class QAbstractItemView;
class QPushButton;
struct PatientContext;
class QGridLayout;
class QLineEdit;
class QTreeWidget;
class QWidget;
class UnsavedWork;

struct HeaderBoxSpec {
    QLineEdit** box;
    const char* name;    // object name
    QString caption;     // label left of the box
};

// Creates the boxes (read-only, named) in the frame's grid, four to a line, each right of its label.
void AddPatientHeaderBoxes(QGridLayout* layout, QWidget* frame, const QList<HeaderBoxSpec>& boxes);

// True when the trimmed code is the trimmed "Code" column of one of the list's items (letter case
// counts); an empty code never is.
bool DepartmentListed(const QTreeWidget* list, const QString& code);

// What an entry window does with a patient handed to it (the workspace opening it, the receivable
// update's own search): the patient it holds again, another patient, or none (the user stayed).
enum class HandedPatient { Same, Another, Kept };

// Another patient handed to a window that holds unsaved work asks first whether that work is
// dropped (UnsavedWork::mayDrop); Kept when the user stays. On Another the window empties itself
// as a fresh opening would; nothing held: no question.
HandedPatient WhenHandedPatient(const UnsavedWork& work, const QString& heldID, const QString& heldName, const QString& handedID,
                                const QString& handedName);

// The rows of a department list (code, name): a window that keeps its patient puts back the list
// the opener refilled for the other one.
using DepartmentRows = QList<QPair<QString, QString>>;
DepartmentRows ListedDepartments(const QTreeWidget* list);
// The list made to hold the rows, in their order; a list that holds them already is left as it is.
void ListDepartments(QTreeWidget* list, const DepartmentRows& rows);

// What a window the workspace opens (charging, cash and clinical assessment) holds of its patient.
struct EntryWindowPatient {
    PatientContext& held;
    PatientHeader* header;
    QTreeWidget* departments; // refilled by the opener before it hands the patient over
    DepartmentRows& listed;   // the list as it was given with the patient held
    const UnsavedWork& work;  // what the window holds for it
};
// The window's setPatient: WhenHandedPatient, then startAfresh for another patient and the patient
// taken into the window and its header; kept, the list given with it goes back. False when kept.
bool TakeHandedPatient(const EntryWindowPatient& window, const PatientContext& handed, const std::function<void()>& startAfresh);

// While one lives, the window's own activations (its showing, its activation) are its opener's: the
// workspace brings the window forward with a patient and then activates it once itself, so the
// window reads its lists once per hand-off, its first opening included. A window asks before it
// acts on an activation of its own; any later one (the main window activated again) still reads.
class OpenerActivates {
public:
    explicit OpenerActivates(const QWidget* window);
    ~OpenerActivates();
    OpenerActivates(const OpenerActivates&) = delete;
    OpenerActivates& operator=(const OpenerActivates&) = delete;
    static bool holds(const QWidget* window);

private:
    const QWidget* m_window;
};

// The words a list shows where a read of it failed: "The list could not be read".
QString ListNotReadWords();

// Reads a window's list of its patient's lines: `read` fills the list and answers whether it holds
// any. A read that fails (a wait past the lock wait, a lost session, a refused statement) leaves the
// list showing nobody's lines (`empty` empties it) and its notice box (the one shown over an empty
// list) saying that it could not be read, never its "none" (`none`, shown over a list read empty);
// the failure is told unless `tell` is false. The next action reads it again. False when not read.
bool ReadPatientList(QLineEdit* notice, const QString& none, const std::function<bool()>& read, const std::function<void()>& empty,
                     bool tell = true);

// A list of posted lines read anew stands on no line the user chose: the buttons that act on the
// chosen line (Reprint, Revoke) are off until one is chosen, and the keys on one of them go to the
// list, since a disabled button keeps no focus (the next Enter acted on a line nobody chose).
void AwaitLineChoice(QAbstractItemView* list, std::initializer_list<QPushButton*> buttons);
