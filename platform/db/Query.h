#pragma once
// A dataset over one SQL statement in the old engine's local SQL, with :NAME parameters,
// on the connection named by DatabaseName. Open runs a SELECT and holds all its rows;
// ExecSQL runs any other statement.
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TDatabase;

class TParam {
public:
    explicit TParam(QString n) : name(std::move(n)) {}
    const QString& Name() const { return name; }
    QVariant Value() const { return value; }
    void SetValue(const QVariant& v) { value = v; }
    QString AsString() const { return value.toString(); }
    void SetAsString(const QString& s) { value = s; }
    void SetAsInteger(qint64 i) { value = i; }
    void SetAsFloat(double d) { value = d; }
    void SetAsDate(const QDate& d) { value = d; }
    void SetAsBoolean(bool b) { value = b; }
    void Clear() { value = QVariant(); }
    bool IsNull() const { return value.isNull(); }

private:
    QString name;
    QVariant value;
};

class TParams {
public:
    int Count() const { return int(items.size()); }
    TParam* Items(int i) const { return items[i].get(); }
    TParam* FindParam(const QString& name) const;
    // Throws EDatabaseError when absent.
    TParam* ParamByName(const QString& name) const;
    // Keeps the values of parameters whose names stay.
    void Rebuild(const QStringList& names);

private:
    std::vector<std::unique_ptr<TParam>> items;
};

// Three statements that write cached changes: `:COL` is a new value, `:OLD_COL` an old one.
class TUpdateSQL {
public:
    QStringList InsertSQL;
    QStringList ModifySQL;
    QStringList DeleteSQL;
};

class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject* owner = nullptr);
    ~TQuery() override;

    QString DatabaseName() const { return dbName; }
    void SetDatabaseName(const QString& n) { dbName = n; }
    // The connection this query runs on; throws when it does not exist.
    TDatabase& Database() const;

    // The statement as lines.
    QStringList& SQL() { return sql; }
    const QStringList& SQL() const { return sql; }
    void SetSQL(const QString& text);
    QString SQLText() const { return sql.join(QLatin1Char('\n')); }

    // Off: the text is not scanned for parameters.
    bool ParamCheck() const { return paramCheck; }
    void SetParamCheck(bool on) { paramCheck = on; }
    TParams& Params();
    TParam* ParamByName(const QString& name);

    // Runs a statement that returns no rows.
    void ExecSQL();
    int RowsAffected() const { return affected; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void ApplyCachedChange(TUpdateKind kind, const QStringList& columns, const db::Cells& oldValues,
                           const db::Cells& newValues) override;

private:
    void syncParams();
    void bindParams(class TStatement& st);
    QString dbName = db::ServerDatabaseName;
    QStringList sql;
    QString parsedText;
    bool paramCheck = true;
    TParams params;
    int affected = 0;
    TDatabase* registeredOn = nullptr;
};
