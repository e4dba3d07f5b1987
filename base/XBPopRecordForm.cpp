/*
 * Joins the base window with the shared button panel. The constructor makes the panels and DS
 * before WireButtonPanel uses them, and FormShow later enables add, edit, delete and print by
 * Rights. RecordDataSet is left to the derived window, so the constructor must not call it.
 */
#include "base/XBPopRecordForm.h"

#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/XBDataSource.h"
#include "base/FormWiring.h"
#include "base/XBFormActions.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

TXBPopRecordForm::TXBPopRecordForm(QWidget* owner) : TXBBaseForm(owner) {
    // The object stays after closing, so the caller can still read Adding.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(Panel1, 1);
    Button_add = MakeButtonPanel(this, "Button_add", QStringLiteral("增加[F5]"));
    layout->addWidget(Panel2);

    DS = NewWindowDataSource(this, nullptr);
    WireButtonPanel(Buttons, Button_add, MemberHandler(this, &TXBPopRecordForm::Button_addClick), nullptr);
}

TXBPopRecordForm::~TXBPopRecordForm() = default;

void TXBPopRecordForm::closeWithResult(int result) {
    // The qualified name is needed: a plain call would enter this override again without end.
    TXBBaseForm::closeWithResult(result);
}

void TXBPopRecordForm::FormShow() {
    TXBBaseForm::FormShow();
    // A window that names its program reads the user's rights; the others keep their caller's.
    if (!ProgramName.isEmpty() && !ComposeName.isEmpty())
        XBChild->XBChildLoadRights(ComposeName, ProgramName, Rights, UserId);
    EnableButton(Button_add, Rights.AddRight);
    EnableButton(button_edit, Rights.EditRight);
    EnableButton(button_delete, Rights.DeleteRight);
    EnableButton(Button_Print, Rights.PrintRight);
}

void TXBPopRecordForm::Button_addClick(QObject*) {
    XBRecordAdd(RecordDataSet());
    // Nothing in this class sets it back to false.
    Adding = true;
}
