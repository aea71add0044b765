#pragma once
#include <QString>

// Hands a patient to the procedures workspace: every hand-off marks all eleven lazily loaded pages
// stale (no page may show the previous patient's results), writes the hospital number and then the
// admission number into the workspace, selects a tab and shows it.
namespace WorkspaceHandOff {
// The double-click road: tab 0, the workspace shown before and after the tab is chosen. The name
// is the list's; the workspace names the patient with it when it asks before a change of patient.
void OpenFromList(const QString& hospNum, const QString& idNum, const QString& name = {});
// The road of the action labels: the given tab, then the workspace shown.
void OpenOnTab(const QString& hospNum, const QString& idNum, int tab, const QString& name = {});
}
