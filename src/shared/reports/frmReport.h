#pragma once
#include <QDate>
#include <QDialog>
#include <QList>
#include <optional>

class QDateEdit;
class QLabel;
class QPushButton;

// The two dates the report-date prompt answers, the first not after the second.
struct DateRange {
    QDate from, to;
    // "mm/dd/yyyy", as the reports take them.
    QString fromText() const;
    QString toText() const;
};

// The report-date prompt: asks for a date range before a dated report is printed. Both dates open on
// the server's date (as last read), which is also their upper limit unless the caller lifts it for
// the second date. The answer is the range "&View" accepted; none when closed by "&Close" or by the
// frame:
//     const std::optional<DateRange> dates = frmReport::Ask(QStringLiteral("Enter Report Date for Audit Report"));
//     if (!dates) return;
//     ... print with dates->fromText(), dates->toText() ...
class frmReport : public QDialog {
    Q_OBJECT
public:
    // One window object for the run.
    static frmReport* instance();
    // Shows the prompt with the caption; noMaxDate: the second date has no upper limit.
    static std::optional<DateRange> Ask(const QString& caption, bool noMaxDate = false);

    QLabel* lblFrom;
    QDateEdit* dtpFrom;
    QLabel* lblTo;
    QDateEdit* dtpTo;
    QList<QPushButton*> cmdOption; // 0 "&View", 1 "&Close"

    bool isLoaded() const { return m_loaded; }
    // The answer of the last showing.
    const std::optional<DateRange>& answer() const { return m_answer; }

    void Form_Load();
    void cmdOption_Click(int index);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    frmReport();
    // Loads the window when it is not loaded.
    void Load();
    void setCaption(const QString& caption);
    void centreOnScreen();
    bool m_noMaxDate = false;
    bool m_loaded = false;
    std::optional<DateRange> m_answer;
};
