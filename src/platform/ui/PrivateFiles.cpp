#include "platform/ui/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace PrivateFiles {

void RestrictNewFiles()
{
#ifdef Q_OS_UNIX
    umask(S_IRWXG | S_IRWXO);
#endif
}

bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile out(path);
    const auto writeAll = [&] {
        // a write the disk took only part of is followed by one that says why it took no more
        for (qint64 done = 0; done < bytes.size();) {
            const qint64 n = out.write(bytes.constData() + done, bytes.size() - done);
            if (n <= 0) return false;
            done += n;
        }
        return true;
    };
    // Unbuffered: each write meets the disk at once and says why it failed. The commit alone took a
    // write the disk refused at the close (from its buffer) for a whole file, and left it empty in
    // the place of the old one.
    if (out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && out.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
        writeAll() && out.commit())
        return true;
    if (error) *error = out.errorString();
    out.cancelWriting();
    return false;
}

namespace {
// Whether every folder above the file lets users other than its owner through, as `pass` says of a
// folder: a file others may read in a folder closed to them is its owner's alone.
bool foldersLetThrough(const QString& canonical, QFile::Permissions pass)
{
    for (QDir folder = QFileInfo(canonical).dir();; ) {
        if (!(QFileInfo(folder.path()).permissions() & pass)) return false;
        if (folder.isRoot() || !folder.cdUp()) return true;
    }
}
} // namespace

QStringList ReadableByOthers(const QStringList& paths)
{
    QStringList readable;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.isFile()) continue;
        const QString canonical = info.canonicalFilePath();
        const QFile::Permissions mode = info.permissions();
        // anyone by the file's last three bits, or its group's members (a folder's group may be
        // another: its group's or anyone's passage is taken to let them through)
        if (((mode & QFile::ReadOther) && foldersLetThrough(canonical, QFile::ExeOther)) ||
            ((mode & QFile::ReadGroup) && foldersLetThrough(canonical, QFile::ExeGroup | QFile::ExeOther)))
            readable << path;
    }
    return readable;
}

} // namespace PrivateFiles
