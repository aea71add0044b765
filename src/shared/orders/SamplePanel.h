#pragma once
// The specimen pick of the remarks dialogs: a panel floating over the dialog with the specimens a
// laboratory exam can be taken from, shown when it has several; a click on one chooses it and
// hides the panel. The dialog's box beside "Specimen" shows the chosen one's name.
// By keys: the list has the focus whenever it is shown (the dialog's opening included), the arrows
// move, Enter or Space choose the highlighted specimen, and Escape closes the list without a
// choice, as a click beside it does; the focus then goes to the dialog's accepting button.
#include <QFrame>
#include <QString>

class Connection;
class FlexGrid;
class QLabel;

class SpecimenPanel : public QFrame {
public:
    // shown: the dialog's box for the chosen specimen's name; accept: its accepting button, which
    // the list follows in the Tab order and which takes the focus after a choice by keys.
    SpecimenPanel(QWidget* dialog, QLabel* shown, QWidget* accept);

    QLabel* lblHeading = nullptr;
    FlexGrid* mshflexSpecimen = nullptr; // column 1 the code (hidden), column 2 the name

    // Forgets the choice and hides the list (the box keeps its text).
    void clear();
    // The exam's only specimen (or "None") is chosen and shown at once; with several, none is
    // until one is clicked. Errors reach the caller.
    void start(Connection& c, const QString& examID);
    // With several specimens, lists them (the first highlighted), shows the panel and gives the
    // list the focus; else hides it. Errors reach the caller.
    void showList(Connection& c, const QString& examID);
    // The row clicked (not the heading) becomes the choice, and the panel hides.
    void chooseClicked();
    // The focus of the dialog's opening: the list while it is shown, else `otherwise`.
    void focusOnOpening(QWidget* otherwise);

    // The specimen's code, "" while none is chosen.
    QString code() const { return m_code; }
    // A code is chosen and its name is shown.
    bool chosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list hidden by keys: the focus, if it was in the list, goes to the accepting button.
    void closeByKeys();

    QLabel* m_shown;
    QWidget* m_accept;
    QString m_code;
    bool m_several = false;
};
