#pragma once
#include <QDialog>
#include <QVariantList>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// What one showing of the code picker lists: the caption, the hospital number of the patient the
// search is for (shown above the list), the statement ("##" stands for the criteria, see
// SearchStatement.h; `params` for its "?" values) and the criteria it starts from.
struct CodeSearchRequest {
    QString caption, hospNum, query;
    QVariantList params;
    QString criteria;
};

// The code picker: runs a statement on the shared connection, lists its rows and hands back the
// code (column 1) of the row the user chooses. One window for the run; each showing takes its own
// request.
class frmSearchCodes : public QDialog {
    Q_OBJECT
public:
    static frmSearchCodes* instance();

    // Loads the window for the request (an error of its first search reaches the caller) and shows
    // it modally. Column 1 of the chosen row; none after "&Cancel" or a close by the frame.
    std::optional<QString> ShowModal(const CodeSearchRequest& request);
    // The criteria of the list shown: the request's, then what the user typed.
    const QString& criteria() const { return m_request.criteria; }
    // The answer of the last showing.
    const std::optional<QString>& answer() const { return m_answer; }

    QLabel* lblTitle;
    QLabel* lblSTitle;
    QLabel* lblHospital;
    QLabel* lblHelpTip;
    QLabel* imgHelpTip;
    QLabel* imgTitle;
    QLineEdit* txtSearchStr;
    QCheckBox* chkAutoSearch;
    QGroupBox* fraDispWinFrame;
    QTableWidget* grdDispWindow;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

    void Form_Load();
    void RunSearch();
    void cmdSelect_Click();
    void cmdCancel_Click();

    // The grid as the hospital's grids count it: row 0 is the header row, data from row 1.
    int GridRows() const;
    int GridRow() const;                  // current row, 0 when none
    QString TextMatrix(int row, int col) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    frmSearchCodes();
    void FormatResultGrid();
    void txtSearchStr_Change();
    void grdDispWindow_RowColChange();
    int topVisibleRow() const;

    bool m_typing = false;
    CodeSearchRequest m_request;
    std::optional<QString> m_answer;
};
