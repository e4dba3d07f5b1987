/*
 * Opens the return visits or the complaints of the current dispatch order. The kind selects title,
 * program and refusal text, OpenLinkedList is given these together with the order list, and its
 * callback builds the matching modal window with the rights it receives.
 */
#include "dispatchviews/OrderLinkedLists.h"

#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "complaints/SelectClientServerTruckForm.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "records/WindowOpener.h"
#include "visits/SelectClientServerDemandForm.h"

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

} // namespace

namespace {
// One body serves both window classes, so each must offer the same members: Rights,
// CallerPrintFields, OrderDataSet, RegionLookup and OpenerButton. The list lives on the stack and
// ends when showModal returns; orders is passed on as it is, so the list works on the caller's own
// cursor.
template <class List>
void openLinked(const TRightsData& rights, TXBQuery* orders, TDataSet* regions,
                const TPrintFieldsArray& orderPrintFields, QAbstractButton* button) {
    List list;
    list.Rights = rights;
    list.CallerPrintFields = orderPrintFields;
    list.OrderDataSet = orders;
    list.RegionLookup = regions;
    list.OpenerButton = button;
    ForceFocus(&list);
    list.showModal();
}
} // namespace

void ShowOrderLinkedRecords(TOrderLinked kind, TXBQuery* orders, TDataSet* regions,
                            const TPrintFieldsArray& orderPrintFields, QAbstractButton* button,
                            TXBChild* child) {
    const TLinkedKind k = linkedKind(kind);
    // The refusal is joined from three pieces: the kind's opening words, its title and 资料.
    OpenLinkedList(
        {orders, k.emptyText + k.title + QStringLiteral("资料"), k.program, child, button},
        [&](const TRightsData& rights) {
            if (kind == TOrderLinked::Visits)
                openLinked<TSelectClientServerDemandForm>(rights, orders, regions, orderPrintFields, button);
            else
                openLinked<TSelectClientServerTruckForm>(rights, orders, regions, orderPrintFields, button);
        });
}
