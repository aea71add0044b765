#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Patient data stays with the workstation's user: what the program writes (the database, the
// settings, reports, pictures) is readable by that user alone.
namespace PrivateFiles {
// From here on, every file and folder this process creates (the program's own, SQLite's, Qt's)
// is its user's alone: files 0600, folders 0700. The program calls it first thing.
void RestrictNewFiles();
// Writes the file whole, its user's alone, or leaves it as it was: a disk with no room (or any write
// that fails) leaves no file cut short. On failure, false and why in `error`.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error);
// The files of the list that exist and that users other than the owner may read: their mode lets
// them, and so do the folders above them.
QStringList ReadableByOthers(const QStringList& paths);
}
