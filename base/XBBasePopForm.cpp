/*
 * Builds a pop-up record window around its own query. The constructor creates Query, hands it to
 * DS and only then wires the buttons to DS; FormShow lets the base class act first, then sets up
 * the query, the data source and the colours.
 */
#include "base/XBBasePopForm.h"

#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "base/FormWiring.h"

#include <QFrame>
#include <QPushButton>

TXBBasePopForm::TXBBasePopForm(QWidget* owner)
    : TXBPopRecordForm(owner), updateSql(std::make_unique<TUpdateSQL>()) {
    button_find = XBBitButton(Panel2, "button_find", QStringLiteral("查找[F10]"), 0, 3);
    XBPlaceBitButton(button_save, 0, 4);
    XBPlaceBitButton(button_cancel, 0, 5);
    XBPlaceBitButton(Button_Print, 0, 6);
    XBPlaceBitButton(button_Ok, 1, 5);
    XBPlaceBitButton(button_close, 1, 6);
    button_close->setDefault(true);

    // updateSql owns the object; UpdateSQL1 only points to it and must not be deleted.
    UpdateSQL1 = updateSql.get();
    Query = NewWindowQuery(this, UpdateSQL1);
    Query->SetStatusEditValue(QStringLiteral("未审核"));
    DS->SetDataSet(Query);
    WireFormButtons(Buttons, DS,
                    {{button_find, &TXBDataSource::Button_Find, Qt::Key_F10, {}},
                     {button_Ok, &TXBDataSource::Button_Last, 0, {}}});
}

// Defined here because the header only declares TUpdateSQL, and unique_ptr needs the full type to
// delete it.
TXBBasePopForm::~TXBBasePopForm() = default;

void TXBBasePopForm::FormShow() {
    TXBPopRecordForm::FormShow();
    XBBaseFormSetupQuery(this, Query);
    XBBaseFormSetupDataSource(this, DS);
    DS->XBDataSourceColorControls();
}
