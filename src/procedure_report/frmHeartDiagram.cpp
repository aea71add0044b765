/*
 * Lets the user draw on a heart picture, stores the result for one request and prints it.
 * Form_Load shows the stored drawing or a blank one; after that the tool buttons set ToolName, and
 * the mouse and key handlers branch on it to decide what reaches the surface. Shapes are first
 * shown as previews and become part of the image on release, while text lives in a label until
 * CommitPendingText draws it. Saving runs in a fixed order: settle an earlier save, check for
 * changes by others, validate the user, commit text, write. IsDirty, IsReset, IsSaved and m_read
 * carry the state between these steps.
 */
#include "procedure_report/frmHeartDiagram.h"

#include "access/UserValidation.h"
#include "procedure_report/HeartDiagramData.h"
#include "procedure_report/HeartDiagramWidgets.h"

#include "platform/db/RecordRow.h"
#include "platform/ui/MessageBox.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"

#include <QAction>
#include <QBuffer>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Typed text is drawn with the label's own font, so this one setting governs both the text while
// it is typed and the text in the saved picture.
QFont textToolFont()
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setPointSizeF(10.25);
    return f;
}

// The pen-width panel's regions (twips): columns per row, lower bound included.
const int kColumnFrom[4] = {120, 390, 660, 930};
// Left edge of the highlight for each column, 70 twips left of where the column's click region
// starts: 390 - 70 = 320 for the second column. Change both tables together.
const int kColumnLeft[4] = {50, 320, 590, 860};
}

// Builds the widgets and connections but loads no data; that waits for the first showing, so the
// opener can set the patient and request values in between.
frmHeartDiagram::frmHeartDiagram()
{
    setObjectName(QStringLiteral("frmHeartDiagram"));
    auto* main = new QGridLayout(this);
    auto* header = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto* hg = new QGridLayout(header);
    const QList<QPair<QString, QLineEdit**>> boxes = {
        {QStringLiteral("Patient Name"), &txtPname}, {QStringLiteral("Birth Date"), &txtBdate}, {QStringLiteral("Age"), &txtAge},
        {QStringLiteral("Sex"), &txtSex}, {QStringLiteral("Civil Status"), &txtCivilStatus}, {QStringLiteral("Hospital No."), &txtHospNo},
        {QStringLiteral("Admission No."), &txtIDNo}, {QStringLiteral("Room No."), &txtRoom}};
    // Four fields to a row, each taking a label column and a box column. Field 5, Hospital No.,
    // gets row 5 / 4 = 1 and columns 2 and 3. The list holds addresses of the member pointers, so
    // the new box is stored straight into its member.
    for (int i = 0; i < boxes.size(); ++i) {
        *boxes[i].second = new QLineEdit(header);
        (*boxes[i].second)->setReadOnly(true);
        hg->addWidget(new QLabel(boxes[i].first), i / 4, (i % 4) * 2);
        hg->addWidget(*boxes[i].second, i / 4, (i % 4) * 2 + 1);
    }
    main->addWidget(header, 0, 0);

    auto* tools = new QGroupBox(QStringLiteral(" Drawing Tools"), this);
    tools->setObjectName(QStringLiteral("pctButtons"));
    auto* tl = new QHBoxLayout(tools);
    auto tool = [&](const QString& caption, const QString& tip) {
        auto* b = new QToolButton(tools);
        b->setText(caption);
        b->setToolTip(tip);
        tl->addWidget(b);
        return b;
    };
    btnPencil1 = tool(QStringLiteral("&D"), QStringLiteral("Pencil"));
    btnEraser1 = tool(QStringLiteral("&E"), QStringLiteral("Eraser"));
    btnText1 = tool(QStringLiteral("&T"), QStringLiteral("Text"));
    btnLine = tool(QStringLiteral("&L"), QStringLiteral("Line"));
    cmdOval = tool(QStringLiteral("&O"), QStringLiteral("Oval"));
    cmdRectangle = tool(QStringLiteral("&R"), QStringLiteral("Rectangle"));
    shColor = new QFrame(tools);
    shColor->setFixedSize(24, 24);
    shColor->setFrameShape(QFrame::Box);
    tl->addWidget(shColor);
    cmdColorPicker = tool(QStringLiteral("&C"), QStringLiteral("Color"));
    FraOptDot = new PenWidthPanel(tools);
    tl->addWidget(FraOptDot);
    main->addWidget(tools, 0, 1);

    Picture1 = new DrawingSurface(this);
    main->addWidget(Picture1, 1, 0);
    auto* commands = new QVBoxLayout;
    cmdSavePrintClose = new QPushButton(QStringLiteral("S&ave/Print"), this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdClear = new QPushButton(QStringLiteral("&Reset"), this);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    for (QPushButton* b : {cmdSavePrintClose, cmdSave, cmdClear, cmdExit}) {
        // Keeps Enter from pressing one of these buttons, since in a dialog a push button is
        // auto-default unless told otherwise.
        b->setAutoDefault(false);
        commands->addWidget(b);
    }
    commands->addStretch(1);
    main->addLayout(commands, 1, 1, Qt::AlignTop);

    for (int i = 0; i < 8; ++i) {
        cmdDot[i] = new QAction(QStringLiteral("&%1").arg(i + 1), this);
        // Alt+1 to Alt+8 choose pen widths 1 to 8. The sum relies on Qt numbering its digit keys
        // consecutively, so i = 7 gives Key_8.
        cmdDot[i]->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)));
        cmdDot[i]->setShortcutContext(Qt::WindowShortcut);
        addAction(cmdDot[i]);
        // The index is captured by value, as the loop variable is gone by the time the action
        // fires.
        connect(cmdDot[i], &QAction::triggered, this, [this, i] { cmdDot_Click(i); });
    }
    Timer1 = new QTimer(this);
    // Half a second between caret changes. The timer is started at the end of Form_Load.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frmHeartDiagram::Timer1_Timer);

    connect(btnPencil1, &QToolButton::clicked, this, &frmHeartDiagram::btnPencil1_Click);
    connect(btnEraser1, &QToolButton::clicked, this, &frmHeartDiagram::btnEraser1_Click);
    connect(btnText1, &QToolButton::clicked, this, &frmHeartDiagram::btnText1_Click);
    connect(btnLine, &QToolButton::clicked, this, &frmHeartDiagram::btnLine_Click);
    connect(cmdOval, &QToolButton::clicked, this, &frmHeartDiagram::cmdOval_Click);
    connect(cmdRectangle, &QToolButton::clicked, this, &frmHeartDiagram::cmdRectangle_Click);
    connect(cmdColorPicker, &QToolButton::clicked, this, &frmHeartDiagram::cmdColorPicker_Click);
    connect(FraOptDot, &PenWidthPanel::pressed, this, &frmHeartDiagram::FraOptDot_MouseDown);
    connect(Picture1, &DrawingSurface::mouseDown, this, &frmHeartDiagram::Picture1_MouseDown);
    connect(Picture1, &DrawingSurface::mouseMove, this, &frmHeartDiagram::Picture1_MouseMove);
    connect(Picture1, &DrawingSurface::mouseUp, this,
            [this](Qt::MouseButton b, Qt::MouseButtons, const QPoint& at) { Picture1_MouseUp(b, at); });
    connect(Picture1, &DrawingSurface::keyTyped, this, &frmHeartDiagram::Picture1_KeyPress);
    connect(cmdSave, &QPushButton::clicked, this, &frmHeartDiagram::cmdSave_Click);
    connect(cmdSavePrintClose, &QPushButton::clicked, this, &frmHeartDiagram::cmdSavePrintClose_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmHeartDiagram::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmHeartDiagram::cmdExit_Click);
}

frmHeartDiagram::~frmHeartDiagram() = default;

// Runs Form_Load once. A second run would replace the drawing on screen with the stored or blank
// one.
void frmHeartDiagram::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

// PenColor holds the number as decimal text. 33023 is 0x0080FF, which gives red 255, green 128 and
// blue 0. Text that is not a number turns into 0, which is black.
QColor frmHeartDiagram::penColor() const
{
    // Red in the low byte, as the colour number is kept.
    const quint32 n = PenColor.toUInt();
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

// Expects the patient, request and procedure values to be set before the window is first shown.
// Pen, colour and tool are set up before the picture is loaded, and the caret timer starts last.
void frmHeartDiagram::Form_Load()
{
    txtBdate->setText(Bdate);
    txtAge->setText(Age);
    txtSex->setText(Sex);
    txtCivilStatus->setText(Civil);
    txtHospNo->setText(HospNum);
    txtIDNo->setText(IDNum);
    txtRoom->setText(Room);
    setWindowTitle(QStringLiteral("HEART DIAGRAM - ") + Procedure);
    LoadPatientName();
    txtPname->setText(LastName + QStringLiteral(", ") + FirstName + QStringLiteral(" ") + MiddleName);
    // every value shows whole, from its start
    for (QLineEdit* b : {txtPname, txtBdate, txtAge, txtSex, txtCivilStatus, txtHospNo, txtIDNo, txtRoom}) {
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
        b->setCursorPosition(0);
    }
    PenWidth = 2;
    IsReset = false;
    Picture1->previewWidth = 2;
    PenColor = QStringLiteral("255");
    Picture1->drawColor = penColor();
    shColor->setStyleSheet(QStringLiteral("background-color: %1;").arg(penColor().name()));
    // x = 390 is the first position of the second column and y = 180 the first of the upper row,
    // so the index is 0 * 4 + 1 = 1 and the width 2.
    FraOptDot_MouseDown(Qt::LeftButton, 390, 180); // the dot of width 2
    ToolName = QStringLiteral("Pencil");
    btnPencil1_Click();
    // What is stored for the request, else the blank drawing; drawing is never replaced after.
    if (!LoadOnePictureFromDBOnly()) PaintBlankDiagram();
    Timer1->start();
}

// The names are emptied first, so a failed lookup leaves them blank instead of showing an earlier
// patient's. They also go to the printed report. Other errors than a doubled row are logged
// without a message.
void frmHeartDiagram::LoadPatientName()
{
    LastName.clear();
    FirstName.clear();
    MiddleName.clear();
    try {
        const HeartDiagramData::PatientName n = HeartDiagramData::LoadPatientName(SharedConnection(), HospNum);
        LastName = n.last;
        FirstName = n.first;
        MiddleName = n.middle;
    } catch (const RowsOfOneKey& e) {
        // another program's second row of the patient: said, the name left blank rather than either row's
        ShowErrorNotice(e);
    } catch (const std::exception& e) {
        LogPassedOverError(QStringLiteral("frmHeartDiagram.LoadPatientName"), e);
    }
}

// Replaces the surface with the blank heart at the surface's own size, centred on white. Callers
// set IsDirty and IsReset themselves.
void frmHeartDiagram::PaintBlankDiagram()
{
    const QImage source = BlankHeartDrawing();
    QImage target(Picture1->image().size(), QImage::Format_RGB32);
    target.fill(Qt::white);
    // Largest size that fits without distortion. A 400 x 200 source on a 300 x 300 surface becomes
    // 300 x 150, and the line below then places it 75 pixels from the top.
    const QSize fit = source.size().scaled(target.size(), Qt::KeepAspectRatio);
    QPainter p(&target);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint((target.width() - fit.width()) / 2, (target.height() - fit.height()) / 2), fit), source);
    p.end();
    Picture1->setImage(target);
}

// True means a stored picture is now on the surface. False covers both nothing stored and a
// failure, which has already been shown to the user; the surface is left as it was in either case.
bool frmHeartDiagram::LoadOnePictureFromDBOnly()
{
    try {
        // What is stored first: a save between the two reads makes this window ask before it saves.
        m_read = HeartDiagramData::ReadStoredDiagram(SharedConnection(), IDNum, RequestNo);
        const QByteArray bytes = HeartDiagramData::LoadDiagram(SharedConnection(), IDNum, RequestNo);
        if (bytes.isEmpty()) return false;
        QImage img;
        // Stored bytes that do not decode are reported through the handler below, before the
        // surface is touched.
        if (!img.loadFromData(bytes)) throw std::runtime_error("The stored heart diagram is not a picture.");
        Picture1->setImage(img);
        return true;
    } catch (const std::exception& e) {
        MsgBox(ErrorDescription(e), vbOKOnly | vbInformation, QStringLiteral("Warning"));
        return false;
    }
}

// ---- tools -----------------------------------------------------------------------------------

void frmHeartDiagram::activateTool(const QString& tool, const QColor& colour, Qt::CursorShape cursor)
{
    // Changes colour, cursor and tool name together, so that what is drawn matches the tool in
    // use. The pen width is left alone; the drawing handlers set it when they need it.
    Picture1->drawColor = colour;
    Picture1->setCursor(cursor);
    ToolName = tool;
}

void frmHeartDiagram::btnPencil1_Click() { activateTool(QStringLiteral("Pencil"), penColor(), Qt::CrossCursor); }

// The eraser draws in white, the surface's own colour.
void frmHeartDiagram::btnEraser1_Click() { activateTool(QStringLiteral("Eraser"), Qt::white, Qt::PointingHandCursor); }

void frmHeartDiagram::btnText1_Click()
{
    // Text is drawn at width 1. PenWidth keeps the user's choice, and the other tools copy it back
    // to the surface when they draw.
    Picture1->drawWidth = 1;
    activateTool(QStringLiteral("Text"), penColor(), Qt::IBeamCursor);
}

void frmHeartDiagram::btnLine_Click() { activateTool(QStringLiteral("Line"), penColor(), Qt::ArrowCursor); }

void frmHeartDiagram::cmdOval_Click() { activateTool(QStringLiteral("Oval"), penColor(), Qt::ArrowCursor); }

void frmHeartDiagram::cmdRectangle_Click() { activateTool(QStringLiteral("Rectangle"), penColor(), Qt::ArrowCursor); }

// Stores the chosen colour, then selects the current tool again where that tool needs its own
// cursor, colour or width restored.
void frmHeartDiagram::cmdColorPicker_Click()
{
    QColorDialog dlg(penColor(), this);
    if (runModal(&dlg) != QDialog::Accepted) return; // cancelled: the colour stays
    const QColor c = dlg.currentColor();
    // Packs the colour the way penColor unpacks it: red 255, green 128, blue 0 gives 255 + 128 *
    // 256 = 33023.
    PenColor = QString::number(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
    shColor->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
    Picture1->setCursor(Qt::ArrowCursor);
    Picture1->drawColor = c;
    // The eraser has to go back to white here, or it would paint in the new colour. Line and
    // Rectangle need no branch, because the arrow cursor and the colour set just above are already
    // theirs.
    if (ToolName == QLatin1String("Pencil")) btnPencil1_Click();
    else if (ToolName == QLatin1String("Eraser")) btnEraser1_Click();
    else if (ToolName == QLatin1String("Text")) btnText1_Click();
    else if (ToolName == QLatin1String("Oval")) cmdOval_Click();
}

// Turns a position in the pen panel, in twips, into one of eight widths: the upper row holds 1 to
// 4, the lower row 5 to 8. A left press outside the regions keeps the previous width.
void frmHeartDiagram::FraOptDot_MouseDown(Qt::MouseButton button, int x, int y)
{
    for (QColor& c : FraOptDot->dotColor) c = Qt::black;
    if (button == Qt::LeftButton) {
        int row = -1;
        if (y >= 180 && y < 420) row = 0;
        else if (y >= 450 && y < 750) row = 1;
        if (row >= 0) {
            FraOptDot->lblDotTop = row == 0 ? 180 : 450;
            for (int col = 0; col < 4; ++col) {
                // Each region is 240 wide with its upper bound excluded, so the first column
                // covers 120 to 359. The 30 twips up to the next column belong to neither.
                if (x >= kColumnFrom[col] && x < kColumnFrom[col] + 240) {
                    SelectedDotIndex = row * 4 + col;
                    FraOptDot->lblDotLeft = kColumnLeft[col];
                    Picture1->previewWidth = SelectedDotIndex + 1;
                }
            }
        }
        // Done for a miss as well, because the loop at the top has just turned the dots black and
        // the current one must be marked again.
        FraOptDot->dotColor[SelectedDotIndex] = Qt::white;
        PenWidth = SelectedDotIndex + 1;
        Picture1->drawWidth = PenWidth;
    }
    FraOptDot->update();
}

// Sends the shortcut through the panel's own click handler, so keyboard and mouse share one way of
// choosing a width.
void frmHeartDiagram::cmdDot_Click(int index)
{
    // Positions that fall just inside the regions. Index 0 gives 359, 359, the last x of the first
    // column in the upper row, hence width 1; index 7 gives 931, 749, the fourth column of the
    // lower row, hence width 8. Moving the regions means changing these too.
    static const int x[8] = {359, 629, 899, 1169, 121, 391, 661, 931};
    FraOptDot_MouseDown(Qt::LeftButton, x[index], index < 4 ? 359 : 749);
}

// ---- mouse and keys on the surface ------------------------------------------------------------

void frmHeartDiagram::Picture1_MouseDown(Qt::MouseButtons, const QPoint& at)
{
    // Line, Oval and Rectangle begin a preview here. Pencil and Eraser need nothing on a press, as
    // they draw while moving, and Text acts on release.
    if (ToolName == QLatin1String("Line")) {
        Picture1->previewLine = QLine(at, at);
        Picture1->previewLineVisible = true;
    } else if (ToolName == QLatin1String("Oval") || ToolName == QLatin1String("Rectangle")) {
        Picture1->previewShapeOval = ToolName == QLatin1String("Oval");
        Picture1->previewShape = QRect(at, QSize(0, 0));
        // The fixed corner of the drag. The preview's own corner cannot serve, since it moves when
        // the user drags up or left.
        BandAnchor = at;
        Picture1->previewShapeVisible = true;
    }
    Picture1->update();
}

void frmHeartDiagram::Picture1_MouseMove(Qt::MouseButtons buttons, const QPoint& at)
{
    // Equality, not a bit test: with a second button held as well, nothing is drawn.
    const bool left = buttons == Qt::LeftButton;
    if (ToolName == QLatin1String("Text")) return;
    if (ToolName == QLatin1String("Line")) {
        if (left) {
            Picture1->previewColor = penColor();
            Picture1->previewLine.setP2(at);
            Picture1->update();
        }
    } else if (ToolName == QLatin1String("Pencil") || ToolName == QLatin1String("Eraser")) {
        if (left) {
            Picture1->drawWidth = PenWidth;
            // Joins this position to the previous one, so a fast stroke stays unbroken although
            // the mouse reports separate points.
            Picture1->drawLine(at, LastPen);
        }
        // Kept up to date without a button too, so a new stroke begins at the last reported
        // position and is not joined to the end of the one before.
        LastPen = at;
    } else if (left) { // oval, rectangle
        Picture1->drawWidth = PenWidth;
        Picture1->previewColor = penColor();
        // The smaller coordinates form the corner and the distances the size, so dragging in any
        // direction gives a rectangle with no negative side.
        Picture1->previewShape = QRect(qMin(at.x(), BandAnchor.x()), qMin(at.y(), BandAnchor.y()), qAbs(at.x() - BandAnchor.x()),
                                       qAbs(at.y() - BandAnchor.y()));
        Picture1->update();
    }
}

void frmHeartDiagram::Picture1_MouseUp(Qt::MouseButton button, const QPoint& at)
{
    // Set on a release with any tool and any button, so even a click that draws nothing leads to
    // the question on closing.
    IsDirty = true;
    // Drawing after a reset makes the next save an ordinary one.
    IsReset = false;
    const bool left = button == Qt::LeftButton;
    if (ToolName == QLatin1String("Text")) {
        // The first release places an empty label to type into; the next one, wherever it falls,
        // commits that text and places no new label.
        if (!ActiveTextLabel) {
            auto* label = new QLabel(Picture1);
            label->setFont(textToolFont());
            label->setAttribute(Qt::WA_TranslucentBackground);
            label->move(at);
            label->show();
            lblArr << label;
            ActiveTextLabel = label;
        } else {
            CommitPendingText();
        }
    } else if (ToolName == QLatin1String("Line")) {
        // The end point is the last one seen while moving. A click without movement leaves both
        // ends equal, and no dot is drawn.
        if (left && Picture1->previewLine.p1() != Picture1->previewLine.p2()) {
            Picture1->drawWidth = PenWidth;
            Picture1->drawLine(Picture1->previewLine.p1(), Picture1->previewLine.p2());
        }
        if (left) Picture1->previewLineVisible = false;
    } else if (ToolName == QLatin1String("Oval") || ToolName == QLatin1String("Rectangle")) {
        if (left) {
            // A click or a straight drag makes no shape: nothing is drawn.
            const QRect r = ToolName == QLatin1String("Oval") ? Picture1->previewShape : QRect(BandAnchor, at).normalized();
            // Works from the release point. From anchor (100, 80) to (40, 120) the band starts at
            // (40, 80), is 60 wide and 40 high, and its far corner is (100, 120).
            const QRect band(qMin(at.x(), BandAnchor.x()), qMin(at.y(), BandAnchor.y()), qAbs(at.x() - BandAnchor.x()),
                             qAbs(at.y() - BandAnchor.y()));
            Picture1->drawWidth = PenWidth;
            if (ToolName == QLatin1String("Oval")) {
                if (r.width() > 0 && r.height() > 0) Picture1->drawEllipse(r);
            } else if (band.width() > 0 && band.height() > 0) {
                // The corners are computed from width and height because QRect's right() and
                // bottom() lie one pixel short of them.
                Picture1->drawLine(band.topLeft(), band.topLeft() + QPoint(band.width(), 0));
                Picture1->drawLine(band.topLeft() + QPoint(0, band.height()), band.topLeft() + QPoint(band.width(), band.height()));
                Picture1->drawLine(band.topLeft(), band.topLeft() + QPoint(0, band.height()));
                Picture1->drawLine(band.topLeft() + QPoint(band.width(), 0), band.topLeft() + QPoint(band.width(), band.height()));
            }
            Picture1->previewShapeVisible = false;
        }
    }
    Picture1->update();
}

// Edits the label placed by the Text tool; with another tool or no open label the key is ignored.
void frmHeartDiagram::Picture1_KeyPress(int key, const QString& text)
{
    if (ToolName != QLatin1String("Text") || !ActiveTextLabel) return;
    QLabel* label = ActiveTextLabel;
    QString caption = label->text();
    // The blinking caret is part of the label's text, so it comes off before editing. Otherwise a
    // backspace would remove the caret and not a letter.
    if (caption.endsWith(QLatin1Char('|'))) caption.chop(1);
    // 8 is backspace and 13 is Enter. Enter adds nothing, so a label stays on one line.
    if (key == 8) {
        if (!caption.isEmpty()) caption.chop(1);
    } else if (key != 13) {
        label->setStyleSheet(QStringLiteral("color: %1;").arg(penColor().name()));
        caption += text;
    }
    label->setText(caption);
    label->adjustSize();
}

// Blinks the caret by adding and removing a bar at the end of the label's text. With another tool
// selected it stops, and a bar then showing stays until the text is edited or committed.
void frmHeartDiagram::Timer1_Timer()
{
    if (ToolName != QLatin1String("Text") || !ActiveTextLabel) return;
    QString caption = ActiveTextLabel->text();
    if (caption.isEmpty()) caption = QStringLiteral("|");
    else if (caption.endsWith(QLatin1Char('|'))) caption.chop(1);
    else caption += QLatin1Char('|');
    ActiveTextLabel->setText(caption);
    ActiveTextLabel->adjustSize();
}

// Turns the open label into part of the picture. Saving calls this first, because a label lies
// above the surface and is not in the image that gets stored. Without an open label it does
// nothing, and an empty one is dropped undrawn.
void frmHeartDiagram::CommitPendingText()
{
    if (ActiveTextLabel) {
        QString caption = ActiveTextLabel->text();
        if (caption.endsWith(QLatin1Char('|'))) caption.chop(1);
        if (!caption.isEmpty()) {
            Picture1->drawWidth = 1;
            Picture1->drawText(ActiveTextLabel->pos() + QPoint(1, 1), caption, ActiveTextLabel->font());
        }
        // The label is hidden once its text is in the picture, or the words would show twice.
        ActiveTextLabel->hide();
    }
    ActiveTextLabel = nullptr;
}

// ---- storage and commands ----------------------------------------------------------------------

namespace {
const QString kSavedElsewhere = QStringLiteral("This heart diagram was saved%1 at another workstation since you opened it. Saving now "
                                               "replaces that drawing with what is on your screen. Would you like to proceed?");
}

// Encodes the surface and stores it under the validated user. IsSaved tells the caller the
// outcome: it is cleared first and set after the write has gone through, so each early return
// counts as not saved.
void frmHeartDiagram::SaveDiagramImage(const QString& userID, BasisValues read)
{
    IsSaved = false;
    try {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Decodes the bytes again before they are stored, so an encoding that cannot be read back
        // does not replace the existing picture.
        if (!Picture1->image().save(&buffer, "BMP") || QImage::fromData(bytes).isNull()) {
            MsgBox(QStringLiteral("Invalid Picture File!"), vbOKOnly | vbInformation, QStringLiteral("Oops!"));
            return;
        }
        // saved elsewhere since the question was (not) asked, or at the same moment: asked now
        if (!SaveOverChanges(read, kSavedElsewhere, [&](const BasisValues& asRead) {
                // The values returned by the save become the new m_read, against which this
                // window's next save is compared. IsReset tells the save that the drawing was
                // reset.
                m_read = HeartDiagramData::SaveDiagram(SharedConnection(), IDNum, RequestNo, userID, bytes, asRead, IsReset);
            }))
            return;
    } catch (const std::exception& e) {
        // its commit's answer lost and found kept: the drawing as now stored, nothing left to save
        TellSaveFailed(
            this, e, [&e] { MsgBox(ErrorDescription(e), vbOKOnly | vbInformation, QStringLiteral("Warning")); },
            [this] {
                LoadOnePictureFromDBOnly();
                IsDirty = false;
                IsReset = false;
            });
        return;
    }
    IsDirty = false;
    IsSaved = true;
    MsgBox(QStringLiteral("Trauma diagram updated."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
}

// Asks about another workstation's save before the user is made to validate. Nothing is written
// here. False means the user declined or the check failed, and the caller must stop.
bool frmHeartDiagram::ConfirmStoredDiagram(BasisValues& read)
{
    try {
        return SaveOverChanges(read, kSavedElsewhere, [&](const BasisValues& asRead) {
            RequireUnchanged(SharedConnection(), HeartDiagramData::DiagramBasis(IDNum, RequestNo), asRead);
        });
    } catch (const std::exception& e) {
        MsgBox(ErrorDescription(e), vbOKOnly | vbInformation, QStringLiteral("Warning"));
        return false;
    }
}

bool frmHeartDiagram::saveCommand()
{
    // a save whose answer was lost is learnt first: kept, the drawing is read again and not asked
    // about as another workstation's
    if (!TellLastSaveOutcomeFirst()) return false;
    // Copied after the earlier save has been settled, since settling it can read the drawing again
    // and replace m_read.
    BasisValues read = m_read;
    if (!ConfirmStoredDiagram(read)) return false;
    const std::optional<ValidatedUser> user =
        ValidateUser({.right = QStringLiteral("34"), .rightRefusal = QStringLiteral("Sorry, you are not allowed to save Heart Diagram.")});
    if (!user) return false;
    // Comes after the validation, so a refused user still has the text open for typing.
    CommitPendingText();
    SaveDiagramImage(user->userID, read);
    return IsSaved;
}

void frmHeartDiagram::cmdSave_Click()
{
    if (saveCommand()) {
        // Cleared once it has been acted on. The successful save has also cleared IsDirty, so
        // close() asks no question.
        IsSaved = false;
        close();
    }
}

// Expects the drawing to be saved already and reports failures by throwing; the caller cleans up
// the folder.
void frmHeartDiagram::printDiagram()
{
    // The picture goes to the report through a file of a private folder, removed when the window closes.
    m_tempDir = std::make_unique<QTemporaryDir>();
    if (!m_tempDir->isValid()) throw std::runtime_error("No temporary folder for the heart diagram could be made.");
    // The request number names the picture, with a plain name when it is empty, as the path needs
    // a file name either way.
    const QString path = m_tempDir->filePath(RequestNo.isEmpty() ? QStringLiteral("diagram.bmp") : RequestNo + QStringLiteral(".bmp"));
    if (!Picture1->image().save(path, "BMP")) throw std::runtime_error("The heart diagram could not be written for printing.");
    Attending = HeartDiagramData::LoadAttendingDoctor(SharedConnection(), IDNum);
    CaseNo = HeartDiagramData::LoadCathLabNumber(SharedConnection(), IDNum);
    // The parameters are passed by position, so their order has to stay in step with the report's
    // own list.
    ShowReport({.file = QStringLiteral("HeartDiagram.rpt"),
                .params = {LastName, FirstName, MiddleName, Room, DatePerformed, Procedure, Age, Sex, HospNum, IDNum, Attending,
                           Interventionist, CaseNo, QString()},
                .view = ReportView::ModalViewer, .caption = QStringLiteral("Heart Diagram"), .picture = path});
}

void frmHeartDiagram::cmdSavePrintClose_Click()
{
    if (!saveCommand()) return; // refused or failed: the drawing stays on screen
    try {
        printDiagram();
    } catch (const std::exception& e) {
        // The drawing is already stored at this point. Only the folder is dropped, and the window
        // stays open so that the user can print again.
        m_tempDir.reset();
        ShowErrorNotice(e);
        return;
    }
    // Deleting the object removes the folder and the picture in it, so this has to wait until
    // ShowReport has returned.
    m_tempDir.reset();
    close();
}

// Resets to the blank heart and stores it at once. The confirmation, the check for other saves and
// the validation all come before the first change, so a refusal at any of them leaves the drawing
// as it was.
void frmHeartDiagram::cmdClear_Click()
{
    if (!TellLastSaveOutcomeFirst()) return;
    if (MsgBox(QStringLiteral("This will clear all changes made. Are you sure to do perform action?"), vbYesNo | vbQuestion,
               QStringLiteral("Confirmation")) != vbYes)
        return;
    BasisValues read = m_read;
    if (!ConfirmStoredDiagram(read)) return;
    const std::optional<ValidatedUser> user =
        ValidateUser({.right = QStringLiteral("35"), .rightRefusal = QStringLiteral("Sorry, you are not allowed to reset Heart Diagram.")});
    if (!user) return;
    // Closes an open label before the blank is painted. Its text goes into the old image and
    // disappears with it, where an open label would remain above the new one.
    CommitPendingText();
    IsDirty = true;
    // Both flags are set before the save. If the save fails they stay, so closing still asks, and
    // a further attempt is still stored as a reset.
    IsReset = true;
    PaintBlankDiagram();
    SaveDiagramImage(user->userID, read);
}

void frmHeartDiagram::cmdExit_Click() { close(); }

// QDialog sends Escape and the window's close button through here, as well as close(), so this one
// check covers every way out. Returning early keeps the window open.
void frmHeartDiagram::reject()
{
    if (IsDirty && !SaveOrDropBeforeClosing()) return;
    QDialog::reject();
}

// True lets the window close. Yes closes it if the save succeeds; Cancel, or a save that was
// refused or failed, keeps it open.
bool frmHeartDiagram::SaveOrDropBeforeClosing()
{
    const int answer = MsgBox(QStringLiteral("Do you want to save the changes before closing the application?"),
                              vbYesNoCancel | vbQuestion, QStringLiteral("Confirmation"));
    // A reset's removal of the stored row belongs to its save: after the validation, in its
    // transaction. A refused or failed save keeps the drawing on screen and the stored one as it was.
    if (answer == vbYes) return saveCommand();
    if (answer != vbNo) return false;
    // Choosing No gives up the changes on screen; the stored drawing is not touched.
    IsReset = false;
    IsDirty = false;
    return true;
}
