/*
 * Reduces the shared complaint list to a reading window. The constructor hides the buttons for
 * changing, finding and set-up and grants the add right alone; the shared list then works with
 * ClientQuery for the client and ConditionText for the extra condition.
 */
#include "complaints/SelectShowClientTruckForm.h"

#include "base/XBFormButtons.h"
#include "controls/XB3DLabel.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "visits/OrderLinkedColumns.h"

#include <QFont>
#include <QFrame>

#include <QPushButton>

TSelectShowClientTruckForm::TSelectShowClientTruckForm(QWidget* owner)
    : TTruckListForm(owner, TTruckListKind::ShowOnly) {
    setObjectName(QStringLiteral("SelectShowClientTruckForm"));
    setWindowTitle(TruckTitle + QStringLiteral("显示窗口"));
    for (QPushButton* b :
         {button_add, button_edit, button_delete, button_save, button_cancel, button_find, button_Ok}) {
        // Each button is both hidden and marked unavailable, the same pair of steps
        // TSelectClientTruckForm uses for its find button.
        b->setVisible(false);
        SetButtonAvailable(b, false);
    }
    // The caller gives no rights: the add right alone, so documents are read and nothing prints.
    Rights = {};
    Rights.AddRight = true;
    // One row: the navigation, the documents, close and print.
    Panel2->setFixedHeight(59);
    PlaceLinkedButtonRow(
        {button1_first, button1_prior, button1_next, button1_last, button_File, button_close, Button_Print},
        180, 18);
    QFont header(QStringLiteral("宋体"));
    // Set in pixels rather than points, so the text height does not change with the screen's
    // resolution setting.
    header.setPixelSize(12);
    Label24->setFont(header);
}

QString TSelectShowClientTruckForm::HeaderLine() {
    // With captions "No" and "Name" the line reads "No:C01  Name:Li": two spaces between the parts
    // and none at the end.
    return ClientFieldCaption.value(QStringLiteral("CLIENT_ID")) + QLatin1Char(':') +
           TruckListText(ClientQuery, QStringLiteral("CLIENT_ID")) + QStringLiteral("  ") +
           ClientFieldCaption.value(QStringLiteral("CLIENT_NAME")) + QLatin1Char(':') +
           TruckListText(ClientQuery, QStringLiteral("CLIENT_NAME"));
}
