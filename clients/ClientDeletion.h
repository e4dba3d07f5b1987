#pragma once
// What goes with a client when it is deleted: refused while dispatch orders of the client exist;
// otherwise its return visits, complaints, product parts, documents, pictures and reminders go in
// the same transaction as the client row, and the stored copies of its documents and pictures
// once that transaction is committed. A window installs it on its client query.
#include <QStringList>

class TXBQuery;

// Sets the query's BeforeDelete (the refusal and the dependent rows, on the query's connection,
// inside the delete's transaction) and AfterDelete (the files). A failing step shows its message
// and aborts the whole delete; nothing of the client is gone then.
void InstallClientDeletion(TXBQuery& query);
