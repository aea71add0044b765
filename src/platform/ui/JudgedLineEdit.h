#pragma once
#include <QLineEdit>

#include <functional>

class QKeyEvent;

// A line box that tells a typed key from everything else that changes its text (a paste, Ctrl+V's
// included, a drop, an input method's text): the latter passes the box's judge, which may change
// the text (and the cursor) or refuse the change, the box then keeping what it held. Typed keys
// keep to the key rules of whoever filters them; a text the program sets is kept as it is.
class JudgedLineEdit : public QLineEdit {
public:
    using Judge = std::function<bool(const QString& before, QString& text, int& pos)>;
    explicit JudgedLineEdit(QWidget* parent = nullptr);
    void setJudge(Judge judge);

    // True while a typed key changes the text; a filter that puts a typed key in by itself
    // (changed to a capital, say) sets it around that change.
    bool typing = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// The judge of a box that holds a number: the text an edit leaves must be a plain number, or one with
// its thousands grouped by commas, which the box keeps without them (PlainNumberText), and each of
// its characters one that `typable` lets in (all, without it); an edit that only took text out
// passes. False when the edit must be refused.
bool KeepPlainNumber(const QString& before, QString& text, int& pos, const std::function<bool(QChar)>& typable = {});
