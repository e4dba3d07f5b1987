#include "complaints/SelectClientServerTruckForm.h"

#include "core/Globals.h"
#include "core/XBQuery.h"
#include "visits/OrderLinkedColumns.h"

#include <QPushButton>

TSelectClientServerTruckForm::TSelectClientServerTruckForm(QWidget* owner) : TSelectClientTruckForm(owner) {
    setObjectName(QStringLiteral("SelectClientServerTruckForm"));
    LinkColumn = QStringLiteral("SERVER_RECORD_ID");
    DeclareOrderLinkedFields(*Query, [this]() -> const TDataSet* { return ClientQuery; });
    PlaceLinkedButtonRow({button_add, button_edit, button_delete, button_save, button_cancel, button1_first,
                          button1_prior, button1_next, button1_last, Button_Print, Button_Check},
                         28, 4);
    PlaceLinkedButtonRow({button_Ok, button_File, button_close}, 332, 31);
}

TSelectClientServerTruckForm::~TSelectClientServerTruckForm() = default;

void TSelectClientServerTruckForm::FormShow() {
    ClientQuery = OrderDataSet;
    RegionDataSet = RegionLookup;
    ClientPrintFields = CallerPrintFields;
    TSelectClientTruckForm::FormShow();
}

void TSelectClientServerTruckForm::Button_PrintClick(QObject*) {
    TPrintFieldsArray printed = LinkedPrintFields(CallerPrintFields, OrderLinkedPrintColumns(), -1);
    printed.insert(printed.end(), PrintFields.begin(), PrintFields.end());
    ShowPrintChoice(QStringLiteral("SelectClientServerTruck"),
                    OrderLinkedPrintChoice(Query, printed, TruckTitle), this);
}
