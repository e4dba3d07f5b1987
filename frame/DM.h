#pragma once
// The data module: it holds the one database connection of the whole program,
// "XBServerDataBase" on the alias "VEVezariDude". Every query names that database and so runs
// on this connection. Creating it connects nothing; the main window opens the connection.
#include <QObject>
#include <QStringList>
#include <memory>

class TDatabase;

class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject* owner = nullptr);
    // Closes every dataset of the connection, then the connection.
    ~TDM() override;

    TDatabase& MainDatabase() const { return *database; }
    // Connection parameters; nothing reads them here.
    QStringList Params;

private:
    std::unique_ptr<TDatabase> database;
};
