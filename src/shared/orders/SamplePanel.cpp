/*
 * Holds the specimen chosen for an exam and offers a floating list when there are several. start
 * must run before showList for each exam, because it sets the flag that decides whether the list
 * opens. A choice by click or by key ends in chooseClicked, which takes code and name from the
 * current row. The code is kept here but the name only in the dialog's label, and chosen needs
 * both.
 */
#include "shared/orders/SamplePanel.h"

#include "platform/ui/FlexGrid.h"
#include "shared/orders/ExamOrderChecks.h"

#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

SpecimenPanel::SpecimenPanel(QWidget* dialog, QLabel* shown, QWidget* accept) : QFrame(dialog), m_shown(shown), m_accept(accept)
{
    setObjectName(QStringLiteral("Picture1"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    lblHeading = new QLabel(QStringLiteral("Click on the list to Select a Specimen"), this);
    mshflexSpecimen = new FlexGrid(this);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    layout->addWidget(lblHeading);
    layout->addWidget(mshflexSpecimen);
    LayOutSpecimenList(*mshflexSpecimen);
    mshflexSpecimen->installEventFilter(this);
    QWidget::setTabOrder(m_accept, mshflexSpecimen);
    // Escape closes the list wherever the focus is in the dialog, and only while it is shown: the
    // dialog's own Escape is not taken.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { closeByKeys(); });
    // A child hidden explicitly is not shown by Qt along with its parent, so the panel stays
    // closed until showList opens it.
    hide();
}

void SpecimenPanel::clear()
{
    m_code.clear();
    m_several = false;
    LayOutSpecimenList(*mshflexSpecimen);
    hide();
}

void SpecimenPanel::start(Connection& c, const QString& examID)
{
    const ExamSpecimen specimen = GetSingleSpecimen(c, examID.trimmed());
    m_code = specimen.code;
    m_several = specimen.several;
    m_shown->setText(specimen.description);
}

void SpecimenPanel::showList(Connection& c, const QString& examID)
{
    // Laid out afresh before the test, so rows of an earlier exam do not linger when this one has
    // a single specimen.
    LayOutSpecimenList(*mshflexSpecimen);
    if (!m_several) {
        hide();
        return;
    }
    FillSpecimenList(c, examID, *mshflexSpecimen);
    show();
    raise();
    // Row 0 is the heading and column 1 is hidden, so this is the first visible specimen. Enter
    // pressed at once chooses it.
    mshflexSpecimen->setCurrentCell(1, 2);
    mshflexSpecimen->setFocus(Qt::OtherFocusReason);
}

void SpecimenPanel::chooseClicked()
{
    const int row = mshflexSpecimen->currentRow();
    if (row < 1) return;
    m_code = mshflexSpecimen->TextMatrix(row, 1);
    m_shown->setText(mshflexSpecimen->TextMatrix(row, 2));
    hide();
}

void SpecimenPanel::focusOnOpening(QWidget* otherwise)
{
    // shown by the loading before the dialog was, the list would lose the focus to `otherwise`
    if (!isHidden()) mshflexSpecimen->setFocus(Qt::OtherFocusReason);
    else otherwise->setFocus(Qt::OtherFocusReason);
}

bool SpecimenPanel::chosen() const { return !m_code.isEmpty() && !m_shown->text().isEmpty(); }

void SpecimenPanel::closeByKeys()
{
    // Done before hiding, while hasFocus can still tell; focus elsewhere in the dialog is left
    // alone.
    if (mshflexSpecimen->hasFocus()) m_accept->setFocus(Qt::OtherFocusReason);
    hide();
}

bool SpecimenPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mshflexSpecimen || event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return QFrame::eventFilter(watched, event);
    // The key is consumed even with no specimen highlighted, so Enter cannot travel on to the
    // dialog and press a button.
    if (mshflexSpecimen->currentRow() < 1) return true;
    m_accept->setFocus(Qt::OtherFocusReason); // before the list hides and the focus would move on
    chooseClicked();
    return true;
}
