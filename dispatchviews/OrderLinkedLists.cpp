#include "dispatchviews/OrderLinkedLists.h"

#include "complaints/SelectClientTruckForm.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "records/WindowOpener.h"
#include "visits/SelectClientDemandForm.h"

#include <QAbstractButton>
#include <QScopeGuard>

namespace {
struct TLinkedKind {
    QString title;
    QString program;
    QString emptyText;
};

TLinkedKind linkedKind(TOrderLinked kind) {
    if (kind == TOrderLinked::Visits)
        return {DemandTitle, DemandProgramName, QStringLiteral("没有售后服务单不能有")};
    return {TruckTitle, TruckProgramName, QStringLiteral("没有售后服务派工单不能有")};
}

const QString kOrderKey = QStringLiteral("SERVER_RECORD_ID");
} // namespace

namespace {
void openLinked(TOrderLinked kind, const TRightsData& rights, TXBQuery* orders, TDataSet* regions,
                const TPrintFieldsArray& orderPrintFields, QAbstractButton* button) {
    if (kind == TOrderLinked::Visits) {
        TSelectClientDemandForm list;
        list.LinkColumn = kOrderKey;
        list.Rights = rights;
        list.ClientPrintFields = orderPrintFields;
        list.SourceDataSet = orders;
        list.RegionDataSet = regions;
        list.CallerButton = button;
        ForceFocus(&list);
        list.showModal();
        return;
    }
    TSelectClientTruckForm list;
    list.LinkColumn = kOrderKey;
    list.Rights = rights;
    list.ClientPrintFields = orderPrintFields;
    list.ClientQuery = orders;
    list.RegionDataSet = regions;
    list.OpenerButton = button;
    ForceFocus(&list);
    list.showModal();
}
} // namespace

void ShowOrderLinkedRecords(TOrderLinked kind, TXBQuery* orders, TDataSet* regions,
                            const TPrintFieldsArray& orderPrintFields, QAbstractButton* button,
                            TXBChild* child) {
    const TLinkedKind k = linkedKind(kind);
    OpenLinkedList({orders, k.emptyText + k.title + QStringLiteral("资料"), k.program, child, button},
                   [&](const TRightsData& rights) { openLinked(kind, rights, orders, regions, orderPrintFields, button); });
}
