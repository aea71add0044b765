// Opening a window of another folder: the opener installed for it gets the patient and the
// window's request and gives back its answer; a window with none is an error the caller sees.
#include "shared/WindowOpener.h"
#include "shared/patient/PatientContext.h"

#include <gtest/gtest.h>

using WindowOpener::RequestEntryAnswer;
using WindowOpener::RequestEntryRequest;
using WindowOpener::Window;

TEST(WindowOpener, TheInstalledOpenerGetsThePatientAndRequestAndAMissingOneThrows)
{
    QString hospNum, idNum;
    RequestEntryRequest given;
    // install hands back the opener that stood before, which is kept here so that the last line
    // can put it back. The new lambda writes into this test's local variables by reference, so it
    // must not stay installed once the test has returned.
    const WindowOpener::Open<RequestEntryRequest> kept =
        WindowOpener::install<RequestEntryRequest>([&](const PatientContext& p, const RequestEntryRequest& request) {
            hospNum = p.HospNum;
            idNum = p.IDNum;
            given = request;
            RequestEntryAnswer answer;
            answer.accepted = true;
            answer.orders << OrderLine{.dept = request.section, .code = QStringLiteral("CBC")};
            return answer;
        });
    PatientContext patient;
    patient.HospNum = QStringLiteral("900001");
    patient.IDNum = QStringLiteral("2026900001");
    const RequestEntryAnswer answer = WindowOpener::open(
        patient, RequestEntryRequest{.caption = QStringLiteral("Laboratory Request Entry"), .section = QStringLiteral("LB")});
    EXPECT_EQ(hospNum, QStringLiteral("900001"));
    EXPECT_EQ(idNum, QStringLiteral("2026900001"));
    EXPECT_EQ(given.caption, QStringLiteral("Laboratory Request Entry"));
    EXPECT_EQ(given.section, QStringLiteral("LB"));
    ASSERT_TRUE(answer.accepted);
    ASSERT_EQ(answer.orders.size(), 1);
    EXPECT_EQ(answer.orders[0].dept, QStringLiteral("LB"));
    EXPECT_EQ(answer.orders[0].code, QStringLiteral("CBC"));

    // An empty opener takes the installed one away. The request seen so far is cleared with it, so
    // that a caption found in it further down could come only from a call made after this point.
    WindowOpener::install<RequestEntryRequest>({});
    given = {};
    try {
        WindowOpener::open(patient, RequestEntryRequest{.caption = QStringLiteral("X")});
        // Reached only when open returns without throwing.
        ADD_FAILURE() << "a window without an opener was opened in silence";
    } catch (const WindowOpener::NotInstalled& e) {
        EXPECT_EQ(e.window(), Window::RequestEntry);
        EXPECT_STREQ(e.what(), "The window \"frmRequest\" is not part of this program.");
    }
    // The caption "X" would stand here if the lambda had still been called after its removal; the
    // throw must come before an opener runs.
    EXPECT_TRUE(given.caption.isEmpty());
    WindowOpener::install<RequestEntryRequest>(kept);
}
