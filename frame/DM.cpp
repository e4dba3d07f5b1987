/*
 * Creates the shared connection object in a closed state and, on destruction, shuts its datasets
 * before the connection they use.
 */
#include "frame/DM.h"

#include "platform/db/Database.h"

TDM::TDM(QObject* owner)
    : QObject(owner),
      database(std::make_unique<TDatabase>(db::ServerDatabaseName, QStringLiteral("VEVezariDude"))) {
    setObjectName(QStringLiteral("DM"));
    database->Close();
    Params = QStringList{QStringLiteral("ENABLE BCD=TRUE")};
}

TDM::~TDM() {
    database->CloseDataSets();
    database->Close();
}
