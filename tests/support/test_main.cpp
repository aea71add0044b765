// Every test binary: an offscreen QApplication, scripted message boxes and dialogs.
#include "platform/db/Connection.h"
#include "platform/report/ReportOutput.h"
#include "platform/text/LocalTimeZone.h"
#include "support/TestDatabase.h"
#include "support/WriteRule.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/ProgramStyle.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    PinLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // CTest sets these; a binary run by hand takes the folders it was configured with.
    if (qEnvironmentVariableIsEmpty("CATHLAB_SOURCE_DIR")) qputenv("CATHLAB_SOURCE_DIR", CATHLAB_TEST_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("CATHLAB_BUILD_DIR")) qputenv("CATHLAB_BUILD_DIR", CATHLAB_TEST_BUILD_DIR);
    QApplication app(argc, argv);
    // the program's style, as the program sets it at start-up
    ProgramStyle::install();
    QApplication::setOrganizationName(QStringLiteral("TalveroTest"));
    QApplication::setApplicationName(QStringLiteral("cathlab-test"));
    UiScript::setActive(true);
    // What a script cannot go on from (a dialog that never comes up on top, a window run modally
    // while shown, a message answered by default in a loop, an unscripted dialog in a strict
    // test) fails the running test at once, naming it; the dialog is closed, so nothing hangs.
    UiScript::setReporter([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    // Report definitions and pictures come from the build folder, as from a program folder.
    const QString build = qEnvironmentVariable("CATHLAB_BUILD_DIR");
    if (!build.isEmpty()) ProgramFolder::setPath(build);
    // Direct prints never reach a real printer: they become PDFs in a folder of the run.
    QTemporaryDir documents;
    ReportOutput::setPrinterLookup([] { return QPrinterInfo(); });
    ReportOutput::setDocumentsFolder(documents.path());
    // Every statement a test sends is checked against the key rule: a key column compared,
    // joined or grouped where the data layer could not read it by the rule fails that test.
    Connection::setKeyRuleCheck([](const QString& sql, const QStringList& outside) {
        ADD_FAILURE() << "Key columns outside the key rule (" << outside.join(QStringLiteral(", ")).toStdString()
                      << ") in: " << sql.simplified().toStdString();
    });
    // Every statement of the program that writes a shared record outside a checked save or a
    // posting call fails the test that took its road (support/WriteRule.h).
    Connection::setWriteRuleCheck(FailUncheckedWrite);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    try {
        TestDatabase::dropDatabases();
    } catch (const std::exception& e) {
        qWarning("The test databases could not be dropped: %s", e.what());
        return 1;
    }
    return result;
}
