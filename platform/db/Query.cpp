/*
 * Runs SQL through SQLite for a data set, either reading a whole result into the row store or
 * executing a statement for its effect. Each path translates the text with translateLocalSql,
 * makes a TStatement from it, binds values by name and steps it to the end. The parameter list is
 * rebuilt when it is needed and the text has changed. An open query is registered with its
 * database, and closing or destroying it removes the entry.
 */
#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/LocalSql.h"
#include "platform/system/Exceptions.h"

#include <sqlite3.h>

TParam* TParams::FindParam(const QString& name) const {
    for (const auto& p : items)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

TParam* TParams::ParamByName(const QString& name) const {
    TParam* p = FindParam(name);
    if (!p)
        throw EDatabaseError(DbErrorCode::General, 0, QStringLiteral("Parameter '%1' not found").arg(name));
    return p;
}

// Keeps the TParam object of each name that is still present, so its value and pointers to it
// survive a change of the SQL; parameters no longer named are destroyed.
void TParams::Rebuild(const QStringList& names) {
    std::vector<std::unique_ptr<TParam>> next;
    for (const QString& n : names) {
        // Entries already moved to next are null, hence the test of p.
        auto it = std::find_if(items.begin(), items.end(), [&](const auto& p) {
            return p && p->Name().compare(n, Qt::CaseInsensitive) == 0;
        });
        if (it != items.end())
            next.push_back(std::move(*it));
        else
            next.push_back(std::make_unique<TParam>(n));
    }
    items = std::move(next);
}

TQuery::TQuery(QObject* owner) : TDataSet(owner) {}

TQuery::~TQuery() {
    // The pointer is used only if the name still finds that same database; one that has gone or
    // been replaced is left alone.
    if (registeredOn && TDatabase::Find(dbName) == registeredOn) registeredOn->UnregisterDataSet(this);
}

TDatabase& TQuery::Database() const {
    return TDatabase::Named(dbName);
}

void TQuery::SetSQL(const QString& text) {
    Close();
    sql = text.split(QLatin1Char('\n'));
}

void TQuery::syncParams() {
    const QString text = SQLText();
    // Unchanged text is not parsed again. With paramCheck off, new text leaves the list empty.
    if (text == parsedText) return;
    parsedText = text;
    params.Rebuild(paramCheck ? db::parameterNames(text) : QStringList());
}

TParams& TQuery::Params() {
    syncParams();
    return params;
}

TParam* TQuery::ParamByName(const QString& name) {
    return Params().ParamByName(name);
}

void TQuery::bindParams(TStatement& st) {
    syncParams();
    // Parameter names match ignoring case, so every spelling of a name gets its value.
    for (int index = 1; index <= st.ParameterCount(); ++index) {
        const char* raw = sqlite3_bind_parameter_name(st.get(), index);
        // Parameters without a name or with another prefix are passed over, and SQLite reads an
        // unbound one as NULL.
        if (!raw || raw[0] != ':') continue;
        if (const TParam* p = params.FindParam(QString::fromUtf8(raw + 1))) st.Bind(index, p->Value());
    }
}

void TQuery::InternalOpen() {
    TDatabase& database = Database();
    TStatement st(database, db::translateLocalSql(SQLText()));
    bindParams(st);
    sqlite3_stmt* s = st.get();
    const int n = sqlite3_column_count(s);
    // Checked before the first Step, so a statement such as a plain UPDATE is refused without
    // being run.
    if (n == 0)
        throw EDatabaseError(DbErrorCode::General, 0, QStringLiteral("Statement returns no result set"),
                             st.Sql());

    // Declared types give the field types; a computed column takes the type of its first value,
    // and becomes a float when any of its values is real.
    std::vector<TFieldType> types(n, TFieldType::ftUnknown);
    std::vector<int> sizes(n, 0);
    std::vector<char> computed(n, 0);
    for (int c = 0; c < n; ++c) {
        if (const char* decl = sqlite3_column_decltype(s, c))
            types[c] = fieldTypeFromDeclared(QString::fromUtf8(decl), &sizes[c]);
        computed[c] = types[c] == TFieldType::ftUnknown;
    }
    // For the values NULL, 3, 2.5 the loop skips the NULL, takes ftInteger from 3 and widens it to
    // ftFloat at 2.5. Once a computed column is text, later numbers do not change it.
    auto typeComputed = [&](int c, int sqliteType) {
        TFieldType& t = types[c];
        if (t == TFieldType::ftUnknown)
            t = sqliteType == SQLITE_INTEGER ? TFieldType::ftInteger
                : sqliteType == SQLITE_FLOAT ? TFieldType::ftFloat
                : sqliteType == SQLITE_BLOB  ? TFieldType::ftBlob
                                             : TFieldType::ftString;
        else if (t == TFieldType::ftInteger && sqliteType == SQLITE_FLOAT)
            t = TFieldType::ftFloat;
    };
    db::RowStore& store = rows();
    db::RowStore::Writer row(store);
    // Text is read as the bytes it is stored in, which are UTF-8 in a UTF-8 database: SQLite then
    // hands over its own bytes instead of copying them to add a terminating zero.
    const bool utf8 = database.TextIsUtf8();
    // Each cell is read through its value: its type, then its value (and its length for text and
    // blobs), written once into the row's block.
    while (st.Step()) {
        row.begin();
        for (int c = 0; c < n; ++c) {
            sqlite3_value* v = sqlite3_column_value(s, c);
            const int type = sqlite3_value_type(v);
            switch (type) {
            case SQLITE_INTEGER:
                row.addInt(sqlite3_value_int64(v));
                break;
            case SQLITE_FLOAT:
                row.addReal(sqlite3_value_double(v));
                break;
            case SQLITE_TEXT: {
                // The pointer is fetched before the length: sqlite3_value_text may convert to
                // UTF-8, and the byte count must be that of the converted text.
                const void* text = utf8 ? sqlite3_value_blob(v) : sqlite3_value_text(v);
                row.addText(static_cast<const char*>(text), sqlite3_value_bytes(v));
                break;
            }
            case SQLITE_BLOB: {
                const void* blob = sqlite3_value_blob(v);
                row.addBlob(blob, sqlite3_value_bytes(v));
                break;
            }
            default:
                row.addNull();
                // Goes on to the next column, so a NULL never decides a type.
                continue;
            }
            if (computed[c]) typeComputed(c, type);
        }
        store.append(row);
    }
    // Fields are added after the rows because computed types are known only then; a computed
    // column with nothing but NULLs, or no rows, becomes a string.
    for (int c = 0; c < n; ++c) {
        if (types[c] == TFieldType::ftUnknown) types[c] = TFieldType::ftString;
        addDataField(QString::fromUtf8(sqlite3_column_name(s, c)), types[c], sizes[c]);
    }
    // Comes last, so an exception further up leaves no registration behind.
    database.RegisterDataSet(this);
    registeredOn = &database;
}

void TQuery::InternalClose() {
    if (registeredOn && TDatabase::Find(dbName) == registeredOn) registeredOn->UnregisterDataSet(this);
    registeredOn = nullptr;
}

void TQuery::ExecSQL() {
    TDatabase& database = Database();
    TStatement st(database, db::translateLocalSql(SQLText()));
    bindParams(st);
    // Rows the statement may return are discarded.
    while (st.Step()) {
    }
    affected = sqlite3_changes(database.Handle());
}

void TQuery::ApplyCachedChange(TUpdateKind kind, const QStringList& columns, const db::Cells& oldValues,
                               const db::Cells& newValues) {
    if (!UpdateObject())
        throw EDatabaseError(DbErrorCode::General, 0, QStringLiteral("No update object for cached updates"));
    const QStringList& lines = kind == TUpdateKind::ukInsert   ? UpdateObject()->InsertSQL
                               : kind == TUpdateKind::ukModify ? UpdateObject()->ModifySQL
                                                               : UpdateObject()->DeleteSQL;
    const QString text = lines.join(QLatin1Char('\n'));
    // A kind of change with no SQL is skipped without an error.
    if (text.trimmed().isEmpty()) return;
    TDatabase& database = Database();
    TStatement st(database, db::translateLocalSql(text));
    for (const QString& p : db::parameterNames(text)) {
        // :OLD_ID takes column ID from oldValues, while :ID takes it from newValues.
        const bool old = p.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const QString col = old ? p.mid(4) : p;
        const int c =
            int(std::find_if(columns.begin(), columns.end(),
                             [&](const QString& n) { return n.compare(col, Qt::CaseInsensitive) == 0; }) -
                columns.begin());
        const db::Cells& values = old ? oldValues : newValues;
        // With cells no longer than columns, a name that matches no column lies past their end and
        // binds a null value.
        st.Bind(st.ParameterIndex(p), c < int(values.size()) ? values[c] : QVariant());
    }
    while (st.Step()) {
    }
}
