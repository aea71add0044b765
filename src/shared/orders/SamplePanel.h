#pragma once
// The specimen pick of the remarks dialogs: a panel floating over the dialog with the specimens a
// laboratory exam can be taken from, shown when it has several; a click on one chooses it and
// hides the panel. The dialog's box beside "Specimen" shows the chosen one's name.
#include <QFrame>
#include <QString>

class Connection;
class FlexGrid;
class QLabel;

class SpecimenPanel : public QFrame {
public:
    // shown: the dialog's box for the chosen specimen's name.
    SpecimenPanel(QWidget* dialog, QLabel* shown);

    QLabel* lblHeading = nullptr;
    FlexGrid* mshflexSpecimen = nullptr; // column 1 the code (hidden), column 2 the name

    // Forgets the choice and hides the list (the box keeps its text).
    void clear();
    // The exam's only specimen (or "None") is chosen and shown at once; with several, none is
    // until one is clicked. Errors reach the caller.
    void start(Connection& c, const QString& examID);
    // With several specimens, lists them and shows the panel; else hides it. Errors reach the caller.
    void showList(Connection& c, const QString& examID);
    // The row clicked (not the heading) becomes the choice, and the panel hides.
    void chooseClicked();

    // The specimen's code, "" while none is chosen.
    QString code() const { return m_code; }
    // A code is chosen and its name is shown.
    bool chosen() const;

private:
    QLabel* m_shown;
    QString m_code;
    bool m_several = false;
};
