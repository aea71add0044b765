/*
 * Turns a report definition into one HTML body by running the queries of its tables and filling
 * the placeholders in its sections. render() sets the header values and print time, then a
 * Renderer takes over: report() reads the data sets, section() picks and repeats sections, and
 * expand() writes out the tokens that ReportTemplate::tokenize cuts from a section's body. A
 * subreport token calls report() again, with data sets of its own. Pictures and group anchors of
 * the whole run collect in the shared RenderedReport, whose list sizes number them. An unknown
 * data set or column, or a missing log-on, ends the run with a ReportError.
 */
#include "platform/report/ReportRenderer.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplate.h"
#include "platform/text/Format.h"
#include "platform/text/Rtf.h"
#include "platform/text/Twips.h"

#include <QHash>
#include <QLocale>
#include <QPageSize>
#include <QRegularExpression>

namespace {
constexpr double kTwipsPerPx = kTwipsPerPixel;

// Escaping comes first, since it would otherwise turn the break tags into visible text. The CR LF
// pair is replaced before the lone LF, so "a\r\nb" gets one break and no stray CR.
QString escaped(const QString& text)
{
    QString s = text.toHtmlEscaped();
    s.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    s.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return s;
}

bool isNumberPattern(const QString& format)
{
    // "#,##0.00", "0" and ".00" match; a letter or slash, as in "MM/dd/yyyy", does not, which
    // sends the value down the date path of formatted(). The empty format would match too, so it
    // is ruled out separately.
    static const QRegularExpression rx(QStringLiteral(R"(^[#0,]*0?(\.0+)?$)"));
    return !format.isEmpty() && rx.match(format).hasMatch();
}

// A value as the layout shows it: numbers by a "#,##0.00"-style pattern (a half cent goes to the
// even cent), dates by a Qt date
// pattern ("MM/dd/yyyy hh:mm AP"), other values as text.
QString formatted(const QVariant& v, const QString& format)
{
    if (!v.isValid() || v.isNull()) return {};
    if (format == QLatin1String("rtf")) return DbValue::text(v);
    const bool typedDate = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
    if (format.isEmpty()) {
        if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (!typedDate) return DbValue::text(v);
        const QDateTime dt = DbValue::toDateTime(v);
        // Only a pure date drops its time: a QDateTime at midnight still shows "12:00 AM". The C
        // locale keeps the output independent of the user's regional settings.
        return QLocale::c().toString(dt, dt.time() == QTime(0, 0) && v.typeId() == QMetaType::QDate
                                             ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("MM/dd/yyyy hh:mm AP"));
    }
    if (isNumberPattern(format)) {
        const QString t = DbValue::text(v);
        // Text in a number column that is not numeric is shown unchanged.
        if (!Fmt::isNumeric(t)) return t;
        return Fmt::number(DbValue::toDouble(v), format);
    }
    // Any format that is not a number pattern counts as a date pattern; a value that gives no
    // valid date falls back to its text.
    const QDateTime dt = DbValue::toDateTime(v);
    if (!dt.isValid()) return DbValue::text(v);
    return QLocale::c().toString(dt, format);
}

// Serves a single render() call. m_main stays the outermost report while r changes with each
// subreport, so comparing their addresses tells the two apart.
class Renderer {
public:
    Renderer(const Report& main, RenderedReport& out) : m_main(main), m_out(out) {}

    QString report(const Report& r)
    {
        // Each call has its own data sets, so a subreport's layout cannot see those of its parent.
        // All of them are read before the first section is filled, because a section may refer to
        // any set.
        QHash<QString, Recordset> data;
        for (const ReportTable& t : r.tables()) {
            // A subreport nobody readied reads over its report's log-on, with empty parameter fields.
            Connection* connection = t.loggedOn() ? t.connection() : (&r != &m_main ? mainConnection() : nullptr);
            if (!connection)
                throw ReportError(QStringLiteral("The table \"%1\" of the report \"%2\" is not logged on to the server.")
                                      .arg(t.name, r.name));
            QVariantList params;
            // The values go to the query in the order of t.bind, which must therefore follow the
            // order of the parameters in the SQL.
            for (const QString& b : t.bind) params << r.parameterField(b)->boundValue();
            // Lower-case keys make set names case-insensitive in layouts; rows() and Row::set
            // follow the same rule.
            data.insert(t.name.toLower(), connection->query(t.sql, params));
        }
        QStringList html;
        for (const ReportSection& s : r.sections()) html << section(r, s, data);
        return html.join(QLatin1Char('\n'));
    }

private:
    // Takes the first logged-on table of the main report. Null means there is none, which report()
    // turns into its "not logged on" error.
    Connection* mainConnection() const
    {
        for (const ReportTable& t : m_main.tables())
            if (t.loggedOn()) return t.connection();
        return nullptr;
    }

    // The current position in a repeated section. The default, with no set, stands for a section
    // that is filled once.
    struct Row {
        QString set;   // the repeated data set, lower case
        int index = 0;
    };

    // The reference points into data, so it holds only as long as report() keeps that hash
    // unchanged. An unknown name throws instead of printing a blank.
    const Recordset& rows(const Report& r, const QHash<QString, Recordset>& data, const QString& set) const
    {
        auto it = data.constFind(set.toLower());
        if (it == data.constEnd())
            throw ReportError(QStringLiteral("The report \"%1\" has no data set \"%2\".").arg(r.name, set));
        return it.value();
    }

    QString section(const Report& r, const ReportSection& s, const QHash<QString, Recordset>& data)
    {
        // "when" shows the section only if its set has rows, "empty" only if its set has none.
        // Both are tested before pictures(), so a section left out adds no images to the output.
        if (!s.when.isEmpty() && rows(r, data, s.when).isEmpty()) return {};
        if (!s.empty.isEmpty() && !rows(r, data, s.empty).isEmpty()) return {};
        QString html = pictures(s);
        const QList<ReportToken> tokens = ReportTemplate::tokenize(s.body);
        // Pictures come once, ahead of the rows, and appear even if the repeated set turns out to
        // be empty.
        if (s.repeat.isEmpty()) return html + expand(r, tokens, data, Row{}, false);
        const Recordset& set = rows(r, data, s.repeat);
        QString lastGroup;
        for (int i = 0; i < set.recordCount(); ++i) {
            bool newGroup = false;
            if (!s.group.isEmpty()) {
                if (!set.hasField(s.group))
                    throw ReportError(QStringLiteral("The data set \"%1\" of the report \"%2\" has no column \"%3\".")
                                          .arg(s.repeat, r.name, s.group));
                const QString value = DbValue::text(set.valueAt(i, s.group));
                // Only neighbouring rows are compared, so the query must sort by the group column:
                // A, A, B, A gives three groups. The test for row 0 opens the first group even
                // when its value is empty, like the initial lastGroup.
                newGroup = i == 0 || value != lastGroup;
                lastGroup = value;
            }
            QString anchor;
            // Only groups of the main report enter the viewer's tree; a subreport still gets its
            // group headings through newGroup.
            if (newGroup && &r == &m_main) {
                anchor = QStringLiteral("group-%1").arg(m_out.groups.size() + 1);
                m_out.groups.append({lastGroup, anchor});
            }
            html += expand(r, tokens, data, Row{s.repeat.toLower(), i}, newGroup, anchor);
        }
        return html;
    }

    QString pictures(const ReportSection& s)
    {
        QString html;
        int used = 0;
        const double maxWidth = ReportRenderer::bodyWidthPx(m_main.page);
        for (const ReportPicture& p : s.pictures) {
            // Numbered over the whole output, so a subreport filled several times never reuses a
            // resource name.
            const QString name = QStringLiteral("report-picture-%1").arg(m_out.images.size() + 1);
            m_out.images.append({name, p.image});
            double w = p.width / kTwipsPerPx, h = p.height / kTwipsPerPx;
            const double left = p.left / kTwipsPerPx;
            if (w + left > maxWidth && w > 0) { // too wide for the page: scaled down, proportions kept
                // With a body of 600 px, a left offset of 100 and a width of 1000, f is 0.5 and
                // the picture becomes 500 wide at half its height. An offset beyond the body gives
                // f = 0, not a negative size.
                const double f = qMax(0.0, maxWidth - left) / w;
                w *= f;
                h *= f;
            }
            used = qMax(used, qRound(p.top / kTwipsPerPx + h));
            html += QStringLiteral("<p style=\"margin-left:%1px; margin-top:%2px; margin-bottom:0px\">"
                                   "<img src=\"%3\" width=\"%4\" height=\"%5\"></p>\n")
                        .arg(qRound(left)).arg(qRound(p.top / kTwipsPerPx)).arg(name).arg(qRound(w)).arg(qRound(h));
        }
        const int least = qRound(s.height / kTwipsPerPx);
        // Pads the section to its designed height: with 200 wanted and 150 used, the margin is 49
        // and the paragraph's own 1px text stands for the remaining pixel.
        if (least > used && !s.pictures.isEmpty())
            html += QStringLiteral("<p style=\"margin-top:%1px; margin-bottom:0px; font-size:1px\">&nbsp;</p>\n").arg(least - used - 1);
        return html;
    }

    QString field(const Report& r, const QHash<QString, Recordset>& data, const Row& row, const ReportToken& t)
    {
        const Recordset& set = rows(r, data, t.name);
        if (!set.hasField(t.column))
            throw ReportError(QStringLiteral("The data set \"%1\" of the report \"%2\" has no column \"%3\".")
                                  .arg(t.name, r.name, t.column));
        // Inside the repeated set the field follows the current row; a field of another set shows
        // that set's first row, or nothing if it is empty.
        const int index = row.set == t.name.toLower() ? row.index : 0;
        if (index >= set.recordCount()) return {};
        return formatted(set.valueAt(index, t.column), t.format);
    }

    QString special(const ReportToken& t, const Row& row)
    {
        // These values come from the main report, in subreports too. The names are those listed in
        // ReportTemplate::isSpecial, so a new one belongs in both places.
        if (t.name == QLatin1String("HospitalName")) return m_main.hospitalName();
        if (t.name == QLatin1String("HospitalAddress")) return m_main.hospitalAddress();
        if (t.name == QLatin1String("Title")) return m_main.title;
        if (t.name == QLatin1String("PrintDate"))
            return QLocale::c().toString(m_out.printed, t.format.isEmpty() ? QStringLiteral("MM/dd/yyyy") : t.format);
        if (t.name == QLatin1String("RowNumber")) return QString::number(row.set.isEmpty() ? 1 : row.index + 1);
        return {};
    }

    // The anchor goes inside the first cell or paragraph of the row's HTML, where the document
    // keeps it (between table rows it would be lost).
    static QString anchored(const QString& html, const QString& anchor)
    {
        if (anchor.isEmpty()) return html;
        // The word boundary keeps "thead" from passing as "th" and "pre" as "p". HTML without such
        // an opening tag gets the anchor in front.
        static const QRegularExpression opening(QStringLiteral(R"(<(td|th|p|div|h[1-6]|li)\b[^>]*>)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QString mark = QStringLiteral("<a name=\"%1\"></a>").arg(anchor);
        const auto m = opening.match(html);
        if (!m.hasMatch()) return mark + html;
        return html.left(m.capturedEnd()) + mark + html.mid(m.capturedEnd());
    }

    QString expand(const Report& r, const QList<ReportToken>& tokens, const QHash<QString, Recordset>& data,
                   const Row& row, bool newGroup, const QString& anchor = QString())
    {
        QString html;
        bool skipping = false;
        for (const ReportToken& t : tokens) {
            // Skipped tokens are not evaluated at all, so a subreport inside a group part runs its
            // queries only when a new group starts.
            if (t.kind == ReportToken::GroupOpen) { skipping = !newGroup; continue; }
            if (t.kind == ReportToken::GroupClose) { skipping = false; continue; }
            if (skipping) continue;
            switch (t.kind) {
            case ReportToken::Text: html += t.text; break;
            case ReportToken::Param: {
                const ReportParameterField* f = r.parameterField(t.name);
                if (f && f->hasCurrentValue()) html += escaped(formatted(f->currentValue(), t.format));
                break;
            }
            case ReportToken::Special: html += escaped(special(t, row)); break;
            case ReportToken::Field:
                // ":rtf": a stored rich text (results, templates) shown with its formatting.
                html += t.format == QLatin1String("rtf") ? StoredTextToHtml(field(r, data, row, t))
                                                          : escaped(field(r, data, row, t));
                break;
            case ReportToken::Count: html += QString::number(rows(r, data, t.name).recordCount()); break;
            case ReportToken::Sum: {
                // The total covers the whole set, not just the current group or row.
                const Recordset& set = rows(r, data, t.name);
                if (!set.hasField(t.column))
                    throw ReportError(QStringLiteral("The data set \"%1\" of the report \"%2\" has no column \"%3\".")
                                          .arg(t.name, r.name, t.column));
                QList<double> values;
                for (int i = 0; i < set.recordCount(); ++i) values << DbValue::toDouble(set.valueAt(i, t.column));
                html += escaped(Fmt::sum(values, t.format.isEmpty() ? QStringLiteral("#,##0.00") : t.format));
                break;
            }
            // In a repeated section this reads the subreport's data again for each row. The result
            // is finished HTML and is not escaped.
            case ReportToken::Subreport: html += report(*r.subreport(t.name)); break;
            default: break;
            }
        }
        return anchored(html, anchor);
    }

    const Report& m_main;
    RenderedReport& m_out;
};
}

namespace ReportRenderer {
// A4 portrait with 10 mm margins gives (210 - 20) / 25.4 * 96, about 718 px. Landscape measures
// along the long side, and an unlisted paper name counts as A4.
double bodyWidthPx(const ReportPage& page)
{
    const QPageSize size(page.paper == QLatin1String("Letter") ? QPageSize::Letter
                         : page.paper == QLatin1String("Legal") ? QPageSize::Legal
                                                                 : QPageSize::A4);
    const QSizeF mm = size.size(QPageSize::Millimeter);
    const double width = page.landscape ? mm.height() : mm.width();
    return (width - 2 * page.marginMm) / 25.4 * 96.0;
}

std::shared_ptr<const RenderedReport> render(const Report& report)
{
    auto out = std::make_shared<RenderedReport>();
    out->fileName = report.name;
    out->title = report.title;
    out->hospitalName = report.hospitalName();
    out->hospitalAddress = report.hospitalAddress();
    out->page = report.page;
    // Set before the layout is filled, because the PrintDate field reads it; every use in the
    // report then shows the same moment.
    out->printed = QDateTime::currentDateTime();
    Renderer renderer(report, *out);
    out->html = renderer.report(report);
    return out;
}
}
