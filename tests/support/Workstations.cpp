#include "support/Workstations.h"

#include "platform/db/Connection.h"
#include "support/StartingLine.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <atomic>
#include <latch>
#include <thread>

std::vector<QStringList> RunWorkstationsAtOnce(int workstations, const std::function<QStringList(Connection& c, int workstation)>& body)
{
    std::vector<QStringList> results(static_cast<size_t>(workstations));
    std::vector<QString> errors(static_cast<size_t>(workstations));
    StartingLine line(workstations);
    {
        std::vector<std::jthread> threads;
        for (int k = 0; k < workstations; ++k)
            threads.emplace_back([&, k] {
                StartingLine::Place place(line);
                try {
                    auto c = TestDatabase::openAnother();
                    place.wait();
                    results[size_t(k)] = body(*c, k);
                } catch (const std::exception& e) {
                    errors[size_t(k)] = QString::fromLocal8Bit(e.what());
                }
            });
    } // the threads join here
    for (int k = 0; k < workstations; ++k)
        if (!errors[size_t(k)].isEmpty()) ADD_FAILURE() << "workstation " << k + 1 << ": " << errors[size_t(k)].toStdString();
    return results;
}

void CommitOnceAnotherStarts(Connection& first, const std::function<void(Connection& c)>& second)
{
    std::latch started(1);
    std::atomic_bool told{false};
    const auto tell = [&] {
        if (!told.exchange(true)) started.count_down();
    };
    QString error;
    std::thread other([&] {
        try {
            auto c = TestDatabase::openAnother();
            c->setStatementObserver([&](const QString&, const QVariantList&) { tell(); });
            second(*c);
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
        tell();
    });
    started.wait();
    first.commitTrans();
    other.join();
    if (!error.isEmpty()) ADD_FAILURE() << "second workstation: " << error.toStdString();
}

QSet<QString> Distinct(const std::vector<QStringList>& lists)
{
    QSet<QString> all;
    for (const QStringList& list : lists)
        for (const QString& text : list) all.insert(text);
    return all;
}
