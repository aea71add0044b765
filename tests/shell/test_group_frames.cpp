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
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>
#include <qdrawutil.h>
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


// The frames the program's style puts together from a small sample (a tab widget's, a scroll
// area's, a line edit's) look as the base style draws them at any size, over nothing and over a
// window's background: pixel for pixel, but within one step of a colour channel where a line edit
// holding the keys lays two translucent lines over each other (blended together in the sample,
// then onto the window, where the base blends each onto the window in turn).
TEST_F(GroupFrames, FramesLookAsTheBaseStyleDrawsThem)
{
    std::unique_ptr<QStyle> base(QStyleFactory::create(ProgramStyle::baseName()));
    ASSERT_TRUE(base);
    QTabWidget tabs; // the palettes and the widgets the styles are given
    QTableWidget table;
    QLineEdit edit;
    const auto tabFrame = [&](QTabBar::Shape shape) {
        return [&tabs, shape](const QRect& rect, const QStyle* style, QPainter* painter) {
            QStyleOptionTabWidgetFrame option;
            option.initFrom(&tabs);
            option.rect = rect;
            option.shape = shape;
            style->drawPrimitive(QStyle::PE_FrameTabWidget, &option, painter, &tabs);
        };
    };
    const auto scrollAreaFrame = [&](const QRect& rect, const QStyle* style, QPainter* painter) {
        QStyleOptionFrame option;
        option.initFrom(&table);
        option.rect = rect;
        option.lineWidth = 1;
        option.frameShape = QFrame::StyledPanel;
        style->drawPrimitive(QStyle::PE_Frame, &option, painter, &table);
    };
    const auto lineEditFrame = [&](QStyle::State state) {
        return [&edit, state](const QRect& rect, const QStyle* style, QPainter* painter) {
            QStyleOptionFrame option;
            option.initFrom(&edit);
            option.rect = rect;
            option.lineWidth = 1;
            option.state = state;
            style->drawPrimitive(QStyle::PE_FrameLineEdit, &option, painter, &edit);
        };
    };
    using Draw = std::function<void(const QRect&, const QStyle*, QPainter*)>;
    const QStyle::State enabled = QStyle::State_Enabled;
    const struct {
        const char* what;
        QSize size;
        Draw draw;
        int tolerance; // of a colour channel
        qreal density = 1; // device pixels a unit
    } cases[] = {
        {"tab frame north", {900, 600}, tabFrame(QTabBar::RoundedNorth), 0},
        {"tab frame south", {900, 600}, tabFrame(QTabBar::RoundedSouth), 0},
        {"tab frame, smallest sampled", {17, 17}, tabFrame(QTabBar::RoundedNorth), 0},
        {"tab frame, narrow", {16, 40}, tabFrame(QTabBar::RoundedNorth), 0},
        {"tab frame west, too low", {40, 9}, tabFrame(QTabBar::RoundedWest), 0},
        {"tab frame east", {301, 77}, tabFrame(QTabBar::RoundedEast), 0},
        {"scroll area", {534, 655}, scrollAreaFrame, 0},
        {"scroll area, small", {17, 300}, scrollAreaFrame, 0},
        {"line edit", {120, 22}, lineEditFrame(enabled), 0},
        {"line edit with the keys", {300, 22}, lineEditFrame(enabled | QStyle::State_HasFocus), 1},
        {"line edit disabled", {120, 22}, lineEditFrame(QStyle::State_None), 0},
        {"line edit, tall", {60, 400}, lineEditFrame(enabled), 0},
        {"line edit, too low", {200, 12}, lineEditFrame(enabled), 0},
        {"line edit on a screen of twice the density", {120, 22}, lineEditFrame(enabled), 0, 2},
        {"scroll area on a screen of twice the density", {300, 200}, scrollAreaFrame, 0, 2},
    };
    for (const auto& c : cases) {
        for (const bool onWindow : {false, true}) {
            const auto drawn = [&](const QStyle* style) {
                QImage image((c.size + QSize(8, 10)) * c.density, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(c.density);
                image.fill(onWindow ? edit.palette().color(QPalette::Window) : QColor(Qt::transparent));
                QPainter painter(&image);
                c.draw(QRect(QPoint(3, 5), c.size), style, &painter);
                return image;
            };
            const QImage ours = drawn(QApplication::style()), theirs = drawn(base.get());
            int worst = 0;
            for (int y = 0; y < ours.height(); ++y)
                for (int x = 0; x < ours.width(); ++x) {
                    const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                }
            EXPECT_LE(worst, c.tolerance) << c.what << (onWindow ? " on the window" : " on nothing");
        }
    }
}

// The group box's etched line is qDrawShadeRect's sunken line of one pixel, pixel for pixel, at any
// size (its lines filled as rectangles).
TEST_F(GroupFrames, TheEtchedLineIsTheSunkenShadeRectangle)
{
    QGroupBox box(QStringLiteral("Charges"));
    const QSize sizes[] = {{400, 300}, {5, 5}, {4, 4}, {5, 40}, {300, 4}, {3, 3}, {2, 50}};
    for (const QSize& size : sizes) {
        const auto drawn = [&](bool ours) {
            QImage image(size + QSize(6, 6), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            const QRect frame(QPoint(2, 3), size);
            if (ours) {
                QStyleOptionGroupBox option;
                option.initFrom(&box);
                option.subControls = QStyle::SC_GroupBoxFrame;
                option.lineWidth = 1;
                // the frame is put two pixels outside the contents the style gives this rectangle
                option.rect = frame;
                const QRect contents = QApplication::style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, &box);
                option.rect = frame.adjusted(frame.left() - (contents.left() - 2), frame.top() - (contents.top() - 2),
                                             frame.right() - (contents.right() + 2), frame.bottom() - (contents.bottom() + 2));
                QApplication::style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, &box);
            } else {
                qDrawShadeRect(&painter, frame, box.palette(), true, 1, 0);
            }
            return image;
        };
        EXPECT_EQ(drawn(true), drawn(false)) << size.width() << "x" << size.height();
    }
}

} // namespace
