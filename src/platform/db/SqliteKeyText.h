#pragma once
// SQLite's key function "keytext(x)" (KeySql::expandFold), for every handle that runs the station's
// statements or writes its file: the data layer's, the loadable module's and the benchmarks' floor;
// and the guard those handles need over its indexes.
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

// Before 3.41.2 SQLite's Bloom filter over an index on an expression (every index over keytext() is
// one) finds no row for a join once the file has statistics (ANALYZE, as a hospital's tools may run):
// every handle that reads through those indexes turns that optimization off there.
inline void AvoidSqliteExpressionBloomFilter(sqlite3* db)
{
    if (sqlite3_libversion_number() >= 3041002) return;
    constexpr unsigned kBloomFilter = 0x00080000, kBloomPulldown = 0x00100000; // the library's own bits
    sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db, kBloomFilter | kBloomPulldown);
}
