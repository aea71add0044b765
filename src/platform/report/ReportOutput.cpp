/*
 * Turns a rendered report into pages and sends them to a printer or a PDF file. ReportDocument
 * lays header and body out once at 96 dots to the inch, and paintPage scales that layout to the
 * resolution of the device, so page breaks do not depend on the resolution. Printing and exporting
 * both end in paint, which picks the page range and the way out. printDirect chooses the default
 * printer, or a new PDF in the documents folder when there is none. The printer lookup and the
 * documents folder are process-wide settings that can be replaced.
 */
#include "platform/report/ReportOutput.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportHost.h"
#include "platform/ui/PrivateFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextBlock>

namespace {
constexpr double kLayoutDpi = 96.0;

// Text is laid out for a device of 96 dots to the inch, whatever screen the program runs on.
QPaintDevice* layoutDevice()
{
    // 96 / 0.0254 is 3779.5, so the image carries 3780 dots to the metre. It is static because the
    // documents keep only a pointer to it.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
        img.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
        return img;
    }();
    return &device;
}

std::unique_ptr<QTextDocument> makeDocument(const QString& html, const ReportPage& page, double width,
                                            const QList<QPair<QString, QImage>>& images = {})
{
    auto doc = std::make_unique<QTextDocument>();
    // Set before any text goes in, so that point sizes become pixels at this density: 12 pt is 16
    // pixels.
    doc->documentLayout()->setPaintDevice(layoutDevice());
    QFont font(page.fontFamily);
    font.setPointSizeF(page.fontPt);
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    for (const auto& [name, image] : images) doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    doc->setHtml(html);
    doc->setTextWidth(width);
    return doc;
}

std::function<QPrinterInfo()>& printerLookup()
{
    static std::function<QPrinterInfo()> f = [] { return QPrinterInfo::defaultPrinter(); };
    return f;
}

QString& documentsOverride()
{
    static QString folder;
    return folder;
}
}

// The document keeps a reference to the report, not a copy, so the report has to outlive it:
// footers are still built from it while pages are painted.
ReportDocument::ReportDocument(const RenderedReport& report, const QPageLayout& layout) : m_report(report)
{
    // Only the printable area counts: A4 upright with 10 mm margins is 190 mm wide, 7.48 inches or
    // about 718 pixels.
    const QRectF paint = layout.paintRect(QPageLayout::Inch);
    m_width = paint.width() * kLayoutDpi;
    m_pageHeight = paint.height() * kLayoutDpi;
    const QString header =
        QStringLiteral("<p align=\"center\" style=\"margin:0px\"><span style=\"font-size:%1pt; font-weight:bold\">%2</span><br>%3</p>"
                       "<p align=\"center\" style=\"margin-top:6px; margin-bottom:0px\"><span style=\"font-size:%4pt; font-weight:bold\">%5</span></p>"
                       "<hr>")
            .arg(report.page.fontPt + 4).arg(report.hospitalName.toHtmlEscaped(), report.hospitalAddress.toHtmlEscaped())
            .arg(report.page.fontPt + 2).arg(report.title.toHtmlEscaped());
    m_header = makeDocument(header, report.page, m_width);
    m_bodyTop = m_header->size().height() + 4;
    // Measured on a sample footer, since the real ones are made page by page; the 4 pixels are the
    // gap above it.
    m_footerHeight = makeDocument(footerHtml(1, 1), report.page, m_width)->size().height() + 4;
    // With a tall header or a small page the body still gets 72 pixels, which keeps the division
    // by this height in pageOfAnchor valid.
    m_bodyHeight = qMax(72.0, m_pageHeight - m_bodyTop - m_footerHeight);
    m_body = makeDocument(report.html, report.page, m_width, report.images);
    // The page size makes the text document break itself into slices of the body's height, which
    // pageCount and paintPage rely on.
    m_body->setPageSize(QSizeF(m_width, m_bodyHeight));
}

QString ReportDocument::footerHtml(int page, int pages) const
{
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                          "<td><span style=\"font-size:%1pt\">Printed %2</span></td>"
                          "<td align=\"right\"><span style=\"font-size:%1pt\">Page %3 of %4</span></td></tr></table>")
        .arg(qMax(6.0, m_report.page.fontPt - 1))
        .arg(QLocale::c().toString(m_report.printed, QStringLiteral("MM/dd/yyyy hh:mm AP")))
        .arg(page)
        .arg(pages);
}

int ReportDocument::pageCount() const { return qMax(1, m_body->pageCount()); }

// Goes through the body's text fragments to the first one that carries the anchor and divides the
// top of its block by the body height. With a height of 900 a block at 1850 gives 2, so page 3. A
// block running over a page break counts for the page it starts on.
int ReportDocument::pageOfAnchor(const QString& anchor) const
{
    for (QTextBlock b = m_body->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().anchorNames().contains(anchor)) continue;
            const QRectF r = m_body->documentLayout()->blockBoundingRect(b);
            return int(r.top() / m_bodyHeight) + 1;
        }
    }
    return 0;
}

void ReportDocument::paintPage(QPainter& painter, int page, double deviceDpi) const
{
    painter.save();
    const double scale = deviceDpi / kLayoutDpi;
    painter.scale(scale, scale);
    m_header->drawContents(&painter, QRectF(0, 0, m_width, m_bodyTop));
    painter.save();
    // Shifts the whole body up so that this page's slice lands under the header. With a body
    // height of 900 and a top of 60, page 3 moves by 60 - 1800 = -1740, and the clip rectangle
    // from 1800 to 2700 hides the neighbouring pages.
    painter.translate(0, m_bodyTop - (page - 1) * m_bodyHeight);
    m_body->drawContents(&painter, QRectF(0, (page - 1) * m_bodyHeight, m_width, m_bodyHeight));
    painter.restore();
    auto footer = makeDocument(footerHtml(page, pageCount()), m_report.page, m_width);
    painter.translate(0, m_pageHeight - m_footerHeight + 4);
    footer->drawContents(&painter, QRectF(0, 0, m_width, m_footerHeight));
    painter.restore();
}

QString ReportDocument::plainText() const
{
    return m_header->toPlainText() + QLatin1Char('\n') + m_body->toPlainText() + QLatin1Char('\n') +
           makeDocument(footerHtml(pageCount(), pageCount()), m_report.page, m_width)->toPlainText();
}

namespace ReportOutput {
QPageLayout pageLayout(const ReportPage& page)
{
    const QPageSize size(page.paper == QLatin1String("Letter") ? QPageSize::Letter
                         : page.paper == QLatin1String("Legal") ? QPageSize::Legal
                                                                 : QPageSize::A4);
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(page.marginMm, page.marginMm, page.marginMm, page.marginMm), QPageLayout::Millimeter);
}

namespace {
// The pages from..to of the document on a printer or a PDF writer that the painter has begun.
void paintPages(QPainter& painter, QPagedPaintDevice& device, const ReportDocument& doc, int from, int to, int resolution)
{
    for (int page = from; page <= to; ++page) {
        // The painter's begin has already opened the first page, so a new one is asked for only
        // between pages.
        if (page > from) device.newPage();
        doc.paintPage(painter, page, resolution);
    }
}
} // namespace

void paint(QPrinter& printer, const RenderedReport& report)
{
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    const QString where = !file.isEmpty() ? QStringLiteral("the file \"%1\"").arg(QDir::toNativeSeparators(file))
                                          : QStringLiteral("the printer \"%1\"").arg(printer.printerName());
    if (Connection::isDatabaseFile(file))
        throw ReportError(QStringLiteral("The report \"%1\" was not written on the file \"%2\": it is the program's database. Nothing "
                                         "was written. Choose another file name.")
                              .arg(report.fileName, QDir::toNativeSeparators(file)));
    const ReportDocument doc(report, printer.pageLayout());
    int from = 1, to = doc.pageCount();
    // A from-page of 0 means no range was set. The range is cut to the pages there are: 3 to 99 of
    // a five-page report prints 3 to 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        to = qMin(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    if (file.isEmpty()) {
        QPainter painter;
        if (!painter.begin(&printer))
            throw ReportError(QStringLiteral("The report \"%1\" could not be printed on %2.").arg(report.fileName, where));
        paintPages(painter, printer, doc, from, to, printer.resolution());
        if (!painter.end())
            throw ReportError(QStringLiteral("The report \"%1\" could not be finished on the printer.").arg(report.fileName));
        return;
    }
    // A PDF is made whole in memory, then written whole or not at all: the PDF writer says nothing of a
    // disk that fills under it, and a file cut short would pass for the report.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer takes over the printer's layout and resolution, so the PDF breaks as the
        // printed pages would. Its block ends before the buffer is read, since the PDF is complete
        // only once the painter has ended.
        QPdfWriter writer(&pdf);
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("The report \"%1\" could not be printed on %2.").arg(report.fileName, where));
        paintPages(painter, writer, doc, from, to, writer.resolution());
        painter.end();
    }
    QString why;
    if (!PrivateFiles::WriteWhole(file, pdf.data(), &why))
        throw ReportError(QStringLiteral("The report \"%1\" could not be written on %2 (%3). Nothing of it was written there.")
                              .arg(report.fileName, where, why));
}

void exportPdf(const RenderedReport& report, const QString& path)
{
    // This printer only carries the settings: paint reads the file name, layout and title from it
    // and writes through its own PDF writer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(pageLayout(report.page));
    printer.setDocName(report.title.isEmpty() ? report.fileName : report.title);
    printer.setCreator(QStringLiteral("CATH LABORATORY"));
    paint(printer, report);
}

QPrinterInfo defaultPrinter() { return printerLookup()(); }

// The name is the report's file name without its last suffix plus the printing time to the second;
// when that is taken, _2, _3 and so on are tried.
QString newPdfPath(const RenderedReport& report, const QString& where)
{
    const QDir folder(where);
    const QString base = QFileInfo(report.fileName).completeBaseName() + QLatin1Char('_') +
                         QLocale::c().toString(report.printed, QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = folder.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n) path = folder.filePath(QStringLiteral("%1_%2.pdf").arg(base).arg(n));
    return path;
}

QString offeredFolder(bool* made)
{
    if (made) *made = false;
    const QString documents = documentsFolder();
    if (!documents.isEmpty()) {
        if (QFileInfo(documents).isDir()) return documents;
        if (QDir().mkpath(documents)) {
            if (made) *made = true;
            return documents;
        }
    }
    return QDir::homePath();
}

void makeFolderFor(const QString& pdfPath)
{
    const QString folder = QFileInfo(pdfPath).absolutePath();
    // An empty documents folder is refused first: the PDF path would then have been built on the
    // working directory.
    if (documentsFolder().isEmpty() || !QDir().mkpath(folder))
        throw ReportError(QStringLiteral("No printer is set up and the documents folder \"%1\" cannot be made.")
                              .arg(QDir::toNativeSeparators(folder)));
}

void notifySavedAsPdf(const RenderedReport& report, const QString& path)
{
    ReportHost::notify(QStringLiteral("No printer is set up: the report \"%1\" was saved as %2")
                           .arg(report.title.isEmpty() ? report.fileName : report.title, QDir::toNativeSeparators(path)));
}

QString printDirect(const RenderedReport& report)
{
    const QPrinterInfo info = defaultPrinter();
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setPageLayout(pageLayout(report.page));
        printer.setDocName(report.title.isEmpty() ? report.fileName : report.title);
        paint(printer, report);
        return info.printerName();
    }
    const QString path = newPdfPath(report, documentsFolder());
    makeFolderFor(path);
    // Throws when the file cannot be written, so the notice below appears only for a PDF that was
    // written.
    exportPdf(report, path);
    notifySavedAsPdf(report, path);
    return path;
}
void setPrinterLookup(std::function<QPrinterInfo()> lookup)
{
    // An empty function brings the default lookup back, so a test can undo its own replacement.
    printerLookup() = lookup ? std::move(lookup) : [] { return QPrinterInfo::defaultPrinter(); };
}

void setDocumentsFolder(const QString& folder) { documentsOverride() = folder; }

QString documentsFolder()
{
    if (!documentsOverride().isEmpty()) return documentsOverride();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
}
