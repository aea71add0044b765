#include "platform/ui/FileDialogs.h"

#include <QCompleter>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSettings>
#include <QTemporaryDir>

namespace {
// The style's own folder and file pictures: the base provider's come from the desktop's icon theme,
// and without one they were empty pictures that the dialog scaled with a warning ("QPixmap::scaleWidth").
class NameOnlyIcons : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override { return QFileIconProvider::icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir()) return QStringLiteral("Folder");
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }
};

NameOnlyIcons& nameOnlyIcons()
{
    static NameOnlyIcons icons; // outlives every dialog that uses it
    return icons;
}
} // namespace

void ListFilesByNameOnly(QFileDialog& dialog) { dialog.setIconProvider(&nameOnlyIcons()); }

void CompleteFileNamesByNameOnly(QWidget& dialog)
{
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (auto* files = qobject_cast<QFileSystemModel*>(completer->model())) files->setIconProvider(&nameOnlyIcons());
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
