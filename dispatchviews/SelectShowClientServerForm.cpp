/*
 * Lists, read-only, the orders behind one row of a caller's dataset. DrillDownMode has to be set
 * before the window is shown, since it selects both the header line and the condition, and the
 * caller's row must carry the columns that mode reads. Editing buttons are hidden and disabled
 * once in the constructor; what remains is display, documents, printing and the F3 field set-up.
 */
#include "dispatchviews/SelectShowClientServerForm.h"

#include "base/FormWiring.h"
#include "controls/XBNDBGrid.h"
#include "core/ConditionBuilders.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "dispatch/SelectClientServerFileForm.h"
#include "dispatch/ShowClientServerForm.h"
#include "dispatchviews/ServerListActions.h"
#include "platform/ui/Guard.h"

#include <QPushButton>
#include <QScopeGuard>

TSelectShowClientServerForm::TSelectShowClientServerForm(QWidget* owner)
    : TServerOrderListForm(owner, TServerListKind::DrillDown, false) {
    setObjectName(QStringLiteral("SelectShowClientServerForm"));
    setWindowTitle(QStringLiteral("售后服务派工单显示窗口"));
    // Hiding and marking unavailable are separate steps, and each button gets both, so that none
    // of these actions stays reachable in a read-only list.
    for (QPushButton* b : {button_add, button_edit, button_delete, button_save, button_cancel, button_find}) {
        b->setVisible(false);
        SetButtonAvailable(b, false);
    }
    Button_Print->setText(QStringLiteral("打印[F11]"));
    button_close->setText(QStringLiteral("关闭[F12]"));
    // "设置" is not shown: only F3 reaches it.
    button_Ok->setText(QStringLiteral("设置"));
    // Without this exception the hidden button would lose its key, and F3 is the only way to the
    // set-up here.
    Buttons->KeepKeyWhenHidden(button_Ok);
    button_File = new QPushButton(QStringLiteral("电子文档"), Panel2);
    button_File->setObjectName(QStringLiteral("button_File"));
    // Placed by the close button's position: at a width of 76 and 76 to its left, the two touch.
    // With the close button at 499 this one would start at 423.
    button_File->setGeometry(button_close->x() - 76, button_close->y(), 76, 27);
    WireFormButtons(
        Buttons, DS,
        {{Button_Print, nullptr, 0, MemberHandler(this, &TSelectShowClientServerForm::button_printClick)}});
    connect(button_File, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { button_FileClick(); }); });
    DBGrid->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGridDblClick(); }); };
}

TSelectShowClientServerForm::~TSelectShowClientServerForm() = default;

QString TSelectShowClientServerForm::HeaderLine() {
    const TDataSet* s = SourceDataSet;
    const auto value = [s](const char* field) { return ServerListText(s, QLatin1String(field)); };
    QString line;
    // A mode outside 0 to 3 leaves the line empty, whereas ListCondition treats such a mode like
    // 0.
    switch (DrillDownMode) {
    case 0:
        // The client's number and name take their captions from the order dictionary, the product
        // name from the client dictionary. A column without a caption is skipped; mode 1 below
        // does not make that check.
        for (const auto& [column, caption] :
             {std::pair{"CLIENT_ID", ServerFieldCaption.value(QStringLiteral("CLIENT_ID"))},
              std::pair{"CLIENT_NAME", ServerFieldCaption.value(QStringLiteral("CLIENT_NAME"))},
              std::pair{"ENDPRODUCT_NAME", ClientFieldCaption.value(QStringLiteral("ENDPRODUCT_NAME"))}})
            if (!caption.isEmpty()) line += caption + QLatin1Char(':') + value(column) + QStringLiteral("  ");
        break;
    case 1:
        line = ClientFieldCaption.value(QStringLiteral("CLIENT_ID")) + QLatin1Char(':') + value("CLIENT_ID") +
               QLatin1Char(' ') + ClientFieldCaption.value(QStringLiteral("CLIENT_NAME")) + QLatin1Char(':') +
               value("CLIENT_NAME");
        break;
    case 2:
        // The region's name is read from ENDPRODUCT_TYPE_NAME, because the caller's rows use the
        // same pair of columns for regions as for product types.
        line = QStringLiteral("客户区域:") + value("ENDPRODUCT_TYPE_NAME");
        break;
    case 3:
        line = QStringLiteral("产品类别:") + value("ENDPRODUCT_TYPE_NAME");
        break;
    }
    return line;
}

TFindCondition TSelectShowClientServerForm::ListCondition() {
    const TDataSet* s = SourceDataSet;
    const auto value = [s](const char* field) { return ServerListText(s, QLatin1String(field)); };
    switch (DrillDownMode) {
    case 1:
        // Matches number and name together, so it can cover several client records that share
        // both, unlike the record identifier used by default.
        return {QStringLiteral("B.CLIENT_ID = :FIND1 AND B.CLIENT_NAME = :FIND2"),
                {value("CLIENT_ID"), value("CLIENT_NAME")},
                {}};
    case 2:
    case 3: {
        // Holds a region code in mode 2 and a product type code in mode 3; only the client column
        // it is compared with differs.
        const QString code = value("ENDPRODUCT_TYPE_ID");
        const QString column =
            DrillDownMode == 2 ? QStringLiteral("CLIENT_REGION_ID") : QStringLiteral("ENDPRODUCT_TYPE_ID");
        TFindCondition c;
        // The whole code counts: 0102 is passed with length 4. ClientCodeCondition also receives
        // c.Params for the values, so text and parameters have to stay together in the same
        // condition, with placeholder numbering starting at 1.
        c.Text = NumberPlaceholders(
            ClientCodeCondition(QStringLiteral("B"), column, code, int(code.size()), c.Params), 1);
        return c;
    }
    default:
        return {QStringLiteral("A.CLIENT_RECORD_ID = :FIND1"), {value("CLIENT_RECORD_ID")}, {}};
    }
}

void TSelectShowClientServerForm::DBGridDblClick() {
    TShowClientServerForm form;
    // The display works on the list's own query, not on a copy, so both share one current row.
    form.EditDataSet = Query;
    form.Rights = Rights;
    form.ServerFieldQuery = QyFieldName;
    form.PrintFields = PrintFields;
    ForceFocus(&form);
    form.showModal();
}

void TSelectShowClientServerForm::button_FileClick() {
    button_File->setEnabled(false);
    const auto enable = qScopeGuard([this] { button_File->setEnabled(true); });
    ShowServerDocuments(Query, Rights, true);
}

void TSelectShowClientServerForm::button_printClick(QObject*) {
    PrintServerList(QStringLiteral("SelectShowClientServer"), Query, PrintFields, DBGrid,
                    QStringLiteral("设置售后服务派工单报表(主从报表模版)"), QString(), false, this);
}

void TSelectShowClientServerForm::button_OkClick(QObject*) {
    // Goes straight to the field set-up, without the choice of the reminder field that the
    // client's order list offers.
    RunServerFieldSetup(QyFieldName, [this] { ApplyFieldChanges(); });
}
