#pragma once
// What the list-window benchmarks share: the window's statement as the engine runs it, the
// C API and shell peers over a statement, a check that a peer lists the window's rows, and a
// statement opened through a window's own query and grid.
#include "bench/BenchFind.h"
#include "bench/BenchPeers.h"
#include "bench/PairedRounds.h"
#include "controls/FindCondition.h"
#include "controls/XBNDBGrid.h"
#include "core/XBQuery.h"
#include "platform/db/LocalSql.h"
#include "platform/db/Query.h"

#include <QTableView>
#include <cstdio>
#include <functional>

namespace bench {

struct Statement {
    QString sql; // SQLite's
    QVariantList values;
};

// The window's statement as the engine runs it, with its bound values.
inline Statement statementOf(TQuery& q) {
    Statement s{db::translateLocalSql(q.SQLText()), {}};
    for (int i = 1; const TParam* p = q.Params().FindParam(QStringLiteral("FIND%1").arg(i)); ++i)
        s.values << p->Value();
    return s;
}

// Says where a peer's statement gives another number of rows than the window lists.
inline void checkRows(TDatabase& db, const char* name, const Statement& s, int listed) {
    int rows = -1;
    CApiMs(db, s.sql, s.values, &rows);
    if (rows != listed) std::printf("%s: %d rows, the window lists %d\n", name, rows, listed);
}

inline Peer cApi(TDatabase& db, const char* name, const std::function<Statement()>& statement) {
    return {name, [&db, statement] {
                const Statement s = statement();
                return CApiMs(db, s.sql, s.values);
            }};
}
inline Peer shell(TDatabase& db, const char* name, const std::function<Statement()>& statement) {
    return {name, [&db, statement] {
                const Statement s = statement();
                return ShellMs(db.FileName(), s.sql, s.values);
            }};
}

// `s` through the window's own query and grid, as the window opens a list.
template <class Form> void openThroughWindow(Form& form, const Statement& s) {
    form.DBGrid1->setUpdatesEnabled(false);
    form.Query->XBQueryClose();
    form.Query->SetSQL(s.sql);
    BindFindParams(*form.Query, s.values);
    form.Query->XBQueryOpen();
    form.DBGrid1->setUpdatesEnabled(true);
    form.DBGrid1->ClearColumnsBuilt();
    form.DBGrid1->BuildGridColumns();
    form.DBGrid1->View()->viewport()->repaint();
}

} // namespace bench
