#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

class QObject;
class QTableWidget;
class QWidget;

// What a window typed for one patient belongs to that patient. A window that holds unsaved work
// (orders, ticks, remarks, entry rows, a package's rows, fees) and is handed another patient asks
// here first: True to drop the work and open the new patient as a fresh opening would, False to
// stay on the first one. The question defaults to staying, so a stray Enter loses nothing.
bool AskToDropUnsavedWork(const QString& heldFor, const QString& handedOver);

// How the question names a patient: "NAME (ADMISSION)", or whichever of the two is known.
QString UnsavedWorkPatient(const QString& name, const QString& idNum);

// What a window holds that was typed or chosen for its patient, judged one way for every window.
// Every editor under the window counts, also one built later: text, date and number boxes,
// drop-downs, tick and option buttons, the ticked items of a list, entry grids. A box shown
// read-only holds nothing typed while it is so. The window declares, where it builds them, the
// editors that hold no work (a search box, a date to look at, an option of the rows) and the
// grids of its own that do; it settles what its editors hold at each load and save. An editor
// holds work when it holds other than at the last settling (one never settled: anything at all).
class UnsavedWork {
public:
    explicit UnsavedWork(QWidget* window);
    ~UnsavedWork();
    UnsavedWork(const UnsavedWork&) = delete;
    UnsavedWork& operator=(const UnsavedWork&) = delete;

    // Editors that hold no work; a container, all under it.
    void exclude(std::initializer_list<const QWidget*> widgets);
    // A grid the window fills itself whose rows are work (an entry grid counts without this).
    void hold(const QTableWidget* grid);
    // What the editors hold now is what was loaded or saved: all of them, or those under the widgets.
    void settle();
    void settle(std::initializer_list<const QWidget*> widgets);

    // The editors holding work now, by object name.
    QStringList held() const;
    // The one judgement before the work goes for another patient: true when nothing is held or
    // the user chose to drop it (AskToDropUnsavedWork); false to stay.
    bool mayDrop(const QString& heldFor, const QString& handedOver) const;

private:
    // Each editor under `from` (itself included) with what it holds, read-only boxes left out.
    QHash<const QWidget*, QString> editors(const QWidget* from) const;
    // Each editor under `w`; the widgets walked through are watched for a child added or removed.
    void collect(const QWidget* w, std::vector<const QWidget*>& into) const;
    // The window's editors, found again only when a widget came or went under it since.
    const std::vector<const QWidget*>& windowEditors() const;

    QWidget* m_window;
    QSet<const QWidget*> m_excluded;
    QSet<const QTableWidget*> m_grids;
    QHash<const QWidget*, QString> m_settled;
    std::unique_ptr<QObject> m_watch; // marks the list stale
    mutable std::vector<const QWidget*> m_editors;
    mutable bool m_stale = true;
};
