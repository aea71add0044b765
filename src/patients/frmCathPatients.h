#pragma once
#include "hospital/procedures/CaseListPages.h"
#include "patients/PatientListWindow.h"
#include "platform/ui/WindowRegistry.h"

#include <QPointer>

// The department case list ("Cathlab Patients"): the cases registered with the department, and
// the case actions (for admission, discharge from the department, edit and new registration,
// revoke).
class frmCathPatients : public PatientListWindow, public SingleWindow<frmCathPatients> {
    Q_OBJECT
public:
    frmCathPatients();

    QLabel *lblAdmit, *lblDischarge, *lblEdit, *lblRegister, *lblRevoke;
    QFrame *Shape3, *Shape4, *Shape5, *Shape6, *Shape7;   // backing shapes of the labels

    void Form_Load();
    void SetupPatientGrid();
    void LoadCathLabPatientList();
    // The list's further pages are still being read, between turns of the event loop: a hospital's
    // active cases are shown from their first page at once, and the window paints and takes keys
    // while the rest comes.
    bool isLoading() const { return m_loading; }
    // The rows of the first read, and of each further one (one a turn of the event loop, as many
    // as leave the window painting in time: PostgreSQL plans a page of 500 with parallel workers,
    // whose start alone takes longer than a frame); a test may make them fewer.
    static int firstRows;
    static int pageRows;
    // How long a click waits for the first page PostgreSQL reads while the grid is made ready; a test
    // that needs the first rows within the click on a loaded machine may make it longer.
    static int firstAnswerMs;
    // How long a click waits for a search's few rows (by a number): as long as they came with the
    // click before they were sent ahead; past it (a table another session holds) the window paints.
    static int searchAnswerMs;
    // Refresh: the list read again, and the database's rules checked again as the workspace's
    // reload checks them (what another program dropped made again, and told).
    void Command2_Click() override;
    void MSHFlexList_Click() override;
    void MSHFlexList_DblClick() override;
    void MSHFlexList_MouseDownRight(const QPoint& globalPos, int rowUnderPointer) override;

    void lblAdmit_Click();
    void lblDischarge_Click();
    void lblEdit_Click();
    void lblRegister_Click();
    void lblRevoke_Click();
    // All five backing shapes back to their normal colour.
    void ResetShapes();
    qint64 ShapeColour(const QFrame* shape) const;

protected:
    void loadList() override { LoadCathLabPatientList(); }
    void beforeSearch() override { ResetShapes(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A reading stops with its window: no page is read for it, and its progress bar goes.
    void closeEvent(QCloseEvent* event) override;

private:
    void setShapeColour(QFrame* shape, qint64 colour);
    // The case of the current row, taken once when an action starts: the action asks about, checks
    // and writes that case only, whatever another list selects meanwhile.
    struct CaseRow {
        QString hospNum, idNum, name;   // columns 1 to 3
    };
    CaseRow currentCase() const;
    // The search again, its current row on the case the action was for when the list still holds it
    // (the next action acts on the same person), else on row 1.
    void searchAgainOn(const CaseRow& row);
    // A case action whose commit's answer was lost: once it proves kept, the list is read again as
    // after the action (its case no longer shown active).
    void readAgainIfKept();
    // The row of the case wanted again from `from` on made current; false when not there (yet).
    bool selectWanted(int from);
    // While the case wanted again is still to come, no row is chosen: an action taken meanwhile acted
    // on row 1's patient, a case the user never chose. The list chooses row 1 if it ends without it.
    void awaitWanted();
    // No row's patient selected, counted or told (a reading begun, failed, or awaiting its case).
    void showNoRow();
    bool awaitingWanted() const { return !m_wanted.idNum.trimmed().isEmpty(); }
    CaseRow m_wanted; // wanted again while the list is still being read

    // The list read in pages (LoadCathLabPatientList): each shown as it comes, the next read on the
    // next turn of the event loop; a new search drops the pages of the one before.
    void showPage(const Recordset& page);
    // Rows that lead the list, read after the rows shown (SQLite's unnamed cases): put at its top
    // once the list is read, the case chosen staying chosen.
    Recordset m_leading;
    void placeLeadingRows();
    void readNextPage();
    // The next page read (at most `most` rows, fewer where the reads so far took longer than a
    // turn may) and shown.
    void readPage(int most);
    // The rows, or the case numbers of a step over the unnamed cases, a read sent ahead or made on
    // the spot may take in a turn.
    int rowsForTurn(int most, bool ahead) const;
    // The rows the list shows at once (no more than firstRows): a Refresh reads no more before the
    // window paints them.
    int screenRows() const;
    int stepForTurn(int most, bool ahead) const;
    // PostgreSQL: the next page sent ahead of its read, its rows kept for the read.
    void sendNextAhead(int most);
    // A page after the first: read in the reader's thread (else sent ahead, as sendNextAhead).
    void sendNextPage();
    void handToReader(); // the next page, as sendNextPage sized it
    std::unique_ptr<CaseListPages::ReadAhead> m_reader;
    bool m_readerUnopened = false; // the reader's connection could not be opened in this reading
    bool m_readerWaits = false;    // the next page goes to the reader once the first rows are painted
    // The next page read on the next turn; after a Refresh's first page, once the viewport is painted;
    // after `afterMs` where the page sent ahead is not yet in (the event loop waits for it, not a turn).
    void readOnNextTurn(int afterMs = 0);
    // Whether the page sent ahead or read in the reader's thread (if any) is answered, waiting at most
    // waitMs in all; the rules' question sent before it (a Refresh on PostgreSQL) is answered first,
    // once its answer is in.
    bool answersIn(int waitMs);
    void takeRulesAnswer();
    bool m_askRules = false;   // the load asks the rules' question with its first page
    bool m_rulesAhead = false; // the rules' question was sent ahead, its answer not yet taken
    bool m_noticeHadKeys = false; // a notice of the rules' look took the keys from where the load began
    bool m_readAfterPaint = false;
    // Where the keys were when the load began: rows that come on a later turn take them only from
    // there (the user may have gone on typing in another box meanwhile). Where the list's rows or
    // nothing had them (the emptied list, disabled, passes them to nothing), the rows take them
    // while nothing has taken them since (nothing also has them while a prompt or another program
    // is in front, and the list would then come in front of what the user went to).
    QPointer<QWidget> m_keysAtLoad;
    bool m_keysTakenSinceLoad = false;
    // The rows of this load take no keys: the list was not yet shown at the load (its showing put
    // them in its first box), or a box was typed into since (the user is there).
    void leaveKeysWhereTheyAre();
    void continueOrFinish();
    void stopLoading();
    // What one of the last reads took a row (or a case number stepped over), in nanoseconds (0: none
    // read yet): reads made on the spot and reads sent ahead apart, as one sent ahead takes only its
    // rows' transfer (the server read it while the window painted; one the connection sends with its
    // query after all, its statement new to it, counts as sent ahead). A read is sized by its own
    // kind, by the other until one of its kind is read.
    struct ReadCost {
        qint64 onSpotNs = 0, aheadNs = 0;
        void learn(bool ahead, qint64 ns, int n);
        qint64 of(bool ahead) const;
    };
    ReadCost m_rowCost, m_stepCost;
    int m_nextRows = 0;   // the rows the next read asks for, as sent ahead on PostgreSQL (0: not yet set)
    bool m_nextAhead = false; // the next read was sent ahead
    CaseListPages::Search m_search;
    CaseListPages::Position m_at;
    bool m_loading = false;
    int m_loadGeneration = 0;
    // The label's action, whichever way it was asked for (click, key, Enter on the label).
    void runAction(int index);
    struct CaseAction {
        QLabel* label;
        QFrame* shape;
        void (frmCathPatients::*run)();
    };
    QList<CaseAction> m_actions;
};
