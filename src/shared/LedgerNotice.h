#pragma once
// The one notice that an admission's ledger (charges, returns, revocations, late charges, cash
// assessments) or its requests changed, given after the commit that changed them: every open view
// of that admission reloads itself from it, whichever window posted.
#include <QObject>
#include <QString>

class Connection;

class LedgerNotice : public QObject {
    Q_OBJECT
public:
    static LedgerNotice& instance();

    // Called by a posting inside its transaction: the notice goes out once it commits (never for
    // a rollback), on the thread that owns the views.
    static void ledgerChanged(Connection& c, const QString& idNum);
    static void requestsChanged(Connection& c, const QString& idNum);

    // Whether a notice names the admission a view shows (numbers compared as the lists write them).
    static bool isFor(const QString& noticeIdNum, const QString& viewIdNum);

Q_SIGNALS:
    void ledgerChangedFor(const QString& idNum);
    void requestsChangedFor(const QString& idNum);
};
