// The CATH LABORATORY station client.
#include "components/login/clsCurrentuser.h"
#include "platform/text/FreedHeap.h"
#include "platform/text/LocalTimeZone.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrivateFiles.h"
#include "platform/ui/ProgramStyle.h"
#include "shell/StartArguments.h"
#include "shell/StationApplication.h"
#include "shell/mdiCathLabMenu.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Before anything is written: the database, its journal, the settings and the reports hold
    // patient data, so nothing the program creates is readable by other users.
    PrivateFiles::RestrictNewFiles();
    PinLocalTimeZone();
    KeepFreedHeap();
    StationApplication app(argc, argv);
    ProgramStyle::install();
    QApplication::setOrganizationName(QStringLiteral("Talvero"));
    QApplication::setApplicationName(QStringLiteral("cathlab"));
    QApplication::setApplicationVersion(mdiCathLabMenu::versionText());

    const StartArguments arguments = ReadStartArguments(QApplication::arguments());
    if (!arguments.refusal.isEmpty()) {
        MsgBox(arguments.refusal, vbOKOnly | vbCritical, QStringLiteral("Warning"));
        return 1;
    }
    if (!arguments.settingsFile.isEmpty()) clsCurrentuser::setSettingsFile(arguments.settingsFile);

    mdiCathLabMenu* main = mdiCathLabMenu::instance();
    const auto result = main->MDIForm_Load();
    if (result != mdiCathLabMenu::StartResult::Running) {
        // A refused start ends here; a missing component ends without the unload.
        return result == mdiCathLabMenu::StartResult::AlreadyLoaded ? 0 : 1;
    }
    main->showMaximized();
    return app.exec();
}
