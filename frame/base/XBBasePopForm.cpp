/*
 * Gives the record pop-up window a query of its own with cached updates, plus a find button. The
 * constructor connects both to the inherited DS, and FormShow applies the query and data source
 * setup after the base class has done its part.
 */
#include "frame/base/XBBasePopForm.h"

#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "frame/base/XBFormButtons.h"

#include <QFrame>
#include <QPushButton>

TXBBasePopForm::TXBBasePopForm(QWidget* owner)
    : TXBPopRecordForm(owner), updateSql(std::make_unique<TUpdateSQL>()) {
    button_find = XBBitButton(Panel2, "button_find", QStringLiteral("查找[F10]"), 0, 3);
    // Find takes place 0, 3, where the base class put save. Save, cancel and print therefore move
    // from 3, 4, 5 to 4, 5, 6 in row 0, and OK and close from 4, 5 to 5, 6 in row 1.
    XBPlaceBitButton(button_save, 0, 4);
    XBPlaceBitButton(button_cancel, 0, 5);
    XBPlaceBitButton(Button_Print, 0, 6);
    XBPlaceBitButton(button_Ok, 1, 5);
    XBPlaceBitButton(button_close, 1, 6);
    button_close->setDefault(true);
    Buttons->BindKey(Qt::Key_F10, button_find);

    UpdateSQL1 = updateSql.get();
    Query = new TXBQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->SetCachedUpdates(true);
    Query->SetUpdateObject(UpdateSQL1);
    Query->SetStatusEditValue(QStringLiteral("未审核"));
    DS->SetDataSet(Query);
    DS->Button_Find = button_find;
    DS->Button_Last = button_Ok;
}

TXBBasePopForm::~TXBBasePopForm() = default;

void TXBBasePopForm::FormShow() {
    TXBPopRecordForm::FormShow();
    XBBaseFormSetupQuery(this, Query);
    XBBaseFormSetupDataSource(this, DS);
    DS->XBDataSourceColorControls();
}
