/*
 * Lists the transcription notes of one admission and lets the selected one be revoked. Form_Load
 * fills the grid and is also the refresh: it runs from the constructor and again after each
 * attempt to revoke. The Revoke button and a double-click both end in RevokeTranscriptionNote,
 * which reads status, code and assessment number from fixed grid columns, so the column order must
 * match that of the query.
 */
#include "medication_requests/frmTranscriptionStatus.h"

#include "medication_requests/MedicationRequestData.h"
#include "platform/db/Recordset.h"
#include "platform/text/Twips.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmTranscriptionStatus::frmTranscriptionStatus(const QString& idNum, QWidget* parent) : QDialog(parent), m_idNum(idNum)
{
    setObjectName(QStringLiteral("frmTranscriptionStatus"));
    setWindowTitle(QStringLiteral("Transcription Status"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    MSHFlexAssess = new FlexGrid(this);
    MSHFlexAssess->setObjectName(QStringLiteral("MSHFlexAssess"));
    MSHFlexAssess->setSelectionBehavior(QAbstractItemView::SelectRows);
    root->addWidget(MSHFlexAssess, 1);
    lblMessage = new QLabel(QStringLiteral("Double Click the Request to Cancel / Revoke the request."), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblMessage, 1);
    const char* captions[] = {"&Revoke", "&Exit"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
        buttons->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    root->addLayout(buttons);
    connect(MSHFlexAssess, &QTableWidget::cellDoubleClicked, this, [this] { RevokeTranscriptionNote(); });
    resize(TwipsToPixels(11200), 400);
    Form_Load();
}

void frmTranscriptionStatus::Form_Load()
{
    FlexGrid* g = MSHFlexAssess;
    // The grid goes back to one blank row before the read, so a failed or empty read does not
    // leave old notes on view.
    g->setRows(2);
    g->setCols(8);
    for (int c = 0; c < 8; ++c) g->setTextMatrix(1, c, QString());
    g->setFormatString(QStringLiteral(" |<TRANSNUM|^PATIENT NAME |<CODE|<DESCRIPTION|<ASSESS #|<AMOUNT|<STATUS"));
    const int widths[] = {1, 1000, 3500, 600, 2650, 1000, 1, 2000};
    for (int c = 0; c < 8; ++c) g->setColWidth(c, widths[c]);
    // Stays empty if the read throws, and is then treated like an admission without notes: grid
    // and Revoke button are disabled.
    Recordset rs;
    try {
        rs = MedicationRequestData::TranscriptionStatus(SharedConnection(), m_idNum);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    const bool any = !rs.isEmpty();
    if (any) {
        g->setRows(1 + rs.recordCount());
        // Field 0 goes to column 1 and field 6 to column 7; column 0 is only a narrow margin. This
        // puts the code in column 3, the assessment number in 5 and the status in 7, where
        // revoking looks for them.
        for (int r = 0; r < rs.recordCount(); ++r)
            for (int c = 0; c < 7 && c < rs.fieldCount(); ++c) g->setTextMatrix(r + 1, c + 1, DbValue::text(rs.valueAt(r, c)).trimmed());
        g->setCurrentCell(1, 1);
    }
    g->setEnabled(any);
    cmdOption[0]->setEnabled(any);
}

void frmTranscriptionStatus::cmdOption_Click(int index)
{
    if (index == 0) return RevokeTranscriptionNote();
    reject();
}

// Judges the status shown in the list first, so a note that can't be revoked is refused before the
// question is asked. The data call decides again when it writes, since the list may be out of date
// by then.
void frmTranscriptionStatus::RevokeTranscriptionNote()
{
    FlexGrid* g = MSHFlexAssess;
    const int row = g->currentRow();
    // The button's enabled state also tells whether the list holds notes, which stops a
    // double-click on the blank row.
    if (!cmdOption[0]->isEnabled() || row < 1) return;
    const QString refusal = MedicationRequestData::TranscriptionRevokeRefusal(g->TextMatrix(row, 7));
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbExclamation, QStringLiteral("Message"));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure to revoke?"), vbQuestion | vbYesNo) != vbYes) return;
    try {
        // processed or revoked since the list was read: told in the same words, nothing written
        const QString now =
            MedicationRequestData::RevokeTranscriptionNote(SharedConnection(), m_idNum, g->TextMatrix(row, 3), g->TextMatrix(row, 5));
        if (!now.isEmpty()) MsgBox(now, vbExclamation, QStringLiteral("Message"));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    // Reached after success, refusal and error alike, so the list then shows the status as it now
    // stands.
    Form_Load();
}
