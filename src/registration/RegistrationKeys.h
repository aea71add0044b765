#pragma once
// Key filters of the registration windows.
class QLineEdit;
class QWidget;

namespace RegistrationKeys {
// Name boxes: letters arrive as capitals; letters, "Ñ", blank, comma and hyphen pass, every other
// printable key is dropped. What is pasted or dropped into the box is filtered the same way.
void FilterNames(QLineEdit* box);
// An apostrophe typed anywhere in the window is dropped before a box sees it.
void DropApostrophes(QWidget* window);
}
