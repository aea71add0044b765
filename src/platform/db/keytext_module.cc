// A loadable SQLite module with the key rule's function, for other programs that write the
// station's SQLite file: its indexes fold keys by keytext(), so a writer must have the function
// ("sqlite3 FILE" then ".load libcathlab_keytext"). The program registers the same function itself,
// and, as it does, keeps an older SQLite from answering a join through those indexes with no row.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1
// after sqlite3ext.h
#include "platform/db/SqliteKeyText.h"

extern "C" __attribute__((visibility("default"))) int sqlite3_cathlabkeytext_init(sqlite3* db, char**, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    AvoidSqliteExpressionBloomFilter(db);
    return RegisterSqliteKeyText(db);
}
