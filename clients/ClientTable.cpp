#include "clients/ClientTable.h"

#include "core/Globals.h"
#include "platform/db/DataSet.h"

namespace {
TInsertData generated(const QString& field, const QString& kind, int width) {
    TInsertData d;
    d.FieldName = field;
    d.Kind = kind;
    d.Width = width;
    return d;
}

TCheckData uniqueColumn(const QString& column, const QString& message, bool ask) {
    TCheckData c;
    c.Fields[0].FieldName = column;
    c.Fields[0].ColumnName = column;
    c.Fields[0].DataType = QStringLiteral("C");
    c.Message = message;
    c.KeyField = column;
    c.SelectSql = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(column, ClientTableName);
    c.MustBeNew = true;
    c.AskOnFail = ask;
    return c;
}
} // namespace

TInsertDataArray ClientInsertData(bool numberingOn) {
    TInsertDataArray a{generated(QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("T"), 12),
                       FixedInsertData(QStringLiteral("CREATE_NAME"), UserName),
                       FixedInsertData(QStringLiteral("CREATE_DATE"), Today)};
    if (numberingOn) a.push_back(generated(QStringLiteral("CLIENT_ID"), QStringLiteral("Y"), 10));
    a.push_back(FixedInsertData(QStringLiteral("STATUS"), ClientUnverifiedStatus));
    return a;
}

TEditDataArray ClientEditData() {
    return {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
}

TCheckDataArray ClientCheckData(const QString& numberCaption, const QString& nameCaption) {
    return {uniqueColumn(QStringLiteral("CLIENT_ID"), numberCaption + QStringLiteral("重复"), false),
            uniqueColumn(QStringLiteral("CLIENT_NAME"), nameCaption + QStringLiteral("重复,是否保存"), true),
            uniqueColumn(QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("纪录编号重复"), false)};
}

QString ClientPhoneSearchText(const QString& phone) {
    return QLatin1Char(' ') + phone + QLatin1Char(' ');
}

void InstallPhoneSearchCopy(TDataSet& query) {
    const TDataSetNotifyEvent windowBeforePost = query.BeforePost;
    query.BeforePost = [windowBeforePost](TDataSet* ds) {
        if (windowBeforePost) windowBeforePost(ds);
        if (TField* phone = ds->FindField(QStringLiteral("CLIENT_PHONE")))
            if (TField* copy = ds->FindField(QStringLiteral("CLIENT_PHONE_NEW")))
                copy->SetAsString(ClientPhoneSearchText(phone->AsString()));
    };
}
