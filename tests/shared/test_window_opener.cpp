// Opening a window of another folder: the opener installed for it gets the patient and the
// window's arguments; a window with none is an error the caller sees.
#include "shared/WindowOpener.h"
#include "shared/patient/PatientContext.h"

#include <gtest/gtest.h>

using WindowOpener::Window;

TEST(WindowOpener, TheInstalledOpenerGetsThePatientAndArgumentsAndAMissingOneThrows)
{
    QString hospNum, idNum;
    QStringList given;
    const WindowOpener::Open kept = WindowOpener::install(Window::RequestEntry, [&](const PatientContext& p, const QStringList& args) {
        hospNum = p.HospNum;
        idNum = p.IDNum;
        given = args;
    });
    PatientContext patient;
    patient.HospNum = QStringLiteral("900001");
    patient.IDNum = QStringLiteral("2026900001");
    WindowOpener::open(Window::RequestEntry, patient, {QStringLiteral("Laboratory Request Entry"), QStringLiteral("LB")});
    EXPECT_EQ(hospNum, QStringLiteral("900001"));
    EXPECT_EQ(idNum, QStringLiteral("2026900001"));
    EXPECT_EQ(given, (QStringList{QStringLiteral("Laboratory Request Entry"), QStringLiteral("LB")}));

    WindowOpener::install(Window::RequestEntry, {});
    given.clear();
    try {
        WindowOpener::open(Window::RequestEntry, patient, {QStringLiteral("X")});
        ADD_FAILURE() << "a window without an opener was opened in silence";
    } catch (const WindowOpener::NotInstalled& e) {
        EXPECT_EQ(e.window(), Window::RequestEntry);
        EXPECT_STREQ(e.what(), "The window \"frmRequest\" is not part of this program.");
    }
    EXPECT_TRUE(given.isEmpty());
    WindowOpener::install(Window::RequestEntry, kept);
}
