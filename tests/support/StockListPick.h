#pragma once
// The stock item pick list as start-up leaves it when the hospital does not list by generic name:
// the supplies list created but given no connection of its own; and the scripting of one showing.
#include "components/Component.h"
#include "components/Drugs.h"
#include "components/code_search/frmCodeSearchList.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"

#include <QTableWidget>
#include <memory>

// Session.DrugListCSR for the life of the object.
struct UnconnectedSupplyList {
    UnconnectedSupplyList() : list(ComponentFactory::createAs<clsListDrugs>(QStringLiteral("prjListDrugs.clsListDrugs")))
    {
        Session.DrugListCSR = list.get();
    }
    ~UnconnectedSupplyList() { Session.DrugListCSR = nullptr; }
    std::unique_ptr<clsListDrugs> list;
};

// The next pick list shown: its codes go to `listed`, its title to `title` when given, and the row
// of `code` is chosen.
inline void queueStockListPick(const QString& code, QStringList& listed, QString* title = nullptr)
{
    UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [code, &listed, title](QDialog* d) {
        auto* l = static_cast<frmCodeSearchList*>(d);
        if (title) *title = l->windowTitle();
        for (int r = 0; r < l->grdList->rowCount(); ++r) listed << l->grdList->item(r, 0)->text();
        l->grdList->setCurrentCell(l->FindRow(code), 0);
        l->cmdSelect_Click();
    });
}
