// Every posting tells the views of its admission once it commits: the notice names the admission
// posted to, is heard when the transaction it was made in commits and not before, and a posting
// of requests says so as requests.
#include "HeardNotices.h"
#include "returns/ReturnsFixture.h"

#include "assessment/AssessmentRevokeReprint.h"
#include "assessment/CashCMData.h"
#include "charging/ChargeReturnedItems.h"
#include "exam_requests/RequestProcessingData.h"
#include "medication_requests/MedicationRequestData.h"
#include "platform/ui/FlexGrid.h"
#include "shared/clsParameters.h"
#include "support/OneLineAssessment.h"
#include "support/ScriptedValidation.h"

#include <QCoreApplication>
#include <functional>

namespace {

class PostingNoticeTest : public ReturnsTest {
protected:
    // The open requests the department received from the admission that sent it three or more
    // (of the demo's requests in every state).
    QStringList openRequests(QString* idNum)
    {
        const QString open = QStringLiteral("FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RevenueID = 'CL' AND COALESCE(RecordStatus, '') = ''");
        *idNum = conn().scalar(QStringLiteral("SELECT IDNum ") + open + QStringLiteral(" GROUP BY IDNum HAVING COUNT(*) >= 3 ORDER BY IDNum LIMIT 1"))
                     .toString();
        const Recordset rs = conn().query(QStringLiteral("SELECT RequestNum ") + open + QStringLiteral(" AND IDNum = ? ORDER BY RequestNum"), {*idNum});
        QStringList numbers;
        for (int r = 0; r < rs.recordCount(); ++r) numbers << rs.textAt(r, QStringLiteral("RequestNum"));
        return numbers;
    }
    // A pending cash assessment of one line for the admission; its line key.
    QString pendingAssessment(const QString& idNum)
    {
        const QString number = SaveAssessmentRows(conn(), OneLineAssessment(QStringLiteral("100001"), idNum)).assessmentNumber;
        return conn().scalar(QStringLiteral("SELECT LineID FROM STATION..tbCLAssessment WHERE AssessNum = ?"), {number}).toString();
    }
};

TEST_F(PostingNoticeTest, EveryPostingIsHeardByItsAdmissionOnceItCommits)
{
    // two requests of one admission processed together, a third revoked
    QString requestsID;
    const QStringList requests = openRequests(&requestsID);
    ASSERT_GE(requests.size(), 3);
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
             AssessmentListWindow w{&list, {}, {}};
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
             const auto out = RequestProcessingData::ProcessRequests(conn(), {{requests[0], QStringLiteral("EXAM")}, {requests[1], QStringLiteral("EXAM")}},
                                                                     QStringLiteral("CL001"), conn().serverDateTime(), false);
             ASSERT_EQ(out.processed.size(), 2);
         },
         {QStringLiteral("requests ") + requestsID}}, // once for the admission
        {"open request revoked",
         [&] { ASSERT_TRUE(RequestProcessingData::RevokeOpenRequest(conn(), requests[2], QStringLiteral("CL001"), QStringLiteral("DOUBLE"))); },
         {QStringLiteral("requests ") + requestsID}},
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
                                                               Money::fromCentavos(41075), QString(), QStringLiteral("N"), QString()}});
         },
         {QStringLiteral("requests 2026000005")}},
        {"package items returned",
         [&] {
             // the demo's right heart package on its admission's slip, under the demo's main department
             const QString id = QStringLiteral("2026000003"), slip = QStringLiteral("CS000101"), main = QStringLiteral("CL");
             const QString package = QStringLiteral("PKG-RHC");
             SaveReturnedItems(conn(), id, slip, main, package, QStringLiteral("CL001"), {},
                               ReadBasis(conn(), ReturnedItemsBasis(id, slip, main, package)));
         },
         {QStringLiteral("ledger 2026000003")}},
        {"return: the ledger and the return's request records",
         [&] { ReturnPosting::Post(conn(), returnOf(false, QStringLiteral("2026000005"), {{"CS000201", "MED0201", "", 4, 1, Money::fromCentavos(41075), ""}})); },
         {QStringLiteral("ledger 2026000005"), QStringLiteral("requests 2026000005")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QCoreApplication::sendPostedEvents(); // what other workstations of earlier tests announced goes to no view here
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
