/*
 * Adapts the list of one client's complaints to an order, linking by SERVER_RECORD_ID. The
 * caller's order data is copied into the base form's members on showing, and printing puts the
 * order's columns before the complaint's.
 */
#include "complaints/SelectClientServerTruckForm.h"

#include "controls/XBNDBGrid.h"
#include "core/Colors.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "visits/OrderLinkedColumns.h"

#include <QPushButton>

TSelectClientServerTruckForm::TSelectClientServerTruckForm(QWidget* owner) : TSelectClientTruckForm(owner) {
    setObjectName(QStringLiteral("SelectClientServerTruckForm"));
    LinkColumn = QStringLiteral("SERVER_RECORD_ID");
    // The lambda reads ClientQuery at each call, because FormShow sets it only after this
    // constructor.
    DeclareOrderLinkedFields(*Query, [this]() -> const TDataSet* { return ClientQuery; });
    setFixedSize(900, 520);
    button_find->setText(QStringLiteral("派工资料")); // hidden and unavailable
    DBGrid->SetEvenRowColor(colorFromTColor(LinkedListRowColour));
}

TSelectClientServerTruckForm::~TSelectClientServerTruckForm() = default;

void TSelectClientServerTruckForm::FormShow() {
    // These must be set before the base FormShow, which works on the base members.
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
