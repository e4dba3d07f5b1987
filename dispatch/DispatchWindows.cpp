/*
 * Routes a request to open a product's parts to the adjunct lines window, with the product as
 * owner.
 */
#include "dispatch/DispatchWindows.h"

#include "clients/ClientOpeners.h"
#include "core/XBQuery.h"
#include "dispatch/SelectAdjunctLinesForm.h"

#include <QAbstractButton>

void RegisterDispatchWindows() {
    OpenProductParts.Install([](const TClientLinkedRequest& r) {
        ShowAdjunctLines(TAdjunctOwner::Product, r.Clients, r.Rights, r.PrintFields, r.Button);
    });
}
