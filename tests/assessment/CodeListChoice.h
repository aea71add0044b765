#pragma once
// The code list of the next look-up of either assessment entry, scripted as a user answers it.
#include "components/code_search/frmCodeSearchList.h"
#include "platform/ui/MessageBox.h"

#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTest>

// The next code list shown: the names it lists (its second column) go to `names`, and its row `row`
// is chosen by a click on its select button.
inline void queueCodeListChoice(int row, QStringList& names)
{
    UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [row, &names](QDialog* d) {
        auto* list = static_cast<frmCodeSearchList*>(d);
        for (int r = 0; r < list->grdList->rowCount(); ++r) names << list->grdList->item(r, 1)->text();
        list->grdList->setCurrentCell(row, 0);
        QTest::mouseClick(list->cmdSelect, Qt::LeftButton);
    });
}
