/*
 * Supplies the defaults, checks and phone copy shared by the windows that write client rows. The
 * data functions return fresh arrays for the caller to keep, while InstallPhoneSearchCopy changes
 * the query it is given.
 */
#include "clients/ClientTable.h"

#include "core/Globals.h"
#include "platform/db/DataSet.h"

TInsertDataArray ClientInsertData(bool numberingOn) {
    TInsertDataArray a{NumberedInsertData(QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("T"), 12),
                       FixedInsertData(QStringLiteral("CREATE_NAME"), UserName),
                       FixedInsertData(QStringLiteral("CREATE_DATE"), Today)};
    if (numberingOn) a.push_back(NumberedInsertData(QStringLiteral("CLIENT_ID"), QStringLiteral("Y"), 10));
    a.push_back(FixedInsertData(QStringLiteral("STATUS"), ClientUnverifiedStatus));
    return a;
}

TEditDataArray ClientEditData() {
    return {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
}

TCheckDataArray ClientCheckData(const QString& numberCaption, const QString& nameCaption) {
    return {UniqueColumnCheck(ClientTableName, QStringLiteral("CLIENT_ID"),
                              numberCaption + QStringLiteral("重复")),
            UniqueColumnCheck(ClientTableName, QStringLiteral("CLIENT_NAME"),
                              nameCaption + QStringLiteral("重复,是否保存"), true),
            UniqueColumnCheck(ClientTableName, QStringLiteral("CLIENT_RECORD_ID"),
                              QStringLiteral("纪录编号重复"))};
}

QString ClientPhoneSearchText(const QString& phone) {
    // "555 777" becomes " 555 777 ", so a search for " 555" or " 777" finds either number by its
    // beginning.
    return QLatin1Char(' ') + phone + QLatin1Char(' ');
}

void InstallPhoneSearchCopy(TDataSet& query) {
    // Taken before the assignment below overwrites it; it may be empty, hence the test before the
    // call.
    const TDataSetNotifyEvent windowBeforePost = query.BeforePost;
    query.BeforePost = [windowBeforePost](TDataSet* ds) {
        // Runs first, so a phone number changed by the window's handler reaches the copy. A
        // dataset lacking either column is posted without one.
        if (windowBeforePost) windowBeforePost(ds);
        if (TField* phone = ds->FindField(QStringLiteral("CLIENT_PHONE")))
            if (TField* copy = ds->FindField(QStringLiteral("CLIENT_PHONE_NEW")))
                copy->SetAsString(ClientPhoneSearchText(phone->AsString()));
    };
}
