/*
 * Keeps a drawing in a fixed 699 x 610 bitmap and reports mouse and key input as signals, leaving
 * the listener to choose what to draw. Lines, ellipses and text go into the bitmap and ask for a
 * repaint; previews are plain fields read while painting, so whoever sets them must also call
 * update(). The pen-width panel works alike: it paints from its public fields and reports presses
 * without changing the choice. A separate function draws the blank heart picture.
 */
#include "procedure_report/HeartDiagramWidgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

DrawingSurface::DrawingSurface(QWidget* parent)
    : QWidget(parent), m_image(699, 610, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("Picture1"));
    m_image.fill(Qt::white);
    setFixedSize(m_image.size());
    setFocusPolicy(Qt::StrongFocus);
    // Moves are reported with no button held too, so a listener must look at the buttons before it
    // draws.
    setMouseTracking(true);
}

void DrawingSurface::setImage(const QImage& picture)
{
    QImage img = picture.convertToFormat(QImage::Format_RGB32);
    // Proportions are not kept: a 679 x 591 picture grows by about 3% each way to fill 699 x 610.
    if (img.size() != m_image.size()) img = img.scaled(m_image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_image = img;
    update();
}

void DrawingSurface::drawLine(const QPoint& from, const QPoint& to)
{
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing);
    // Round caps leave no notch where a stroke made of many short segments changes direction.
    p.setPen(QPen(drawColor, drawWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    update();
}

void DrawingSurface::drawEllipse(const QRect& bounds)
{
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(drawColor, drawWidth));
    p.drawEllipse(bounds);
    update();
}

void DrawingSurface::drawText(const QPoint& at, const QString& text, const QFont& font)
{
    QPainter p(&m_image);
    p.setPen(drawColor);
    p.setFont(font);
    const QFontMetrics fm(font);
    // Qt draws text from its baseline, so the ascent is added to make `at` the top left: with y
    // 100 and ascent 12 the baseline is 112.
    p.drawText(at + QPoint(0, fm.ascent()), text);
    update();
}

void DrawingSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Drawn unscaled from the corner, so a mouse position is also a bitmap position.
    p.drawImage(0, 0, m_image);
    if (previewLineVisible) {
        p.setPen(QPen(previewColor, previewWidth));
        p.drawLine(previewLine);
    }
    if (previewShapeVisible) {
        p.setPen(QPen(previewColor, previewWidth));
        if (previewShapeOval) p.drawEllipse(previewShape);
        else p.drawRect(previewShape);
    }
}

void DrawingSurface::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    Q_EMIT mouseDown(e->buttons(), e->position().toPoint());
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* e) { Q_EMIT mouseMove(e->buttons(), e->position().toPoint()); }

// The released button is sent apart because buttons() holds only those still down.
void DrawingSurface::mouseReleaseEvent(QMouseEvent* e) { Q_EMIT mouseUp(e->button(), e->buttons(), e->position().toPoint()); }

void DrawingSurface::keyPressEvent(QKeyEvent* e)
{
    // Only what types a character is the surface's: Escape and other control keys go on to the window.
    int key = 0;
    // Backspace and Enter come first, as their text is not printable and would fail the last test;
    // "A" gives 65.
    if (e->key() == Qt::Key_Backspace) key = 8;
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) key = 13;
    else if (!e->text().isEmpty() && e->text().at(0).isPrint()) key = e->text().at(0).unicode();
    if (key) Q_EMIT keyTyped(key, e->text());
    else QWidget::keyPressEvent(e);
}

PenWidthPanel::PenWidthPanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FraOptDot"));
    // Sizes are in twips, 15 to a pixel: 77 x 51 pixels.
    setFixedSize(1155 / 15, 765 / 15);
    for (QColor& c : dotColor) c = Qt::black;
}

void PenWidthPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    for (int i = 0; i < 8; ++i) {
        // Diameters run from 2 to 9 pixels in two rows of four. Dot 5 is 105 / 15 = 7 wide,
        // centred at 510 / 15 = 34 and 600 / 15 = 40.
        const int size = (30 + 15 * i) / 15;
        const int cx = (i < 4 ? 240 + 270 * i : 240 + 270 * (i - 4)) / 15;
        const int cy = (i < 4 ? 300 : 600) / 15;
        p.setPen(dotColor[i]);
        p.setBrush(dotColor[i]);
        p.drawEllipse(QPointF(cx, cy), size / 2.0 + 0.5, size / 2.0 + 0.5);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::yellow);
    p.drawRect(lblDotLeft / 15, lblDotTop / 15, 255 / 15, 255 / 15);
}

void PenWidthPanel::mousePressEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    // Scaled back to the twips of the dots' layout: pixel (34, 20) is sent as (510, 300).
    Q_EMIT pressed(e->button(), at.x() * 15, at.y() * 15);
}

QImage BlankHeartDrawing()
{
    QImage img(679, 591, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2.5));
    // the heart's outline
    QPainterPath heart;
    heart.moveTo(300, 110);
    heart.cubicTo(180, 90, 110, 200, 130, 320);
    heart.cubicTo(150, 430, 260, 510, 360, 550);
    heart.cubicTo(470, 500, 560, 400, 565, 300);
    heart.cubicTo(570, 190, 500, 120, 420, 120);
    heart.cubicTo(380, 120, 340, 115, 300, 110);
    p.drawPath(heart);
    // the great vessels
    p.drawLine(300, 110, 290, 30);
    p.drawLine(360, 115, 370, 30);
    // Angles count sixteenths of a degree, so this is the upper half of the ellipse, joining the
    // vessels' tops.
    p.drawArc(QRect(280, 10, 140, 90), 0, 180 * 16);
    p.drawLine(420, 120, 470, 50);
    // the arteries
    p.setPen(QPen(Qt::black, 2));
    QPainterPath rca; // right coronary artery
    rca.moveTo(300, 150);
    rca.cubicTo(220, 190, 180, 290, 210, 390);
    rca.cubicTo(240, 460, 300, 500, 340, 520);
    p.drawPath(rca);
    QPainterPath lm; // left main, anterior descending, circumflex
    lm.moveTo(370, 150);
    lm.lineTo(400, 190);
    p.drawPath(lm);
    QPainterPath lad;
    // Starts where the previous path ends, as the next one does; move the three points together.
    lad.moveTo(400, 190);
    lad.cubicTo(390, 280, 370, 400, 355, 530);
    p.drawPath(lad);
    QPainterPath lcx;
    lcx.moveTo(400, 190);
    lcx.cubicTo(470, 210, 530, 260, 540, 350);
    p.drawPath(lcx);
    QPainterPath diag;
    diag.moveTo(393, 260);
    diag.cubicTo(430, 300, 460, 340, 470, 390);
    p.drawPath(diag);
    QPainterPath om;
    om.moveTo(500, 230);
    om.cubicTo(500, 300, 490, 350, 470, 420);
    p.drawPath(om);
    QPainterPath pda;
    pda.moveTo(215, 400);
    pda.cubicTo(260, 430, 300, 470, 330, 515);
    p.drawPath(pda);
    QFont f(QStringLiteral("Sans Serif"));
    // Pixels, not points, keep the labels in proportion to the fixed coordinates at any screen
    // resolution.
    f.setPixelSize(14);
    p.setFont(f);
    p.drawText(150, 240, QStringLiteral("RCA"));
    p.drawText(405, 170, QStringLiteral("LM"));
    p.drawText(340, 330, QStringLiteral("LAD"));
    p.drawText(540, 300, QStringLiteral("LCX"));
    p.drawText(230, 470, QStringLiteral("PDA"));
    return img;
}
