// The GBK collation as a loadable SQLite extension, so that the stock sqlite3 shell and other
// SQLite tools can read the program's tables: ".load <build folder>/gbk" in the shell.
#include "platform/db/GbkCollation.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int sqlite3_gbk_init(sqlite3* db, char**,
                                                                       const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_collation_v2(db, "GBK", SQLITE_UTF8, nullptr, &db::gbk::collateUtf8, nullptr);
}
