#pragma once
#include <QPushButton>

// A "..." button beside a box, opening that box's look-up. Never drawn nor taken as its dialog's
// default button: Enter in the boxes is theirs, and a focused button takes Enter and Space itself.
QPushButton* DotsButton(QWidget* parent);
