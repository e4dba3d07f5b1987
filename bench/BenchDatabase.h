#pragma once
// A fresh base directory with the database opened in it (every schema resource applied), for a
// benchmark's fixture.
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <memory>

struct BenchDatabase {
    QTemporaryDir dir;
    std::unique_ptr<TDatabase> db;
    BenchDatabase() {
        qputenv("VIVUZODU_HOME", dir.path().toUtf8());
        db = std::make_unique<TDatabase>();
        db->Open();
    }
};
