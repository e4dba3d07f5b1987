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

void TParams::Rebuild(const QStringList& names) {
    std::vector<std::unique_ptr<TParam>> next;
    for (const QString& n : names) {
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
    if (n == 0)
        throw EDatabaseError(DbErrorCode::General, 0, QStringLiteral("Statement returns no result set"),
                             st.Sql());

    // Declared types give the field types; a computed column takes the type of its first value.
    std::vector<TFieldType> types(n, TFieldType::ftUnknown);
    std::vector<int> sizes(n, 0);
    for (int c = 0; c < n; ++c) {
        const char* decl = sqlite3_column_decltype(s, c);
        if (decl) types[c] = fieldTypeFromDeclared(QString::fromUtf8(decl), &sizes[c]);
    }
    db::RowStore& store = rows();
    db::RowStore::Builder b;
    std::vector<bool> typed(n, false);
    while (st.Step()) {
        b.begin();
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                b.addInt(sqlite3_column_int64(s, c));
                break;
            case SQLITE_FLOAT:
                b.addReal(sqlite3_column_double(s, c));
                if (typed[c] && types[c] == TFieldType::ftInteger && !sqlite3_column_decltype(s, c))
                    types[c] = TFieldType::ftFloat; // a computed column with any real value is a float
                break;
            case SQLITE_TEXT:
                b.addText(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                          sqlite3_column_bytes(s, c));
                break;
            case SQLITE_BLOB:
                b.addBlob(sqlite3_column_blob(s, c), sqlite3_column_bytes(s, c));
                break;
            default:
                b.addNull();
                continue;
            }
            if (types[c] == TFieldType::ftUnknown && !typed[c]) {
                typed[c] = true;
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER:
                    types[c] = TFieldType::ftInteger;
                    break;
                case SQLITE_FLOAT:
                    types[c] = TFieldType::ftFloat;
                    break;
                case SQLITE_BLOB:
                    types[c] = TFieldType::ftBlob;
                    break;
                default:
                    types[c] = TFieldType::ftString;
                }
            }
        }
        store.appendEncoded(b.finish());
    }
    for (int c = 0; c < n; ++c) {
        if (types[c] == TFieldType::ftUnknown) types[c] = TFieldType::ftString;
        addDataField(QString::fromUtf8(sqlite3_column_name(s, c)), types[c], sizes[c]);
    }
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
    if (text.trimmed().isEmpty()) return;
    TDatabase& database = Database();
    TStatement st(database, db::translateLocalSql(text));
    for (const QString& p : db::parameterNames(text)) {
        const bool old = p.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const QString col = old ? p.mid(4) : p;
        const int c =
            int(std::find_if(columns.begin(), columns.end(),
                             [&](const QString& n) { return n.compare(col, Qt::CaseInsensitive) == 0; }) -
                columns.begin());
        const db::Cells& values = old ? oldValues : newValues;
        st.Bind(st.ParameterIndex(p), c < int(values.size()) ? values[c] : QVariant());
    }
    while (st.Step()) {
    }
}
