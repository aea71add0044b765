#include "shared/orders/SamplePanel.h"

#include "platform/ui/FlexGrid.h"
#include "shared/orders/ExamOrderChecks.h"

#include <QLabel>
#include <QVBoxLayout>

SpecimenPanel::SpecimenPanel(QWidget* dialog, QLabel* shown) : QFrame(dialog), m_shown(shown)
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
    LayOutSpecimenList(*mshflexSpecimen);
    if (!m_several) {
        hide();
        return;
    }
    FillSpecimenList(c, examID, *mshflexSpecimen);
    show();
    raise();
}

void SpecimenPanel::chooseClicked()
{
    const int row = mshflexSpecimen->currentRow();
    if (row < 1) return;
    m_code = mshflexSpecimen->TextMatrix(row, 1);
    m_shown->setText(mshflexSpecimen->TextMatrix(row, 2));
    hide();
}

bool SpecimenPanel::chosen() const { return !m_code.isEmpty() && !m_shown->text().isEmpty(); }
