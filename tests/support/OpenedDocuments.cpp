/*
 * Installs an opener that captures this object, and puts the previous one back on destruction.
 */
#include "tests/support/OpenedDocuments.h"

OpenedDocuments::OpenedDocuments()
    : previous(sys::setDocumentOpener([this](const QString& path) {
          paths << path;
          return result;
      })) {}

OpenedDocuments::~OpenedDocuments() {
    sys::setDocumentOpener(std::move(previous));
}
