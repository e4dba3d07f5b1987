#pragma once
// Stands in for the desktop's program while installed: records every document opened and
// answers with `result`.
#include "platform/system/Shell.h"

#include <QStringList>

class OpenedDocuments {
public:
    OpenedDocuments();
    ~OpenedDocuments();
    QStringList paths;
    // False: as if no program could open the document.
    bool result = true;

private:
    sys::DocumentOpener previous;
};
