#pragma once
// File dialogs that never open the files they list. The database file and its journals may sit in
// the folder shown: the dialog's usual icons and types look inside files, and a file this process
// opens and closes drops every lock SQLite holds on it, so a later save could write into a journal
// another connection deletes.
class QFileDialog;

// Icons and types of the dialog's list come from the names alone.
void ListFilesByNameOnly(QFileDialog& dialog);
