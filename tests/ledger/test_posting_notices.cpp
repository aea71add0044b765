// Every posting tells the views of its admission once it commits: the notice names the admission
// posted to, is heard when the transaction it was made in commits and not before, and a posting
// of requests says so as requests.
#include "returns/ReturnsFixture.h"

#include "assessment/AssessmentRevokeReprint.h"
#include "assessment/AssessmentSave.h"
#include "assessment/CashCMData.h"
#include "charging/ChargeReturnedItems.h"
#include "exam_requests/RequestProcessingData.h"
#include "medication_requests/MedicationRequestData.h"
#include "platform/ui/FlexGrid.h"
#include "shared/LedgerNotice.h"
#include "support/ScriptedValidation.h"

#include <functional>

namespace {

// What the views hear, in order: "ledger <admission>" or "requests <admission>".
class HeardNotices : public QObject {
public:
    HeardNotices()
    {
        LedgerNotice::followLedger(this, [this](const QString& idNum) { heard << QStringLiteral("ledger ") + idNum; });
        LedgerNotice::followRequests(this, [this](const QString& idNum) { heard << QStringLiteral("requests ") + idNum; });
    }
    QStringList heard;
};

class PostingNoticeTest : public ReturnsTest {
protected:
    // An open request the department received (of the demo's requests in every state).
    QString openRequest(int skip, QString* idNum)
    {
        const Recordset rs = conn().query(QStringLiteral("SELECT RequestNum, IDNum FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RevenueID = 'CL' "
                                                         "AND COALESCE(RecordStatus, '') = '' ORDER BY RequestNum"));
        EXPECT_GT(rs.recordCount(), skip);
        *idNum = rs.textAt(skip, QStringLiteral("IDNum")).trimmed();
        return rs.textAt(skip, QStringLiteral("RequestNum"));
    }
    // A pending cash assessment of one line for the admission; its line key.
    QString pendingAssessment(const QString& idNum)
    {
        AssessmentSaveInput in;
        in.hospNum = QStringLiteral("100001");
        in.idNum = idNum;
        in.userId = QStringLiteral("CL001");
        in.employeeCode = QStringLiteral("CL001");
        in.counterStation = QStringLiteral("CL");
        QStringList row;
        for (int c = 0; c < 20; ++c) row << QString();
        row[1] = QStringLiteral("HS");
        row[2] = QStringLiteral("HS001");
        row[4] = QStringLiteral("1");
        row[5] = row[6] = QStringLiteral("450");
        in.rows = {row};
        const QString number = SaveAssessmentRows(conn(), in).assessmentNumber;
        return conn().scalar(QStringLiteral("SELECT LineID FROM STATION..tbCLAssessment WHERE AssessNum = ?"), {number}).toString();
    }
};

TEST_F(PostingNoticeTest, EveryPostingIsHeardByItsAdmissionOnceItCommits)
{
    QString processedID, revokedID;
    const QString processed = openRequest(0, &processedID), revoked = openRequest(1, &revokedID);
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, RevenueID, ItemID, Description, Quantity, "
                                  "Amount, Status, ORNumber) VALUES ('CL7001', 'CASH', 'TX0041', 'HS', 'HS001', 'ECG 12 LEADS', 2, 301, 'PAID', "
                                  "'OR9001')"));
    // the assessments list of a window, on a pending assessment
    FlexGrid list;
    list.setRows(2);
    list.setCols(13);
    list.setTextMatrix(1, 1, pendingAssessment(QStringLiteral("TX0022")));
    list.setTextMatrix(1, 11, QStringLiteral("PENDING"));
    struct Case {
        const char* name;
        std::function<void()> post;
        QStringList heard;
    };
    const QList<Case> cases{
        {"assessment",
         [&] { pendingAssessment(QStringLiteral("TX0021")); },
         {QStringLiteral("ledger TX0021")}},
        {"assessment revoked",
         [&] {
             list.setCurrentCell(1, 1);
             AssessmentListWindow w{&list, {}, {}, nullptr};
             w.header.idNum = QStringLiteral("TX0022");
             queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("WRONG ITEM"));
             ASSERT_TRUE(RevokeAssessment(w, CashAssessmentTexts())) << UiScript::lastText().toStdString();
         },
         {QStringLiteral("ledger TX0022")}},
        {"cash credit memo",
         [&] {
             SaveCashCMAdvice(conn(), QStringLiteral("TX0041"), QStringLiteral("OR9001"), QStringLiteral("REYES, ANA"), QStringLiteral("CL001"),
                              {{QStringLiteral("HS001"), QStringLiteral("HS"), QStringLiteral("ECG 12 LEADS"), QStringLiteral("2"), QStringLiteral("301")}});
         },
         {QStringLiteral("ledger TX0041")}},
        {"requests processed",
         [&] {
             const auto out = RequestProcessingData::ProcessRequests(conn(), {{processed, QStringLiteral("EXAM")}}, QStringLiteral("CL001"),
                                                                     conn().serverDateTime(), QString(), QString(), false);
             ASSERT_EQ(out.processed.size(), 1);
         },
         {QStringLiteral("requests ") + processedID}},
        {"open request revoked",
         [&] { ASSERT_TRUE(RequestProcessingData::RevokeOpenRequest(conn(), revoked, QStringLiteral("CL001"), QStringLiteral("DOUBLE"))); },
         {QStringLiteral("requests ") + revokedID}},
        {"medicines requested",
         [&] {
             MedicationRequestData::RequestSave in;
             in.hospNum = QStringLiteral("H-TEST");
             in.idNum = QStringLiteral("2026000005");
             in.patientType = QStringLiteral("I");
             in.revenue = QStringLiteral("PH");
             in.userId = QStringLiteral("CL001");
             in.stationId = QStringLiteral("CL");
             MedicationRequestData::SaveRequests(conn(), in, {{QStringLiteral("MED0201"), QStringLiteral("HEPARIN"), QString(), QStringLiteral("1"),
                                                               QStringLiteral("410.75"), QString(), QStringLiteral("N"), QString()}});
         },
         {QStringLiteral("requests 2026000005")}},
        {"package items returned",
         [&] { SaveReturnedItems(conn(), QStringLiteral("2026000005"), QStringLiteral("CS000201"), QStringLiteral("CL001"), {}); },
         {QStringLiteral("ledger 2026000005")}},
        {"return: the ledger and the return's request records",
         [&] { ReturnPosting::Post(conn(), returnOf(false, QStringLiteral("2026000005"), {{"CS000201", "MED0201", "", "4", "1", "410.75", ""}})); },
         {QStringLiteral("ledger 2026000005"), QStringLiteral("requests 2026000005")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HeardNotices views;
        {
            TransactionGuard outer(conn());
            k.post();
            EXPECT_TRUE(views.heard.isEmpty()) << "heard before the commit: " << views.heard.join(QLatin1Char('|')).toStdString();
            outer.commit();
        }
        EXPECT_EQ(views.heard, k.heard);
    }
}

} // namespace
