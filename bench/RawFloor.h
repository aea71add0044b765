#pragma once
// The floor of an action: its statements through the raw driver (the SQLite C API, or libpq on
// PostgreSQL), the least a careful C program would do: each prepared once and kept, its parameters
// typed, every value of every row read where the driver keeps it.
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

struct RawStatement {
    QString sql;         // as the engine gets it
    QVariantList values; // as bound
    bool ahead = false;  // PostgreSQL: sent in the program's pipeline of reads, ahead of its query
};

class RawFloor {
public:
    explicit RawFloor(const ConnectionSettings& settings);
    ~RawFloor();
    RawFloor(const RawFloor&) = delete;
    RawFloor& operator=(const RawFloor&) = delete;

    // The statements of one run made ready once: each prepared and kept (on PostgreSQL a read
    // without values too), its values converted as the driver takes them, so that a replay only
    // binds what is ready and steps. inTransaction: replayed between BEGIN and ROLLBACK.
    struct Run;
    std::shared_ptr<const Run> ready(const std::vector<RawStatement>& statements, bool inTransaction);
    // Runs them in order, reading every value of every row. Reads the program sends together in one
    // pipeline go out together here too, each read back in its turn.
    void replay(const Run& run);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
