#pragma once
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QDebug>

#include <memory>

// A role of this PostgreSQL server, made for one test and dropped at its end with what it was given.
class OtherRole {
public:
    OtherRole(Connection& owner, const QString& tag)
        : m_owner(owner), m_name(QStringLiteral("cltest_%1_%2").arg(QCoreApplication::applicationPid()).arg(tag))
    {
        m_owner.execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_name));
        m_owner.execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(m_name));
    }
    ~OtherRole()
    {
        try {
            // what others made inside the role's own (another user's table in its schema) goes with it
            m_owner.execute(QStringLiteral("DROP OWNED BY %1 CASCADE").arg(m_name));
            m_owner.execute(QStringLiteral("DROP ROLE %1").arg(m_name));
        } catch (const DbError& e) {
            qWarning().noquote() << QStringLiteral("The role was left: ") + e.description();
        }
    }
    OtherRole(const OtherRole&) = delete;
    OtherRole& operator=(const OtherRole&) = delete;
    const QString& name() const { return m_name; }
    std::unique_ptr<Connection> connect() const
    {
        ConnectionSettings s = m_owner.settings();
        s.user = m_name;
        s.password.clear();
        return Connection::open(s);
    }

private:
    Connection& m_owner;
    QString m_name;
};
