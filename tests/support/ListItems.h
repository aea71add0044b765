#pragma once
// Items of the lists a test checks (the message boxes shown, the report calls made, any other list),
// taken without crashing the binary: an item the list does not have fails the running test at the
// caller's line, saying what the list holds, and an empty item is given, so the test's later checks
// report their values and the binary's other tests still run.
#include "platform/report/ReportLog.h"
#include "platform/ui/MessageBox.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <type_traits>

namespace ListItems {
// The position of `index` in a list of `size` (a negative index counts from the end: -1 is the
// last), or -1 when the list has none there.
inline qsizetype position(qsizetype index, qsizetype size)
{
    const qsizetype i = index < 0 ? size + index : index;
    return i >= 0 && i < size ? i : -1;
}
inline std::string itemName(qsizetype index)
{
    return index == -1 ? std::string("the last item") : "item " + std::to_string(index);
}
} // namespace ListItems

// The item at `index` of the list, by value.
template <typename List>
auto ItemAt(const List& list, qsizetype index, const std::source_location& at = std::source_location::current())
    -> std::remove_cvref_t<decltype(list[0])>
{
    const qsizetype size = qsizetype(list.size());
    if (const qsizetype i = ListItems::position(index, size); i >= 0) return list[i];
    ADD_FAILURE_AT(at.file_name(), int(at.line())) << "The list has no " << ListItems::itemName(index) << ": it holds " << size
                                                   << " item(s).";
    return {};
}

// The message box shown `index`-th (0 the first, -1 the last); one not shown fails naming the texts
// that were.
inline const ShownMessage& ShownBox(qsizetype index, const std::source_location& at = std::source_location::current())
{
    const QList<ShownMessage>& shown = UiScript::shown();
    if (const qsizetype i = ListItems::position(index, shown.size()); i >= 0) return shown[i];
    ADD_FAILURE_AT(at.file_name(), int(at.line()))
        << "No message box " << (index == -1 ? std::string("was shown") : "number " + std::to_string(index) + " was shown") << ": "
        << (shown.isEmpty() ? std::string("none was") : shown.size() == 1 ? "one was: " : std::to_string(shown.size()) + " were: ")
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    static const ShownMessage none;
    return none;
}
inline const ShownMessage& LastShown(const std::source_location& at = std::source_location::current()) { return ShownBox(-1, at); }

// The report call made `index`-th (0 the first, -1 the last); one not made fails naming the reports
// that were.
inline const ReportCall& ReportCallAt(qsizetype index, const std::source_location& at = std::source_location::current())
{
    const QList<ReportCall>& calls = ReportLog::calls();
    if (const qsizetype i = ListItems::position(index, calls.size()); i >= 0) return calls[i];
    QStringList made;
    for (const ReportCall& c : calls) made << c.file;
    ADD_FAILURE_AT(at.file_name(), int(at.line()))
        << "No report call " << (index == -1 ? std::string("was made") : "number " + std::to_string(index) + " was made") << ": "
        << (calls.isEmpty() ? std::string("none was") : std::to_string(calls.size()) + " made: ")
        << made.join(QStringLiteral(" | ")).toStdString();
    static const ReportCall none;
    return none;
}
inline const ReportCall& LastReportCall(const std::source_location& at = std::source_location::current())
{
    return ReportCallAt(-1, at);
}
