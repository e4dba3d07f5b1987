/*
 * Shows a client by reading it into the window's own query, using the identifier found in the
 * caller's current row. The caller's dataset only says which client to show, while the data source
 * is attached to QyMaster. The first showing lays out the fields and then loads; each later move
 * in the caller's rows loads again. Region and product type names come from two side queries
 * through lookup fields.
 */
#include "clients/ShowClientForm.h"

#include "clients/ClientTable.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "base/XBChild.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"

#include <QPushButton>

namespace {
// One name serves as the new field and as the result column, and one key name serves both
// datasets, so both must use the same column names. For example, ENDPRODUCT_TYPE_NAME is found by
// matching ENDPRODUCT_TYPE_ID on either side.
TField* lookup(TDataSet* ds, const QString& name, TDataSet* source, const QString& key) {
    TField* f = ds->AddField(name, TFieldType::ftString, 20, TFieldKind::fkLookup);
    f->LookupDataSet = source;
    f->KeyFields = key;
    f->LookupKeyFields = key;
    f->LookupResultField = name;
    return f;
}
} // namespace

TShowClientForm::TShowClientForm(QWidget* owner)
    : TClientRecordForm(owner, TClientFieldLayout::TWindowKind::Show, 293) {
    setObjectName(QStringLiteral("ShowClientForm"));
    setWindowTitle(QStringLiteral("客户资料显示窗口"));

    for (QPushButton* b :
         {Button_add, button_edit, button_delete, button_save, button_cancel, Button_Print, button_Ok})
        b->setVisible(false);
    // The remaining buttons close up into one row, 76 pixels apart, at the height of the hidden
    // add button.
    const std::pair<QPushButton*, int> lefts[] = {{button1_first, 214},
                                                  {button1_prior, 290},
                                                  {button1_next, 366},
                                                  {button1_last, 442},
                                                  {button_close, 518}};
    for (const auto& [button, left] : lefts)
        button->move(left, Button_add->y());

    QyClientRegion = new TQuery(this);
    QyClientRegion->setObjectName(QStringLiteral("QyClientRegion"));
    QyClientRegion->SetSQL(QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));
    QyEndProductType = new TQuery(this);
    QyEndProductType->setObjectName(QStringLiteral("QyEndProductType"));
    QyEndProductType->SetSQL(
        QStringLiteral("SELECT ENDPRODUCT_TYPE_ID,ENDPRODUCT_TYPE_NAME FROM  BOM_ENDPRODUCT_TYPE_TABLE"));
    QyMaster = new TXBQuery(this);
    QyMaster->setObjectName(QStringLiteral("QyMaster"));
    QyMaster->SetTableName(ClientTableName);
    QyMaster->SetCachedUpdates(true);
    lookup(QyMaster, QStringLiteral("ENDPRODUCT_TYPE_NAME"), QyEndProductType,
           QStringLiteral("ENDPRODUCT_TYPE_ID"));
    lookup(QyMaster, QStringLiteral("CLIENT_REGION_NAME"), QyClientRegion,
           QStringLiteral("CLIENT_REGION_ID"));
    // The cast gives the braced list a single element type, without which the loop would not
    // compile.
    for (TQuery* q : {static_cast<TQuery*>(QyMaster), QyClientRegion, QyEndProductType})
        q->SetDatabaseName(db::ServerDatabaseName);

    DS->OnStateChange = [this](TDataSource*) {
        // The state also changes when the query closes, and then there is no status to read, so
        // the badge gets an empty text.
        ShowStatusBadge(QyMaster->Active() ? QyMaster->FieldByName(QStringLiteral("STATUS"))->AsString()
                                           : QString());
    };
}

TShowClientForm::~TShowClientForm() {
    // Called here because virtual calls still reach this class's overrides; in a base destructor
    // they no longer would.
    BeforeDestruction();
}

void TShowClientForm::FormShow() {
    TClientRecordForm::FormShow();
    MoveTopTo(50);
    // EditDataSet keeps pointing at the caller's rows; only the data source is switched to the
    // window's own query.
    DS->SetDataSet(QyMaster);
    ui::guarded([this] {
        // The layout comes before the load, so the fields are in place when the client's values
        // arrive.
        Fields().LayoutClientEditFields(FieldDictionary);
        LoadShownClient();
    });
}

void TShowClientForm::LoadShownClient() {
    QString id;
    // The identifier stays empty when the caller's dataset is absent, closed or lacks the column;
    // the load still runs with it.
    if (EditDataSet && EditDataSet->Active())
        if (const TField* f = EditDataSet->FindField(QStringLiteral("CLIENT_RECORD_ID"))) id = f->AsString();
    // All three queries are closed and the lookup sources reopened before the client, so its names
    // can be resolved as soon as it opens. This also rereads regions and product types at every
    // step through the caller's rows.
    QyMaster->XBQueryClose();
    QyClientRegion->Close();
    QyEndProductType->Close();
    QyClientRegion->Open();
    QyEndProductType->Open();
    QyMaster->SetSQL(
        QStringLiteral("SELECT * FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :CLIENT_RECORD_ID"));
    QyMaster->ParamByName(QStringLiteral("CLIENT_RECORD_ID"))->SetAsString(id);
    QyMaster->XBQueryOpen();
    const QString status = QyMaster->FieldByName(QStringLiteral("STATUS"))->AsString();
    // Badge and region caption are set explicitly after each load, so they follow the client just
    // read.
    ShowStatusBadge(status);
    ShowRegionCaption(QyMaster->FieldByName(QStringLiteral("CLIENT_REGION_ID"))->AsString());
}
