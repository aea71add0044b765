#pragma once
#include <QString>
#include <stdexcept>

// A failed database call. what() is the description that the error notice shows.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& description, const QString& code = QString(), const QString& serverText = QString())
        : std::runtime_error(description.toStdString()), m_description(description), m_code(code),
          m_serverText(serverText.isEmpty() ? description : serverText) {}
    const QString& description() const { return m_description; }
    // The engine's own words, where the description words the failure for the user (a refused write).
    const QString& serverText() const { return m_serverText; }
    // The engine's own code of the failure, where it gave one: SQLite's primary result code ("8"
    // read-only, "11" damaged file, "26" not a database), PostgreSQL's SQLSTATE ("42501").
    const QString& code() const { return m_code; }
    // The disk that holds the database had no room (SQLite's "13", PostgreSQL's disk_full "53100").
    bool diskFull() const { return m_code == QLatin1String("13") || m_code == QLatin1String("53100"); }

private:
    QString m_description;
    QString m_code;
    QString m_serverText;
};

// The link to the database server is lost: the server ended the session or cannot be reached. The
// connection makes it again at the next statement outside a transaction. toldBefore: an earlier
// error of the same outage already said so (the server is still away).
class DbLinkLost : public DbError {
public:
    DbLinkLost(const QString& description, bool toldBefore) : DbError(description), m_toldBefore(toldBefore) {}
    bool toldBefore() const { return m_toldBefore; }

private:
    bool m_toldBefore;
};

// A save whose commit's answer was lost is not known yet to have been kept or not (the server still
// cannot be reached to ask): nothing else is saved until it is.
class SaveOutcomeUnknown : public DbError {
public:
    using DbError::DbError;
};

// The tables under a save were changed meanwhile (the program's tables brought up to date by a
// newer build) and the server refused a statement it had prepared before: it ended the save's
// transaction, so nothing was saved. Saving again works: the statements are prepared afresh.
class DbTablesChanged : public DbError {
public:
    DbTablesChanged()
        : DbError(QStringLiteral("The database's tables were changed while this was being saved, so nothing was saved. "
                                 "Please save again.")) {}
};

// Another session kept what a statement needs (rows, a table, the SQLite file) for longer than the
// connection waits for it (Connection::lockWait: PostgreSQL's lock time-out, SQLite's busy time-out).
// Nothing was written; saving: it failed inside a transaction, which its caller rolls back. Its
// words say who kept what (Connection::setWaitWords).
class DbWaitedTooLong : public DbError {
public:
    DbWaitedTooLong(const QString& description, const QString& code, const QString& serverText, bool saving)
        : DbError(description, code, serverText), m_saving(saving) {}
    bool saving() const { return m_saving; }

private:
    bool m_saving;
};
