// Every group box of the program is framed by an etched line, its title drawn as the style draws
// it: the program's style (ProgramStyle), set at start-up for the whole application, where
// Fusion stretched a picture over the whole box.
#include "shell/ShellTest.h"

#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmCashAssessment.h"
#include "charging/frmCharge.h"
#include "procedure_report/frmAngiogram.h"
#include "procedure_report/frmHeartDiagram.h"
#include "shared/oxygen/frmPSIReading.h"
#include "platform/ui/ProgramStyle.h"
#include "workspace/frmFinal.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <functional>
#include <memory>

namespace {

class GroupFrames : public ShellTest {};

// The box alone (no child, no background) on a transparent image.
QImage boxAlone(QGroupBox* box)
{
    QImage image(box->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    box->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

QRect styleRect(const QGroupBox* box, QStyle::SubControl control)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | (box->title().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
    if (box->isFlat()) option.features |= QStyleOptionFrame::Flat;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, control, box);
}

TEST_F(GroupFrames, EveryGroupBoxIsFramedByAnEtchedLineAndKeepsItsTitle)
{
    const struct {
        const char* name;
        std::function<QWidget*()> make;
    } windows[] = {
        {"main window", [this] { return static_cast<QWidget*>(w); }},
        {"frmFinal", [] { return static_cast<QWidget*>(frmFinal::instance()); }},
        {"frmCharge", [] { return static_cast<QWidget*>(frmCharge::instance()); }},
        {"frmAssessmentClinical", [] { return static_cast<QWidget*>(frmAssessmentClinical::instance()); }},
        {"frmCashAssessment", [] { return static_cast<QWidget*>(frmCashAssessment::instance()); }},
        {"frmAngiogram", [] { return static_cast<QWidget*>(frmAngiogram::instance()); }},
        {"frmHeartDiagram", [] { return static_cast<QWidget*>(frmHeartDiagram::instance()); }},
        {"frmPSIReading", [] { return static_cast<QWidget*>(frmPSIReading::instance()); }},
    };
    int framed = 0, titled = 0;
    for (const auto& window : windows) {
        QWidget* top = window.make();
        top->resize(1400, 800);
        top->show();
        settle();
        for (QGroupBox* box : top->findChildren<QGroupBox*>()) {
            if (!box->isVisible() || box->isFlat() || box->width() < 12 || box->height() < 12) continue;
            const std::string name = std::string(window.name) + " " + box->objectName().toStdString();
            EXPECT_EQ(box->style(), QApplication::style()) << name << ": a style of its own";
            const QImage image = boxAlone(box);
            const QRect frame = styleRect(box, QStyle::SC_GroupBoxContents).adjusted(-2, -2, 2, 2);
            const QRgb dark = box->palette().color(QPalette::Dark).rgb(), light = box->palette().color(QPalette::Light).rgb();
            const int middle = frame.center().y();
            // sunken, one pixel: dark outside, light inside on the left; dark, then light at the edge on the right
            EXPECT_EQ(image.pixel(frame.left(), middle), dark) << name;
            EXPECT_EQ(image.pixel(frame.left() + 1, middle), light) << name;
            EXPECT_EQ(image.pixel(frame.right() - 1, middle), dark) << name;
            EXPECT_EQ(image.pixel(frame.right(), middle), light) << name;
            // nothing drawn inside the frame
            EXPECT_EQ(image.pixelColor(frame.center()).alpha(), 0) << name;
            ++framed;
            if (box->title().isEmpty()) continue;
            const QRect label = styleRect(box, QStyle::SC_GroupBoxLabel).intersected(image.rect());
            int inked = 0;
            for (int y = label.top(); y <= label.bottom(); ++y)
                for (int x = label.left(); x <= label.right(); ++x) inked += image.pixelColor(x, y).alpha() > 0;
            EXPECT_GT(inked, 0) << name << ": its title";
            ++titled;
        }
        if (top != w) delete top;
    }
    EXPECT_GE(framed, 5);
    EXPECT_GE(titled, 3);
}


// A tab widget's frame is drawn as the base style draws it, pixel for pixel, at any size and for
// either side of its tabs: the program's style draws its straight lines as filled rectangles (the
// raster engine handed each pixel row of the base's lines to its pool of threads).
TEST_F(GroupFrames, ATabWidgetsFrameLooksAsTheBaseStyleDrawsIt)
{
    std::unique_ptr<QStyle> base(QStyleFactory::create(ProgramStyle::baseName()));
    ASSERT_TRUE(base);
    const struct {
        QSize size;
        QTabBar::Shape shape;
    } cases[] = {
        {{900, 600}, QTabBar::RoundedNorth}, {{900, 600}, QTabBar::RoundedSouth}, {{17, 17}, QTabBar::RoundedNorth},
        {{16, 40}, QTabBar::RoundedNorth},   {{40, 9}, QTabBar::RoundedWest},     {{301, 77}, QTabBar::RoundedEast},
    };
    QTabWidget tabs; // the palette and the widget the styles are given
    for (const auto& c : cases) {
        QStyleOptionTabWidgetFrame option;
        option.initFrom(&tabs);
        option.rect = QRect(QPoint(3, 5), c.size);
        option.shape = c.shape;
        const auto drawn = [&](const QStyle* style) {
            QImage image(c.size + QSize(8, 10), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            style->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, &tabs);
            return image;
        };
        EXPECT_EQ(drawn(QApplication::style()), drawn(base.get()))
            << c.size.width() << "x" << c.size.height() << " shape " << int(c.shape);
    }
}

} // namespace
