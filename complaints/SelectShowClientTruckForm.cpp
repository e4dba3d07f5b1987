#include "complaints/SelectShowClientTruckForm.h"

#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "base/XBFormButtons.h"

#include <QPushButton>

TSelectShowClientTruckForm::TSelectShowClientTruckForm(QWidget* owner)
    : TTruckListForm(owner, TTruckListKind::ShowOnly) {
    setObjectName(QStringLiteral("SelectShowClientTruckForm"));
    setWindowTitle(TruckTitle + QStringLiteral("显示窗口"));
    for (QPushButton* b :
         {button_add, button_edit, button_delete, button_save, button_cancel, button_find, button_Ok}) {
        b->setVisible(false);
        SetButtonAvailable(b, false);
    }
    // The caller gives no rights: the add right alone, so documents are read and nothing prints.
    Rights = {};
    Rights.AddRight = true;
    // One row: the navigation, the documents, close and print.
    const std::pair<QPushButton*, int> places[] = {{button1_first, 2}, {button1_prior, 3}, {button1_next, 4},
                                                   {button1_last, 5},  {button_File, 6},   {button_close, 7},
                                                   {Button_Print, 8}};
    for (const auto& [button, column] : places)
        XBPlaceBitButton(button, 0, column);
}

QString TSelectShowClientTruckForm::HeaderLine() {
    return ClientFieldCaption.value(QStringLiteral("CLIENT_ID")) + QLatin1Char(':') +
           TruckListText(ClientQuery, QStringLiteral("CLIENT_ID")) + QStringLiteral("  ") +
           ClientFieldCaption.value(QStringLiteral("CLIENT_NAME")) + QLatin1Char(':') +
           TruckListText(ClientQuery, QStringLiteral("CLIENT_NAME"));
}
