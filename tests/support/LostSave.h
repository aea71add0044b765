#pragma once
// A save made while its commit's answer is lost and the database keeps the commit: the save button
// clicked as the validating user, with the messages shown recorded from a fresh start.
#include "support/ScriptedValidation.h"
#include "support/ServerLink.h"

#include "platform/ui/MessageBox.h"

#include <QAbstractButton>

inline void SaveWhileTheAnswerIsLost(Connection& c, QAbstractButton* save)
{
    UiScript::reset();
    UiScript::setActive(true);
    LostCommitAnswer lost(c, LostCommitAnswer::Outcome::Kept);
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    lost.runWhileCommitting([save] { save->click(); });
}
