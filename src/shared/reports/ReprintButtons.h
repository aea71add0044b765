#pragma once
// The button row of the request reprint windows: "&Reprint" and "&Close" at the right, neither a
// default button (Enter belongs to the search box and the grids); Close rejects the dialog.
class QBoxLayout;
class QDialog;
class QPushButton;

struct ReprintButtons {
    QPushButton *print = nullptr, *close = nullptr;
};
// Adds the row at the end of root; the caller connects print.
ReprintButtons AddReprintButtons(QDialog& dialog, QBoxLayout& root);
