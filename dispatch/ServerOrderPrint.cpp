#include "dispatch/ServerOrderPrint.h"

#include "core/Globals.h"
#include "platform/db/DataSet.h"

#include <QScopeGuard>

TServerOrderPrint ServerOrderPrintOf(const TPrintFieldsArray& printFields, TDataSet* orders) {
    TServerOrderPrint p;
    p.TemplateCaption = QStringLiteral("设置客户服务派工单(报表模版)");
    p.MasterFields = printFields;
    for (TPrintFields& f : p.MasterFields) {
        f.InMasterList = true;
        f.InDetailList = false;
    }
    p.TemplatePath = DatabaseDirectory;
    p.PrintIndex = QStringLiteral("EditClientServerForm");
    p.ReportKind = 1;
    p.PrintDataSet = orders;
    return p;
}

void PrintServerOrder(const TServerOrderPrint& request) {
    if (!request.PrintDataSet) return;
    request.PrintDataSet->DisableControls();
    const auto enable = qScopeGuard([&] { request.PrintDataSet->EnableControls(); });
    // The print-choice window is shown here.
}
