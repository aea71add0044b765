#pragma once
#include <QWidget>

#include <functional>

// A place in a layout for a widget that comes and goes or changes its text often: the widget
// fills the place, and showing, hiding or changing it lays nothing of the window out again. The
// place is as tall as it is told (or as the layout makes it); the layout gives it its width.
class PanelPlace : public QWidget {
public:
    explicit PanelPlace(QWidget* parent);

    // The height asked of the layout; laid out again only when it changes.
    void setHeight(int height);
    // Run after the layout gave the place another width (what it holds may need another height).
    std::function<void()> widthChanged;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_height = -1;
};
