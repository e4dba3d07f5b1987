/*
 * Puts a grid and one edit field over the title rows of a print index and kind, on top of the base
 * form's query and buttons. The constructor wires the controls and the field descriptions;
 * FormShow applies the settings its opener has filled in by then and opens the query last. The
 * button overrides put conditions round the base handlers, and closing is refused while a row is
 * being edited.
 */
#include "reports/SavePrintTableEditForm.h"

#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "controls/DialogKeys.h"
#include "controls/SharedDialogs.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TSavePrintTableEditForm::TSavePrintTableEditForm(QWidget* owner) : TXBAppPopForm(owner) {
    setObjectName(QStringLiteral("SavePrintTableEditForm"));
    setWindowTitle(QStringLiteral("报表模板资料录入编辑窗口"));
    button_add->setText(QStringLiteral("增加[F5]"));
    for (QPushButton* b : {button_add, button_find, Button_Print})
        b->hide();

    Panel3->setFixedHeight(40);
    Label1 = new QLabel(QStringLiteral("报表模板标题"), Panel3);
    Label1->setGeometry(20, 12, 80, 17);
    XBDBEdit1 = new TXBDBEdit(Panel3);
    XBDBEdit1->setObjectName(QStringLiteral("XBDBEdit1"));
    XBDBEdit1->SetDataSource(DS);
    XBDBEdit1->SetDataField(QStringLiteral("PRINT_NAME"));
    XBDBEdit1->setGeometry(105, 9, 420, 22);

    SetupPrintTitleQuery(*Query, *UpdateSQL1, descriptors);
    // A copy, so the width set on the next line changes the grid's column and leaves the
    // descriptors alone.
    FieldsArray = descriptors.Fields;
    FieldsArray[0].DisplayWidth = 60;
    Query->XBQuerySetFieldsData(&FieldsArray);
    DBGrid->SetGridFieldsData(&FieldsArray);
    DBGrid->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { button_OkClick(button_Ok); }); };
    // OK follows the browse state, as adding would, and so does Enter, which presses it.
    DS->Button_New = button_Ok;
    TDialogKeys::of(this)->setDefaultButton(button_Ok);
    // Enter is that OK here, not a move to the next control.
    XBChild->EnterMove = false;
    // The window refuses to close while a title is edited with a message of its own.
    Query->SetTag(1);
}

TSavePrintTableEditForm::~TSavePrintTableEditForm() {
    // Closed while descriptors still exists: a member of this class is destroyed before the base
    // class part.
    Query->XBQueryClose();
}

void TSavePrintTableEditForm::FormShow() {
    XBDBEdit1->SetColor(BrowseColor);
    XBDBEdit1->SetKeptColor(BrowseColor);
    XBDBEdit1->SetColorOnFocus(FocusColor);
    if (BrowseColor.isValid()) {
        DBGrid->SetColor(BrowseColor);
        DBGrid->ColorOnFocus = BrowseColor;
    }
    DS->BrowseColor = BrowseColor;
    DS->EditColor = EditColor;
    DS->ColorOnFocus = FocusColor;
    // Without a database name of its own the window reads from the server database.
    Query->SetDatabaseName(DatabaseName.isEmpty() ? db::ServerDatabaseName : DatabaseName);
    Query->SqlType = SqlType;
    SetFormImeNameByEditType(this, ImeName);
    // The kind is kept when a title is renamed.
    descriptors.Edits.push_back({QStringLiteral("PRINT_TYPE"), TemplateKind});
    InstallTemplateContentDeletion(*Query, TTemplateStore{TemplatePath, TemplateTable});
    TXBAppPopForm::FormShow();
    // The query is closed before its text changes, whatever state the base's FormShow left it in.
    // Both parameters must have their values before it opens.
    Query->XBQueryClose();
    Query->SetSQL(QStringLiteral("SELECT * FROM SYS_PRINT_NAME_TABLE WHERE PRINT_INDEX = :PRINT_INDEX AND "
                                 "PRINT_TYPE = :PRINT_TYPE ORDER BY PRINT_ID"));
    Query->ParamByName(QStringLiteral("PRINT_INDEX"))->SetAsString(PrintIndex);
    Query->ParamByName(QStringLiteral("PRINT_TYPE"))->SetAsString(TemplateKind);
    Query->XBQueryOpen();
}

// With the query closed or no title in the list there is no row to edit, and the click does
// nothing.
void TSavePrintTableEditForm::button_editClick(QObject* Sender) {
    if (Query->Active() && !Query->IsEmpty()) TXBAppPopForm::button_editClick(Sender);
}

// Saves only when a row is being edited; the focus returns to the grid in either case.
void TSavePrintTableEditForm::button_saveClick(QObject* Sender) {
    if (XBIsEditing(Query)) {
        TXBAppPopForm::button_saveClick(Sender);
    }
    DBGrid->setFocus();
}

void TSavePrintTableEditForm::button_cancelClick(QObject* Sender) {
    TXBAppPopForm::button_cancelClick(Sender);
    DBGrid->setFocus();
}

void TSavePrintTableEditForm::button_deleteClick(QObject* Sender) {
    if (Query->Active() && !Query->IsEmpty()) TXBAppPopForm::button_deleteClick(Sender);
}

// Otherwise canClose keeps the value it came with.
void TSavePrintTableEditForm::FormCloseQuery(bool& canClose) {
    if (XBIsEditing(Query)) {
        ShowInfoMessage(QStringLiteral("必须保存或取消新增、修改的数据"));
        canClose = false;
    }
}
