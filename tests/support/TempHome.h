#pragma once
// A fresh base directory for one test: VIVUZODU_HOME points into a temporary folder
// that is removed with the object.
#include <QString>
#include <QTemporaryDir>

class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
    QByteArray previous;
};
