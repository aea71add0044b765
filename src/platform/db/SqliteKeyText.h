#pragma once
// SQLite's key function "keytext(x)" (KeySql::expandFold), for every handle that runs the station's
// statements or writes its file: the data layer's, the loadable module's and the benchmarks' floor.
// The includer brings sqlite3.h, or sqlite3ext.h for a loadable module, first.
#include "platform/text/KeyFold.h"

#include <string>

inline void SqliteKeyText(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    std::string folded;
    KeyFold::foldUtf8(sqlite3_value_text(argv[0]), std::size_t(sqlite3_value_bytes(argv[0])), folded);
    sqlite3_result_text(ctx, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
}

// Indexes hold it, so it is deterministic, and innocuous so that a schema may use it.
inline int RegisterSqliteKeyText(sqlite3* db)
{
    return sqlite3_create_function(db, "keytext", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, &SqliteKeyText,
                                   nullptr, nullptr);
}
