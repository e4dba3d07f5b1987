/*
 * Redirects the base directory to a temporary folder for the object's lifetime, then restores the
 * earlier setting.
 */
#include "tests/support/TempHome.h"

#include "platform/system/Paths.h"

#include <QDir>

TempHome::TempHome() : previous(qgetenv("VIVUZODU_HOME")) {
    qputenv("VIVUZODU_HOME", dir.path().toUtf8());
}

TempHome::~TempHome() {
    QDir(sys::tempDirectory()).removeRecursively();
    // A variable that was empty before ends up unset.
    if (previous.isEmpty())
        qunsetenv("VIVUZODU_HOME");
    else
        qputenv("VIVUZODU_HOME", previous);
}
