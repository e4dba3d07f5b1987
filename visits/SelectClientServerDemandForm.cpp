/*
 * Turns the client visit list into the list of one dispatch order's visits. The constructor
 * switches the link column and rearranges colours and buttons; FormShow() hands the caller's
 * datasets to the base class, whose requery, editing and set-up then work unchanged.
 */
#include "visits/SelectClientServerDemandForm.h"

#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "visits/OrderLinkedColumns.h"

#include <QFrame>
#include <QPushButton>

TSelectClientServerDemandForm::TSelectClientServerDemandForm(QWidget* owner)
    : TSelectClientDemandForm(owner, TDemandList::OneOrder) {
    setObjectName(QStringLiteral("SelectClientServerDemandForm"));
    // The base constructor has already run with the default column, but its handlers read
    // LinkColumn only when used, so setting it here is early enough.
    LinkColumn = QStringLiteral("SERVER_RECORD_ID");
    Panel3->setFixedHeight(28); // the header line only
    SetLinkedListColours(*DBGrid, Panel3, PanelShow, LinkedListRowColour);
    // A callable because SourceDataSet stays null until FormShow().
    DeclareOrderLinkedFields(*Query, [this]() -> const TDataSet* { return SourceDataSet; });
    Button_Print->setText(QStringLiteral("打印[F11]"));
    button_find->setText(QStringLiteral("派工资料")); // hidden and unavailable
    // Saving and cancelling as the pop-up list does: enabled while the edit window edits a visit.
    for (QPushButton* b : {button_save, button_cancel})
        b->setVisible(true);
    PlaceLinkedButtonRow({button_add, button_edit, button_delete, button_save, button_cancel, button1_first,
                          button1_prior, button1_next, button1_last, Button_Print, Button_Check},
                         28, 4);
}

TSelectClientServerDemandForm::~TSelectClientServerDemandForm() = default;

void TSelectClientServerDemandForm::FormShow() {
    // These copies must precede the base FormShow(), which connects the region lookup and queries
    // the visits at once.
    SourceDataSet = OrderDataSet;
    RegionDataSet = RegionLookup;
    ClientPrintFields = CallerPrintFields;
    CallerButton = OpenerButton;
    // Other users do not see Button_Set, so their row has two buttons and starts at 370 instead of
    // 332.
    if (IsSystemUser)
        PlaceLinkedButtonRow({Button_Set, Button_File, button_close}, 332, 31);
    else
        PlaceLinkedButtonRow({Button_File, button_close}, 370, 31);
    TSelectClientDemandForm::FormShow();
}

void TSelectClientServerDemandForm::Button_PrintClick(QObject*) {
    ShowPrintChoice(
        QStringLiteral("SelectClientServerDemand"),
        OrderLinkedPrintChoice(
            Query, PrintedFields(LinkedPrintFields(CallerPrintFields, OrderLinkedPrintColumns(), 38, 11)),
            DemandTitle),
        this);
}
