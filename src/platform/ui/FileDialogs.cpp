#include "platform/ui/FileDialogs.h"

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSettings>
#include <QTemporaryDir>

namespace {
class NameOnlyIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override { return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir()) return QStringLiteral("Folder");
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }
};
} // namespace

void ListFilesByNameOnly(QFileDialog& dialog)
{
    static NameOnlyIcons icons; // outlives every dialog that uses it
    dialog.setIconProvider(&icons);
}

void KeepDialogStateInTheRun()
{
    static QTemporaryDir folder; // made private (0700), removed with its files at the end of the run
    static const bool moved = [] {
        if (!folder.isValid()) return false;
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, folder.path());
        return true;
    }();
    Q_UNUSED(moved);
}
