/*
 * Builds a right-aligned row of two buttons; the dialog owns them, so the returned pointers last
 * only as long as it does.
 */
#include "shared/reports/ReprintButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

ReprintButtons AddReprintButtons(QDialog& dialog, QBoxLayout& root)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const ReprintButtons b{.print = new QPushButton(QStringLiteral("&Reprint"), &dialog), .close = new QPushButton(QStringLiteral("&Close"), &dialog)};
    for (QPushButton* button : {b.print, b.close}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could press
        // one.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    root.addLayout(row);
    QObject::connect(b.close, &QPushButton::clicked, &dialog, &QDialog::reject);
    return b;
}
