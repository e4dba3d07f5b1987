/*
 * Edits one employee row at a time through the dataset the caller supplies. The constructor builds
 * the fixed controls and connects the date and list boxes; each showing then lays out the fields
 * from the dictionary query, fills the header and, if asked, starts an add or edit. Add, edit and
 * save extend the base window's handlers: add and edit run the base first and then set defaults or
 * focus, while save checks the required boxes before the base runs. Picked values are written to
 * the dataset's fields, not to the boxes.
 */
#include "staff/EditEmployeeForm.h"

#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "controls/SharedDialogs.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/ConditionBuilders.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "records/CheckFocusLoan.h"
#include "records/SelectEditForm.h"
#include "staff/EmployeeFieldDictionary.h"
#include "staff/EmployeeFieldLayout.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The field and button panels take 146 + 72 = 218 of the 250 pixels, leaving 32 for the rest; a
// change to either panel needs kHeight to follow.
constexpr int kWidth = 807;
constexpr int kHeight = 250;
constexpr int kFieldHeight = 146;
constexpr int kButtonPanelHeight = 72;

// An empty code gives an empty path without a lookup, which lets FormShow fall back to the
// caller's path.
QString companyPath(const QString& code) {
    QString path;
    if (!code.isEmpty()) CompanyPathName(code, path);
    return path;
}

// Gives an empty string when the dataset is missing, closed or empty, or lacks the field, so the
// header can be filled whatever the caller's query holds.
QString recordText(const TDataSet* ds, const QString& field) {
    if (!ds || !ds->Active() || ds->IsEmpty()) return {};
    const TField* f = ds->FindField(field);
    return f ? f->AsString() : QString();
}
} // namespace

// The loan is a member so that it outlasts the add that starts it and ends with the window.
struct TEditEmployeeForm::Private {
    TCheckFocusLoan numberCheck;
};

TEditEmployeeForm::TEditEmployeeForm(QWidget* owner)
    : TXBBasePopEditShowForm(owner), d(std::make_unique<Private>()),
      fields(std::make_unique<TEmployeeFieldLayout>(Panel1, DS)) {
    setObjectName(QStringLiteral("EditEmployeeForm"));
    setWindowTitle(QStringLiteral("员工资料录入编辑窗口"));
    XBChild->RestoreTop = 160;
    header = MakeRecordHeaderStrip(this, QStringLiteral("Label24"), kWidth, 777);
    Panel4 = header.Panel;
    XBPanel1 = header.Face;
    Label24 = header.Label;
    Panel1->setFixedHeight(kFieldHeight);
    Panel2->setFixedHeight(kButtonPanelHeight);
    resize(kWidth, kHeight);

    auto* orderLabel = new QLabel(QStringLiteral("排列序号"), Panel2);
    orderLabel->setObjectName(QStringLiteral("Label25"));
    orderLabel->move(12, 6);
    XBDBEdit1 = new TXBDBEdit(Panel2);
    XBDBEdit1->setObjectName(QStringLiteral("XBDBEdit1"));
    XBDBEdit1->setGeometry(62, 2, 135, 20);
    XBDBEdit1->SetEditType(etInteger);
    XBDBEdit1->SetMaxLength(8);
    XBDBEdit1->SetDataSource(DS);
    XBDBEdit1->SetDataField(QStringLiteral("EMPLOYEE_ORDER_ID"));
    // Focus by click only, so Tab passes over the order number.
    XBDBEdit1->setFocusPolicy(Qt::ClickFocus);

    // This window neither prints nor audits.
    Button_Print->setVisible(false);
    button_Ok->setVisible(false);
    // Two rows of five buttons. The steps of 75 across and 27 down equal the button size, so
    // neighbours touch without overlapping; a new size needs new positions.
    const std::pair<QPushButton*, QPoint> places[] = {{Button_add, {216, 9}},     {button_edit, {291, 9}},
                                                      {button_delete, {366, 9}},  {button_save, {441, 9}},
                                                      {button_cancel, {516, 9}},  {button1_first, {216, 36}},
                                                      {button1_prior, {291, 36}}, {button1_next, {366, 36}},
                                                      {button1_last, {441, 36}},  {button_close, {516, 36}}};
    for (const auto& [button, at] : places)
        button->setGeometry(at.x(), at.y(), 75, 27);

    TEmployeeFieldLayout& f = Fields();
    // The handlers capture column and combo by value, because the loop's variables are gone by the
    // time the user clicks.
    for (const QString& column : TEmployeeFieldLayout::DateColumns()) {
        TXBDBComboEdit* combo = f.ComboEdit(column);
        combo->OnButtonClick = [this, column](QObject*) {
            ui::guarded([this, column] { PickEmployeeDate(column); });
        };
        // Enter in an empty date opens the date window; a cancelled window keeps the focus here.
        combo->OnSelect = [this, column, combo](bool& handled) {
            ui::guarded([&] {
                if (!XBIsEditing(EditDataSet) || !combo->text().trimmed().isEmpty()) return;
                QString date;
                PickDate(QString(), Today, date);
                if (date.isEmpty())
                    handled = true;
                else
                    EditDataSet->FieldByName(column)->SetAsString(date);
            });
        };
    }
    // n counts from 1, as PickEmployeeTextFieldValue expects: n = 1 is the column at index 0.
    for (int n = 1; n <= TEmployeeFieldLayout::TextColumns().size(); ++n) {
        TXBDBComboEdit* combo = f.ComboEdit(TEmployeeFieldLayout::TextColumns()[n - 1]);
        combo->OnButtonClick = [this, n](QObject*) {
            ui::guarded([this, n] { PickEmployeeTextFieldValue(n); });
        };
        // Unlike the date boxes, Enter opens the list even when the box already has text. A
        // cancelled list sets handled; the button's handler above ignores that result.
        combo->OnSelect = [this, n](bool& handled) {
            ui::guarded([&] { handled = PickEmployeeTextFieldValue(n); });
        };
    }
}

// After this body the members go in reverse order of declaration: the layout, then d with its
// focus loan, and the base window last.
TEditEmployeeForm::~TEditEmployeeForm() {
    // The state handlers of the data source use the controls' layout, which goes first.
    DS->SetDataSet(nullptr);
}

// The layout comes before the add or edit, which put the focus in one of the fields it arranges.
// The last step also covers a dataset that was already being edited when the window opened.
void TEditEmployeeForm::FormShow() {
    TXBBasePopEditShowForm::FormShow();
    MoveTopTo(50);
    ui::guarded([this] { Fields().LayoutEmployeeEditFields(FieldQuery); });
    ui::guarded([this] {
        const QString path = companyPath(recordText(EditDataSet, QStringLiteral("COMPANY_ID")));
        ShowRecordHeader(header, path.isEmpty() ? CompanyPath : path);
    });
    if (AddOnShow) ui::guarded([this] { Button_addClick(this); });
    if (EditOnShow) ui::guarded([this] { button_editClick(this); });
    if (XBIsEditing(EditDataSet)) Fields().NumberEdit()->setFocus(Qt::OtherFocusReason);
}

void TEditEmployeeForm::Button_addClick(QObject* Sender) {
    TXBBasePopEditShowForm::Button_addClick(Sender);
    // If the base handler did not leave the dataset inserting, there is no new row, and the
    // defaults below would go to whichever row is current.
    if (EditDataSet->State() != TDataSetState::dsInsert) return;
    ShowRecordHeader(header, CompanyPath);
    EditDataSet->FieldByName(QStringLiteral("COMPANY_ID"))->SetAsString(CompanyID);
    // The list shows the department's path for the new row until it is saved.
    if (TField* name = EditDataSet->FindField(EmployeeDeptNameField)) name->SetAsString(CompanyPath);
    // Lent only on an add; an edit alone leaves the check's control as the caller set it.
    d->numberCheck.Lend(CheckData, Fields().NumberEdit());
    Fields().NumberEdit()->setFocus(Qt::OtherFocusReason);
}

void TEditEmployeeForm::button_editClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_editClick(Sender);
    Fields().NumberEdit()->setFocus(Qt::OtherFocusReason);
}

// Number is checked before name, and the first empty one stops the save with its box focused and
// the record still being edited. Spaces alone count as empty.
void TEditEmployeeForm::button_saveClick(QObject* Sender) {
    for (TXBDBEdit* edit : {Fields().NumberEdit(), Fields().NameEdit()}) {
        if (edit->text().trimmed().isEmpty()) {
            ShowInfoMessage(QStringLiteral("必须输入") + EmployeeFieldCaption.value(edit->DataField()));
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    TXBBasePopEditShowForm::button_saveClick(Sender);
}

// There is no fallback to CompanyPath here: an employee without a department gets an empty header,
// not the path of the department the window was opened for.
void TEditEmployeeForm::RecordMoved() {
    ShowRecordHeader(header, companyPath(recordText(EditDataSet, QStringLiteral("COMPANY_ID"))));
}

// A cancelled date window leaves date empty, and the field keeps its value. So this cannot be used
// to clear a date.
void TEditEmployeeForm::PickEmployeeDate(const QString& column) {
    if (!XBIsEditing(EditDataSet)) return;
    QString date;
    PickDate(Fields().ComboEdit(column)->text(), Today, date);
    if (!date.isEmpty()) EditDataSet->FieldByName(column)->SetAsString(date);
}

bool TEditEmployeeForm::PickEmployeeTextFieldValue(int n) {
    if (!XBIsEditing(EditDataSet)) return false;
    // value() gives an empty string for an index outside the list, so n = 0 is ignored instead of
    // reading out of range.
    const QString column = TEmployeeFieldLayout::TextColumns().value(n - 1);
    if (column.isEmpty()) return false;
    QString value;
    if (!TSelectEditForm::Pick(column, EmployeeFieldCaption.value(column),
                               TEmployeeFieldLayout::ValueTableOf(column), value))
        return true;
    EditDataSet->FieldByName(column)->SetAsString(value);
    return false;
}
