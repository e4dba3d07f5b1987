/*
 * Gives an input method name to the window passed at construction, and does nothing when that was
 * null.
 */
#include "base/XBSetForm.h"

#include "controls/SharedDialogs.h"
#include "core/SharedFunctions.h"

#include <QWidget>

TXBSetForm::TXBSetForm(QWidget* owner) : QObject(owner), ownerForm(owner) {
    setObjectName(QStringLiteral("XBSetForm"));
}

void TXBSetForm::XBSetFormApplyImeName(const QString& imeName) {
    if (ownerForm) SetFormImeNameByEditType(ownerForm, imeName);
}
