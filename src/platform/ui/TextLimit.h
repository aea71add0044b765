#pragma once

struct NumberRange;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QString;
class QTextEdit;

// A box that holds at most maxLength characters: what is typed or pasted beyond it is dropped where
// it was inserted. A character is what the database's column counts: an emoji is one, though a
// QString (and a line box's own maxLength) counts it as two units. The limit is kept in the box's
// "maxLength" property (0 or less: no limit), so a later call changes it.
// How a multi-line box's line break counts against its limit: as one character, or as the two
// (carriage return, line feed) that a text kept in the workstation's form stores.
enum class LineBreakLength { One, Two };
void SetMaxLength(QLineEdit* box, int maxLength);
void SetMaxLength(QPlainTextEdit* box, int maxLength, LineBreakLength lineBreak = LineBreakLength::One);
void SetMaxLength(QTextEdit* box, int maxLength);
// A box's name read from a catalogue: one that ends with the mark of a code two rows hold (TwinMark)
// and is longer than the box's limit loses the end of its words, never its mark.
void SetNameText(QLineEdit* box, const QString& name);
// The limit given to a box (0: none).
int MaxLengthOf(const QObject* box);
// The characters of a text as a limit counts them.
int CharacterCount(const QString& text);

// A box that takes a number: its maximum length is the longest text of the range.
void FitToRange(QLineEdit* box, const NumberRange& range);
// Whether the box's text is outside the range: then the range's message is shown (title
// "Notification") and the box takes the focus with its text selected. An empty box passes when
// emptyAllowed.
bool RefuseOutOfRange(QLineEdit* box, const NumberRange& range, bool emptyAllowed);
