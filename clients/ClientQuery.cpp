#include "clients/ClientQuery.h"

#include "clients/ClientTable.h"
#include "core/Settings.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"

#include <QStringList>

void SetupClientQuery(TXBQuery& query, TClientQueryRules& rules, const QString& numberCaption,
                      const QString& nameCaption) {
    QStringList columns;
    if (TDatabase* d = TDatabase::Find(QStringLiteral("XBServerDataBase")))
        for (const db::ColumnInfo& c : d->Columns(ClientTableName))
            columns << c.name;
    QStringList sets, values;
    for (const QString& c : columns) {
        sets << c + QStringLiteral(" = :") + c;
        values << QLatin1Char(':') + c;
    }
    rules.Update.InsertSQL = {QStringLiteral("INSERT INTO ") + ClientTableName + QStringLiteral(" (") +
                                  columns.join(QStringLiteral(", ")) + QLatin1Char(')'),
                              QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) +
                                  QLatin1Char(')')};
    rules.Update.ModifySQL = {QStringLiteral("UPDATE ") + ClientTableName + QStringLiteral(" SET ") +
                                  sets.join(QStringLiteral(", ")),
                              QStringLiteral("WHERE CLIENT_RECORD_ID = :OLD_CLIENT_RECORD_ID")};
    rules.Update.DeleteSQL = {QStringLiteral("DELETE FROM ") + ClientTableName +
                              QStringLiteral(" WHERE CLIENT_RECORD_ID = :OLD_CLIENT_RECORD_ID")};
    rules.Checks = ClientCheckData(numberCaption, nameCaption);
    rules.Inserts = ClientInsertData(IsSettingOn(ClientNumberingSetting));
    rules.Edits = ClientEditData();

    query.SetTableName(ClientTableName);
    query.SetCachedUpdates(true);
    query.SetUpdateObject(&rules.Update);
    query.SetStatusEditValue(ClientUnverifiedStatus);
    query.ActiveStatus = true;
    query.XBQuerySetCheckData(&rules.Checks);
    query.XBQuerySetInsertData(&rules.Inserts);
    query.XBQuerySetEditData(&rules.Edits);
    const TDataSetNotifyEvent windowBeforePost = query.BeforePost;
    query.BeforePost = [windowBeforePost](TDataSet* ds) {
        if (windowBeforePost) windowBeforePost(ds);
        if (TField* phone = ds->FindField(QStringLiteral("CLIENT_PHONE")))
            if (TField* copy = ds->FindField(QStringLiteral("CLIENT_PHONE_NEW")))
                copy->SetAsString(ClientPhoneSearchText(phone->AsString()));
    };
}
