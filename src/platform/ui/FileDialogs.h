#pragma once
// File dialogs that never open the files they list. The database file and its journals may sit in
// the folder shown: the dialog's usual icons and types look inside files, and a file this process
// opens and closes drops every lock SQLite holds on it, so a later save could write into a journal
// another connection deletes.
class QFileDialog;
class QWidget;

// Icons and types of the dialog's list come from the names alone.
void ListFilesByNameOnly(QFileDialog& dialog);
// The same for the file names a dialog's boxes complete as they are typed (the print dialog's output
// file): a name typed under /proc/ had the box read a file that never ends, and the program hung.
void CompleteFileNamesByNameOnly(QWidget& dialog);

// Qt's file dialogs keep what they last showed (folders, view) in a settings file of Qt's own in the
// user's configuration folder. The program keeps no file beyond its own settings: from the first
// call on, that state lives in a private folder of the run, removed when the program ends. Called
// before a file dialog, or a dialog that can open one, is made.
void KeepDialogStateInTheRun();
