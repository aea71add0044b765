/*
 * Stretches direct children over the whole widget at each resize, and reports a set height through
 * both size hints.
 */
#include "platform/ui/PanelPlace.h"

#include <QResizeEvent>

PanelPlace::PanelPlace(QWidget* parent) : QWidget(parent) {}

void PanelPlace::setHeight(int height)
{
    if (height == m_height) return;
    m_height = height;
    updateGeometry();
}

QSize PanelPlace::sizeHint() const { return m_height < 0 ? QWidget::sizeHint() : QSize(0, m_height); }

QSize PanelPlace::minimumSizeHint() const { return m_height < 0 ? QWidget::minimumSizeHint() : QSize(0, m_height); }

void PanelPlace::resizeEvent(QResizeEvent* event)
{
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setGeometry(rect());
    // A height-only resize does not call back, so a callback may use setHeight without setting
    // itself off again.
    if (event->oldSize().width() != width() && widthChanged) widthChanged();
}
