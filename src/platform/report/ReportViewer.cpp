/*
 * Shows a rendered report in a print preview, with a toolbar for paging, zoom, printing and export
 * and a tree that jumps to groups. setReportSource() renders the report once and keeps the result
 * in m_rendered; viewReport() then makes the preview ask for its pages, which the paintRequested
 * handler draws from that result. Printing, export and text() use the same result, so they read no
 * data again. Two local helpers support the dialogs: one cleans up an offered folder, the other
 * keeps a print-to-file from hitting the database.
 */
#include "platform/report/ReportViewer.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QScrollBar>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

// The toolbar actions refer to preview, which is created further down; that works because their
// handlers run only when triggered. lblPage must exist before the closing updatePageLabel() call.
ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("CRViewer1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ReportToolbar"));
    layout->addWidget(toolbar);
    auto add = [this](QStyle::StandardPixmap icon, const QString& text, auto slot) {
        QAction* a = toolbar->addAction(style()->standardIcon(icon), text);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    actFirst = add(QStyle::SP_MediaSkipBackward, QStringLiteral("First Page"), [this] { showPage(1); });
    actPrevious = add(QStyle::SP_MediaSeekBackward, QStringLiteral("Previous Page"), [this] { showPage(currentPage() - 1); });
    lblPage = new QLabel(toolbar);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setContentsMargins(8, 0, 8, 0);
    toolbar->addWidget(lblPage);
    actNext = add(QStyle::SP_MediaSeekForward, QStringLiteral("Next Page"), [this] { showPage(currentPage() + 1); });
    actLast = add(QStyle::SP_MediaSkipForward, QStringLiteral("Last Page"), [this] { showPage(pageCount()); });
    toolbar->addSeparator();
    actZoomOut = toolbar->addAction(QStringLiteral("Zoom Out"));
    // Steps of 25 points within 10 to 400 percent: from 25 the next step down is 10, not 0.
    connect(actZoomOut, &QAction::triggered, this, [this] { zoom(qMax(10, zoomPercent() - 25)); });
    actZoomIn = toolbar->addAction(QStringLiteral("Zoom In"));
    connect(actZoomIn, &QAction::triggered, this, [this] { zoom(qMin(400, zoomPercent() + 25)); });
    actFitWidth = toolbar->addAction(QStringLiteral("Page Width"));
    connect(actFitWidth, &QAction::triggered, this, [this] { preview->fitToWidth(); });
    toolbar->addSeparator();
    actPrint = toolbar->addAction(QStringLiteral("Print"));
    connect(actPrint, &QAction::triggered, this, [this] { printWithDialog(); });
    actExport = toolbar->addAction(QStringLiteral("Export"));
    connect(actExport, &QAction::triggered, this, [this] { exportWithDialog(); });
    // Hidden until setEnableExportButton() asks for it.
    actExport->setVisible(false);
    // Print and Export have the platform's keys, held by this viewer alone (several may be open in
    // one main window), and every toolbar button is a Tab stop.
    const struct { QAction* action; QKeySequence key; } keys[] = {{actPrint, QKeySequence::Print},
                                                                 {actExport, QKeySequence(Qt::CTRL | Qt::Key_E)}};
    for (const auto& [action, key] : keys) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(action->text(), key.toString(QKeySequence::NativeText)));
        // The shortcut context counts from the widgets an action is added to. The toolbar alone
        // would not cover the preview and the tree, so the action is added to the viewer too.
        addAction(action);
    }
    // The separators and the page label are no QToolButton and are passed over.
    for (QAction* a : toolbar->actions())
        if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(a))) button->setFocusPolicy(Qt::TabFocus);

    m_splitter = new QSplitter(this);
    layout->addWidget(m_splitter, 1);
    groupTree = new QTreeWidget(m_splitter);
    groupTree->setObjectName(QStringLiteral("GroupTree"));
    groupTree->header()->hide();
    groupTree->setVisible(false);
    connect(groupTree, &QTreeWidget::itemActivated, this, &ReportViewer::groupTree_itemActivated);
    // Both a single click and the keyboard's activation lead to the same slot; when both signals
    // arrive, the second just shows the same page again.
    connect(groupTree, &QTreeWidget::itemClicked, this, &ReportViewer::groupTree_itemActivated);

    preview = new QPrintPreviewWidget(&m_printer, m_splitter);
    preview->setObjectName(QStringLiteral("ReportPages"));
    // the focus given to the preview goes to its pages, whose keys scroll them
    if (auto* pages = preview->findChild<QGraphicsView*>()) {
        preview->setFocusProxy(pages);
        // Lets eventFilter() see the Tab key before the pages do.
        pages->installEventFilter(this);
    }
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    connect(preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        // The preview may ask for pages before a report is set; it then stays empty.
        if (!m_rendered) return;
        try {
            ReportOutput::paint(*printer, *m_rendered);
        } catch (const std::exception& e) {
            // a preview that cannot be painted stays blank; printing reports its own errors
            qWarning("The report preview could not be painted: %s", e.what());
        }
    });
    connect(preview, &QPrintPreviewWidget::previewChanged, this, &ReportViewer::updatePageLabel);
    updatePageLabel();
}

ReportViewer::~ReportViewer() = default;

// Rendering comes first, into a local, so if it throws the viewer keeps its former report and
// result together. The preview is not refreshed here; viewReport() does that.
void ReportViewer::setReportSource(std::shared_ptr<Report> report)
{
    if (!report) throw ReportError(QStringLiteral("There is no report to show."));
    auto rendered = ReportRenderer::render(*report);
    m_report = std::move(report);
    m_rendered = std::move(rendered);
    // Must precede the ReportDocument below, which uses this layout to find the group pages; with
    // another layout the tree would lead to the wrong pages.
    m_printer.setPageLayout(ReportOutput::pageLayout(m_rendered->page));
    m_printer.setDocName(m_rendered->title.isEmpty() ? m_rendered->fileName : m_rendered->title);

    groupTree->clear();
    const ReportDocument doc(*m_rendered, m_printer.pageLayout());
    for (const ReportGroupNode& g : m_rendered->groups) {
        auto* item = new QTreeWidgetItem(groupTree, QStringList(g.label));
        // The page number is worked out once and read back by groupTree_itemActivated().
        item->setData(0, Qt::UserRole, doc.pageOfAnchor(g.anchor));
    }
}

void ReportViewer::setDisplayGroupTree(bool on)
{
    // The wish is kept apart from the widget, whose isVisible() is false as long as a parent is
    // hidden.
    m_displayGroupTree = on;
    groupTree->setVisible(on);
}

void ReportViewer::setEnableGroupTree(bool on) { groupTree->setEnabled(on); }
bool ReportViewer::enableGroupTree() const { return groupTree->isEnabled(); }
void ReportViewer::setEnableExportButton(bool on) { actExport->setVisible(on); }
// Visibility of a QAction is its own flag, so the answer is right even while the viewer is not on
// screen.
bool ReportViewer::enableExportButton() const { return actExport->isVisible(); }

// updatePreview() emits paintRequested, which draws m_rendered. Call it after setReportSource().
void ReportViewer::viewReport()
{
    preview->updatePreview();
    updatePageLabel();
}

void ReportViewer::zoom(int percent)
{
    // Read before the zoom changes, since scaling moves the view and may change the current page.
    // With no pages yet it counts as 1.
    const int page = qMax(1, currentPage());
    // Leaves the fitting mode that Page Width sets.
    preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview->setZoomFactor(percent / 100.0);
    // the top of the page in view, not its middle
    if (page > 1) showPage(page);
    else if (auto* view = preview->findChild<QGraphicsView*>())
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

int ReportViewer::zoomPercent() const { return qRound(preview->zoomFactor() * 100); }

// Through the dialog, the result is the printer's name or the path of the PDF, and an empty string
// when the user cancels. A ReportError goes on to the caller, unlike in printWithDialog().
QString ReportViewer::printReport()
{
    if (!m_rendered) throw ReportError(QStringLiteral("There is no report to print."));
    if (!m_report->promptForPrinter) return ReportOutput::printDirect(*m_rendered);
    return printThroughDialog();
}

int ReportViewer::pageCount() const { return preview->pageCount(); }
int ReportViewer::currentPage() const { return preview->currentPage(); }

void ReportViewer::showPage(int page)
{
    if (pageCount() < 1) return;
    // Clamping lets the toolbar pass currentPage() - 1 or + 1 unchecked: with 5 pages, 6 becomes 5
    // and 0 becomes 1.
    preview->setCurrentPage(qBound(1, page, pageCount()));
    updatePageLabel();
}

// Lays the document out anew on each call, with the preview's page layout.
QString ReportViewer::text() const
{
    if (!m_rendered) return {};
    return ReportDocument(*m_rendered, m_printer.pageLayout()).plainText();
}

void ReportViewer::updatePageLabel()
{
    const int n = preview ? preview->pageCount() : 0;
    lblPage->setText(n > 0 ? QStringLiteral("%1 of %2").arg(preview->currentPage()).arg(n) : QStringLiteral("0 of 0"));
}

bool ReportViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier, so both are
        // recognised.
        const bool backtab = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        // Tab moves the focus out of the pages instead of being handled there; with Ctrl or Alt it
        // passes through. If the focus could not move, false is returned and the pages get the key
        // after all.
        if ((key->key() == Qt::Key_Tab || backtab) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return focusNextPrevChild(!backtab);
    }
    return QWidget::eventFilter(watched, event);
}

void ReportViewer::groupTree_itemActivated(QTreeWidgetItem* item)
{
    if (item) showPage(item->data(0, Qt::UserRole).toInt());
}

namespace {
// The folder a dialog offers a file in (ReportOutput::offeredFolder); one made for the dialog is
// removed again when the dialog leaves it empty.
class OfferedFolder {
public:
    OfferedFolder() : m_path(ReportOutput::offeredFolder(&m_made)) {}
    ~OfferedFolder()
    {
        if (m_made) QDir().rmdir(m_path); // only an empty folder goes
    }
    // A copy would remove the same folder a second time, and perhaps while the other still offers
    // it.
    OfferedFolder(const OfferedFolder&) = delete;
    OfferedFolder& operator=(const OfferedFolder&) = delete;
    const QString& path() const { return m_path; }

private:
    // Must be declared before m_path: members are initialised in this order, and offeredFolder()
    // sets the flag while m_path is being initialised. The other way round, the default false
    // would overwrite it.
    bool m_made = false;
    QString m_path;
};

// The print dialog refuses the program's own database file as its output file before its own check
// of the file, which opens and closes it: a file this process opens and closes drops every lock
// SQLite holds on it. Its OK runs that check first (a slot of the dialog's own, by its name), so OK
// is led through the refusal.
class GuardedPrintDialog : public QPrintDialog {
public:
    GuardedPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
    {
        for (QDialogButtonBox* box : findChildren<QDialogButtonBox*>()) {
            // Drops the dialog's own connections to OK, so that the check runs only from the
            // handler below. The boxes exist by now because the base constructor has built them.
            QObject::disconnect(box, SIGNAL(accepted()), this, nullptr);
            connect(box, &QDialogButtonBox::accepted, this, [this] {
                if (refused()) return;
                // Found by name at run time: if a Qt release renames this slot, the code still
                // compiles but OK no longer starts the check.
                QMetaObject::invokeMethod(this, "_q_checkFields");
            });
        }
    }
    // Tests again, so that an acceptance not coming from the button box is refused as well.
    void accept() override
    {
        if (!refused()) QPrintDialog::accept();
    }

private:
    // Also shows the message, so the callers just stop on true. The file name box is found by the
    // name Qt gives it and counts only while enabled.
    bool refused() const
    {
        for (const QLineEdit* box : findChildren<QLineEdit*>(QStringLiteral("filename")))
            if (box->isEnabled() && Connection::isDatabaseFile(box->text().trimmed())) {
                MsgBox(QStringLiteral("The report was not printed on the file \"%1\": it is the program's database. Nothing was written. "
                                      "Choose another file name.")
                           .arg(QDir::toNativeSeparators(box->text().trimmed())),
                       vbOKOnly | vbExclamation, QStringLiteral("Notification"));
                return true;
            }
        return false;
    }
};
} // namespace

QString ReportViewer::printThroughDialog()
{
    // A printer of its own, so choices made in the dialog do not alter the preview's m_printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportOutput::pageLayout(m_rendered->page));
    printer.setDocName(m_printer.docName());
    // Without a printer the dialog can only print to a file: it offers one in the documents
    // folder (not the title in the home folder), and the status bar says where it went.
    const bool noPrinter = ReportOutput::defaultPrinter().isNull();
    // Filled only when there is no printer, and alive until the function ends: after a cancel the
    // folder is still empty and goes, after printing into it the PDF keeps it.
    std::optional<OfferedFolder> folder;
    KeepDialogStateInTheRun(); // its file name box has a file dialog
    if (noPrinter) {
        folder.emplace();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ReportOutput::newPdfPath(*m_rendered, folder->path()));
    }
    GuardedPrintDialog dialog(&printer, this);
    CompleteFileNamesByNameOnly(dialog);
    // The upper limit is at least 1, so the range stays valid before the preview has any pages.
    dialog.setMinMax(1, qMax(1, pageCount()));
    if (runModal(&dialog) != QDialog::Accepted) return {};
    if (noPrinter && printer.outputFormat() == QPrinter::PdfFormat) ReportOutput::makeFolderFor(printer.outputFileName());
    ReportOutput::paint(printer, *m_rendered);
    if (printer.outputFormat() != QPrinter::PdfFormat) return printer.printerName();
    // Only the run without a printer announces the file.
    if (noPrinter) ReportOutput::notifySavedAsPdf(*m_rendered, printer.outputFileName());
    return printer.outputFileName();
}

void ReportViewer::printWithDialog()
{
    if (!m_rendered) return;
    // Only a ReportError becomes a message box here; other exceptions pass on.
    try {
        printThroughDialog();
    } catch (const ReportError& e) {
        MsgBox(e.description(), vbOKOnly | vbExclamation, QStringLiteral("Notification"));
    }
}

void ReportViewer::exportWithDialog()
{
    if (!m_rendered) return;
    // Declared before the dialog and so destroyed after it, when the dialog no longer uses the
    // folder.
    const OfferedFolder folder;
    KeepDialogStateInTheRun();
    QFileDialog dialog(this, QStringLiteral("Export"), folder.path(), QStringLiteral("PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    ListFilesByNameOnly(dialog);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Only the last extension is replaced: "sales.2.rpt" is offered as "sales.2.pdf".
    dialog.selectFile(QFileInfo(m_rendered->fileName).completeBaseName() + QStringLiteral(".pdf"));
    if (runModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    try {
        ReportOutput::exportPdf(*m_rendered, dialog.selectedFiles().constFirst());
    } catch (const ReportError& e) {
        MsgBox(e.description(), vbOKOnly | vbExclamation, QStringLiteral("Notification"));
    }
}
