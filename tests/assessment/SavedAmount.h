#pragma once
// After a save that showed its slip: the assessment's one line and the slip's line keep the amount
// the grid showed, and the slip prints it.
#include "support/ListItems.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>
#include <string>

inline void ExpectSavedAndPrinted(Connection& c, const std::string& grid, const QString& printed)
{
    ASSERT_FALSE(ReportLog::calls().isEmpty()) << UiScript::lastText().toStdString();
    const ReportCall& slip = LastReportCall();
    const QString number = slip.params.value(0).toString();
    const QString line = QStringLiteral("SELECT Amount FROM STATION..%1 WHERE AssessNum = ?");
    for (const QString table : {QStringLiteral("tbCLAssessment"), QStringLiteral("tbCLAssessPrint")})
        EXPECT_EQ(DbValue::text(c.scalar(line.arg(table), {number})).toStdString(), grid) << table.toStdString();
    EXPECT_TRUE(slip.text.contains(printed)) << slip.text.toStdString();
}
