#include "shared/UnsavedWork.h"

#include "platform/ui/MessageBox.h"

QString UnsavedWorkPatient(const QString& name, const QString& idNum)
{
    const QString n = name.trimmed(), id = idNum.trimmed();
    if (n.isEmpty()) return id;
    return id.isEmpty() ? n : QStringLiteral("%1 (%2)").arg(n, id);
}

bool AskToDropUnsavedWork(const QString& heldFor, const QString& handedOver)
{
    const QString held = heldFor.trimmed().isEmpty() ? QStringLiteral("the patient shown") : heldFor.trimmed();
    const QString next = handedOver.trimmed().isEmpty() ? QStringLiteral("another patient") : handedOver.trimmed();
    return MsgBox(QStringLiteral("What was entered for %1 was not yet saved.\n"
                                 "Do you want to discard it and open %2?").arg(held, next),
                  vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("IMPORTANT MESSAGE")) == vbYes;
}
