/*
 * Changes an order's status and keeps the client's count of completed orders in step with it.
 * AuditServerOrder asks for the status and passes it to AuditServerOrderTo, which verifies the
 * row, has RecountClientServerNumber store the new count and only then commits. On an earlier exit
 * a scope guard puts the old values back into the row on show.
 */
#include "dispatch/ServerAudit.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "core/XBQuery.h"
#include "dispatch/ServerQuery.h"
#include "records/SetStatusForm.h"
#include "base/XBFormActions.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"

#include <QScopeGuard>

namespace {
const QString kStatus = QStringLiteral("STATUS");

// A null or closed dataset and a missing field all give empty text, so callers can compare values
// without checking first.
QString text(const TDataSet* ds, const QString& field) {
    if (!ds || !ds->Active()) return {};
    const TField* f = ds->FindField(field);
    return f ? f->AsString() : QString();
}

TFieldTexts currentTexts(const TDataSet* ds, const QStringList& fields) {
    TFieldTexts out;
    for (const QString& f : fields)
        out.append({f, text(ds, f)});
    return out;
}
} // namespace

bool AuditServerOrder(TXBQuery& orders, TXBQuery* clientRow) {
    if (!XBHasRecords(&orders)) return false;
    // Closes an edit still open on whichever path the function is left, a cancelled chooser
    // included.
    const auto endEdit = qScopeGuard([&orders] {
        if (XBIsEditing(&orders)) orders.XBQueryCancel();
    });
    QString chosen;
    if (!ChooseAuditStatus(ServerStatusNames, text(&orders, kStatus), chosen)) return false;
    return AuditServerOrderTo(orders, chosen, clientRow);
}

bool AuditServerOrderTo(TXBQuery& q, const QString& status, TXBQuery* clientRow) {
    const QStringList stamped{kStatus, QStringLiteral("VERIFY_NAME"), QStringLiteral("VERIFY_DATE")};
    // Has to be read before XBQueryVerify changes the row: the guard below compares with these
    // values and restores them.
    const TFieldTexts before = currentTexts(&q, stamped);
    const QString countBefore = text(&q, QStringLiteral("SERVER_NUMBER"));
    bool committed = false;
    TTransaction transaction(q.Database());
    const auto restore = qScopeGuard([&] {
        if (committed || currentTexts(&q, stamped) == before) return;
        // QScopeGuard runs this in its noexcept destructor, where an escaping exception would end
        // the program.
        try {
            WriteCachedOrderFields(q, before + TFieldTexts{{QStringLiteral("SERVER_NUMBER"), countBefore}});
        } catch (...) {
        }
    });
    // An EAbort is not the verdict here. The row itself is: still being edited, or with a status
    // other than the one asked for, it counts as failed.
    try {
        q.XBQueryVerify(status);
    } catch (const EAbort&) {
    }
    if (XBIsEditing(&q) || text(&q, kStatus) != status) {
        ShowInfoMessage(QStringLiteral("审核过程发生错误"));
        return false;
    }
    if (!RecountClientServerNumber(q, clientRow)) return false;
    transaction.Commit();
    committed = true;
    return true;
}

bool RecountClientServerNumber(TXBQuery& q, TXBQuery* clientRow) {
    const QString client = text(&q, QStringLiteral("CLIENT_RECORD_ID"));
    // Counts afresh instead of adding or subtracting one, so a repeated audit gives the same
    // figure.
    const QString count = SelectString(
        db::ServerDatabaseName,
        QStringLiteral("SELECT COUNT(SERVER_ID)AS SERVER_NUMBER FROM XB_CLIENT_SERVER_TABLE WHERE "
                       "STATUS = '") +
            ServerCompletedStatus + QStringLiteral("' AND CLIENT_RECORD_ID = :CLIENT_RECORD_ID"),
        {{QStringLiteral("CLIENT_RECORD_ID"), client}});
    if (!ExecSql(db::ServerDatabaseName,
                 QStringLiteral("UPDATE XB_CLIENT_TABLE SET SERVER_NUMBER = :SERVER_NUMBER WHERE "
                                "CLIENT_RECORD_ID = :CLIENT_RECORD_ID"),
                 {{QStringLiteral("SERVER_NUMBER"), count}, {QStringLiteral("CLIENT_RECORD_ID"), client}})) {
        ShowInfoMessage(QStringLiteral("修改客户资料里的派工次数发生错误"));
        return false;
    }
    // The rows on show take the stored count; their own columns do not change.
    WriteCachedOrderFields(q, {{QStringLiteral("SERVER_NUMBER"), count}});
    // Copied only if clientRow is another query, has the column and stands on the same client;
    // otherwise a different client would show this count.
    if (clientRow && clientRow != &q && XBHasRecords(clientRow) &&
        clientRow->FindField(QStringLiteral("SERVER_NUMBER")) &&
        text(clientRow, QStringLiteral("CLIENT_RECORD_ID")) == client)
        WriteCachedOrderFields(*clientRow, {{QStringLiteral("SERVER_NUMBER"), count}});
    return true;
}
