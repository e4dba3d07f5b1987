/*
 * Shows a single dispatch order that it reads itself, found by the SERVER_RECORD_ID of the row the
 * caller's OrderDataSet stands on. The constructor only prepares the order query and the fallback
 * queries for dictionary, regions and product types; nothing is opened there. FormShow opens a
 * fallback where the caller gave no dataset, ties the lookup fields to the final datasets, lets
 * the base window show and then reads the order. RecordMoved repeats the read and the status
 * strip, so both follow the caller's row.
 */
#include "dispatchviews/DShowClientServerForm.h"

#include "base/XBFormActions.h"
#include "clients/ClientGridColumns.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "core/XBQuery.h"
#include "dispatch/ServerQuery.h"
#include "dispatchviews/ServerListColumns.h"
#include "dispatchviews/ServerOrderListForm.h"
#include "platform/db/Query.h"
#include "records/RecordWindowStrips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TDShowClientServerForm::TDShowClientServerForm(QWidget* owner) : TShowClientServerForm(owner) {
    setObjectName(QStringLiteral("DShowClientServerForm"));
    MarkClientCells = false;
    // No header line, no printing: a lower button band with one button fewer.
    Panel4->setFixedHeight(0);
    Panel4->hide();
    Button_Print->setVisible(false);
    Panel1->setFixedHeight(231);
    Panel2->setFixedHeight(70);
    PlaceButtonRow();
    resize(807, 301);

    ownProductTypes = NewProductTypeLookup(this);
    QyEndProductType = ownProductTypes;
    // Opened in FormShow only when the caller has not set ServerFieldQuery; ownRegions stands in
    // for RegionDataSet in the same way.
    ownDictionary = new TQuery(this);
    ownDictionary->SetDatabaseName(db::ServerDatabaseName);
    ownDictionary->SetSQL(QStringLiteral("SELECT * FROM SYS_CLIENT_SERVER_FIELD_TABLE ORDER BY FIELD_ORDER"));
    ownRegions = new TQuery(this);
    ownRegions->SetDatabaseName(db::ServerDatabaseName);
    ownRegions->SetSQL(QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));
    QyServer = new TXBQuery(this);
    QyServer->setObjectName(QStringLiteral("QyServer"));
    QyServer->SetDatabaseName(db::ServerDatabaseName);
    DeclareServerListFields(*QyServer, nullptr, ownProductTypes);
}

TDShowClientServerForm::~TDShowClientServerForm() = default;

void TDShowClientServerForm::FormShow() {
    if (!ServerFieldQuery) {
        ownDictionary->Open();
        ServerFieldQuery = ownDictionary;
    }
    if (!RegionDataSet) {
        ownRegions->Open();
        RegionDataSet = ownRegions;
    }
    // Set again here because the caller may have replaced QyEndProductType since the constructor
    // declared the fields with ownProductTypes. The region lookup below was declared without any
    // dataset and gets its first one now.
    if (TField* f = QyServer->FindField(QStringLiteral("ENDPRODUCT_TYPE_NAME")))
        f->LookupDataSet = QyEndProductType;
    if (TField* f = QyServer->FindField(QStringLiteral("CLIENT_REGION_NAME")))
        f->LookupDataSet = RegionDataSet;
    EditDataSet = QyServer;
    TShowClientServerForm::FormShow();
    LoadServerBySourceRecord();
    ShowServerStatusPanel();
}

void TDShowClientServerForm::RecordMoved() {
    LoadServerBySourceRecord();
    ShowServerStatusPanel();
}

void TDShowClientServerForm::LoadServerBySourceRecord() {
    const QString id = ServerListText(OrderDataSet, QStringLiteral("SERVER_RECORD_ID"));
    // The query is closed before its SQL and parameter change, and reopened at the end for the new
    // identifier.
    QyServer->XBQueryClose();
    // A dataset put in by the caller must already be open; only the window's own one is opened
    // here.
    if (QyEndProductType == ownProductTypes) OpenProductTypeLookup(*ownProductTypes);
    // The added text begins with AND, so ServerOrderSelectSql has to end inside a condition and
    // name the order table A.
    QyServer->SetSQL(ServerOrderSelectSql + QStringLiteral(" AND A.SERVER_RECORD_ID = :SERVER_RECORD_ID"));
    QyServer->ParamByName(QStringLiteral("SERVER_RECORD_ID"))->SetAsString(id);
    QyServer->XBQueryOpen();
}

void TDShowClientServerForm::ShowServerStatusPanel() {
    const QString status = ServerListText(QyServer, QStringLiteral("STATUS"));
    ShowRecordStatus(Panel3, status, status == QStringLiteral("未完工"),
                     colorFromText(QStringLiteral("$00FFF7FF")));
    // Shown after the status is set, so the strip is visible for every status and not just for
    // 未完工.
    Panel3->show();
}
