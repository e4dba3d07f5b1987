/*
 * Equips one client query with the statements, checks and defaults that writing client rows needs.
 */
#include "clients/ClientQuery.h"

#include "clients/ClientTable.h"
#include "core/Settings.h"
#include "core/XBQuery.h"
#include "records/TableUpdateSql.h"

#include <QStringList>

void SetupClientQuery(TXBQuery& query, TClientQueryRules& rules, const QString& numberCaption,
                      const QString& nameCaption) {
    SetTableUpdateSql(rules.Update, ClientTableName, {QStringLiteral("CLIENT_RECORD_ID")});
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
    // Comes after the window has set its own BeforePost: the handler present now is kept inside
    // the new one, while one assigned later would replace the phone copy.
    InstallPhoneSearchCopy(query);
}
