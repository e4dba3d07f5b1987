/*
 * Edits return visits directly in the caller's dataset, one row at a time. The constructor builds
 * the strips, buttons and pickers; FormShow then lays out the fields from the dictionary and
 * starts an add or edit if the caller asked for one, so the caller's fields must be set before the
 * window is shown. The record buttons extend the base window's actions, and save first checks the
 * required values. ShowDemandEditHeader redraws the client line and status after a move, a state
 * change or an action that alters the row.
 */
#include "visits/EditClientDemandForm.h"

#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "clients/SelectClientForm.h"
#include "clients/ShowClientForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBPanel.h"
#include "core/Colors.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "records/CheckFocusLoan.h"
#include "records/PickBoxes.h"
#include "records/RecordWindowStrips.h"
#include "visits/DemandFieldLayout.h"
#include "visits/VisitFieldDictionary.h"
#include "visits/VisitQuery.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {
constexpr int kWidth = 807;
constexpr int kHeaderHeight = 32;
constexpr int kFieldPanelHeight = 162;
constexpr int kStatusHeight = 24;
constexpr int kButtonPanelHeight = 72;
const QString kStatus = QStringLiteral("STATUS");
const QString kClientId = QStringLiteral("CLIENT_ID");
const QString kClientName = QStringLiteral("CLIENT_NAME");
const QString kProduct = QStringLiteral("ENDPRODUCT_NAME");

// Gives an empty string for a null or closed dataset and for a column it does not have, so the
// header can be drawn before any visits are attached.
QString text(const TDataSet* ds, const QString& field) {
    if (!ds || !ds->Active()) return {};
    const TField* f = ds->FindField(field);
    return f ? f->AsString() : QString();
}

} // namespace

struct TEditClientDemandForm::Private {
    TRecordHeaderStrip header;
    TCheckFocusLoan numberCheck;
};

TEditClientDemandForm::TEditClientDemandForm(QWidget* owner)
    : TXBBasePopEditShowForm(owner), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("EditClientDemandForm"));
    setWindowTitle(DemandTitle + QStringLiteral("资料录入编辑窗口"));
    XBChild->RestoreTop = 160;

    d->header = MakeRecordHeaderStrip(this, QStringLiteral("Label24"), kWidth);
    d->header.Face->SetFaceColor(colorFromTColor(0x00FFC246));
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPixelSize(16);
    d->header.Label->setFont(font);
    d->header.Label->SetDrawType(dtLightInsert);
    // The public members point at the same widgets as d->header; they are not separate copies.
    Panel4 = d->header.Panel;
    XBPanel1 = d->header.Face;
    Label24 = d->header.Label;

    Panel1->setFixedHeight(kFieldPanelHeight);
    fields = std::make_unique<TDemandFieldLayout>(Panel1, DS);
    Panel3 = MakeRecordStatusStrip(Panel1, kStatusHeight);

    // The client and audit buttons above the record buttons; print and OK play no part.
    Panel2->setFixedHeight(kButtonPanelHeight);
    Button_Client = XBBitButton(Panel2, "Button_Client", QStringLiteral("客户资料"), 0, 0);
    Button_Client->setGeometry(314, 8, 90, 27);
    Button_Check = XBBitButton(Panel2, "Button_Check", QStringLiteral("审核"), 0, 0);
    Button_Check->setGeometry(404, 8, 90, 27);
    QPushButton* const lower[] = {Button_add,    button_edit,   button_delete, button_save,  button_cancel,
                                  button1_first, button1_prior, button1_next,  button1_last, button_close};
    // Ten buttons of 76 stand edge to edge from 24: the last one starts at 24 + 76 * 9 = 708 and
    // ends at 784, inside the width of 807. The loop bound must match the array.
    for (int i = 0; i < 10; ++i)
        lower[i]->setGeometry(24 + 76 * i, 35, 76, 27);
    for (QPushButton* b : {Button_Print, button_Ok}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    // The hidden print button is taken away from the data source, which gets the audit button to
    // manage instead.
    DS->Button_Print = nullptr;
    DS->Button_Check = Button_Check;
    Buttons->SetOnClick(Button_Client, [this](QObject* s) { Button_ClientClick(s); });
    Buttons->SetOnClick(Button_Check, [this](QObject* s) { Button_CheckClick(s); });
    // The button caption uses the same editing test as Button_ClientClick, so it names what a
    // click will do: pick a client while editing, show the visit's client otherwise.
    DS->OnStateChange = [this](TDataSource*) {
        ShowDemandEditHeader();
        Button_Client->setText(XBIsEditing(EditDataSet) ? QStringLiteral("客户选择")
                                                        : QStringLiteral("客户资料"));
    };

    TDemandFieldLayout& f = *fields;
    // The column, and n below, are captured by value because the pickers run long after these
    // loops have ended.
    for (const QString& column : TDemandFieldLayout::DateColumns())
        BindDatePick(f.ComboEdit(column), [this, column] { return PickDemandDate(column); });
    for (int n = 1; n <= 12; ++n)
        BindListPick(f.ComboEdit(QStringLiteral("DEMAND_TEXT_FIELD%1").arg(n)),
                     [this, n] { return PickDemandTextValue(n); });
    resize(kWidth, kHeaderHeight + kFieldPanelHeight + kButtonPanelHeight);
}

TEditClientDemandForm::~TEditClientDemandForm() {
    // The state handler of the data source uses the field panel, which goes first.
    DS->SetDataSet(nullptr);
}

// The layout is applied before an add or edit begins, because both put the focus into the number
// box. The last focus call covers only a window that really is editing by then.
void TEditClientDemandForm::FormShow() {
    TXBBasePopEditShowForm::FormShow();
    MoveTopTo(50);
    ui::guarded([this] { fields->DemandLayoutApply(FieldDataSet); });
    // With the client button hidden, the audit button moves to the middle of the pair. The two
    // span 314 to 494, centre 404; a button 90 wide centred there starts at 359. isHidden reports
    // an explicit hide, even while the window itself is not yet visible.
    if (Button_Client->isHidden()) Button_Check->move(359, Button_Check->y());
    if (AddOnShow) ui::guarded([this] { Button_addClick(this); });
    if (EditOnShow) ui::guarded([this] { button_editClick(this); });
    ShowDemandEditHeader();
    if (XBIsEditing(EditDataSet)) fields->NumberEdit()->setFocus(Qt::OtherFocusReason);
}

void TEditClientDemandForm::ShowDemandEditHeader() {
    QString header;
    // A column without a caption is left out together with its value. A caption 客户编号 with the
    // value 7 adds "客户编号:7" and two spaces.
    for (const QString& column : {kClientId, kClientName, kProduct}) {
        const QString caption = ClientFieldCaption.value(column);
        if (!caption.isEmpty())
            header += caption + QLatin1Char(':') + text(EditDataSet, column) + QStringLiteral("  ");
    }
    ShowRecordHeader(d->header, header);
    const QString status = text(EditDataSet, kStatus);
    ShowRecordStatus(Panel3, status, status == DemandOpenStatus, colorFromTColor(0x00FFF7FF));
}

// ---- the record buttons ----

void TEditClientDemandForm::Button_addClick(QObject* Sender) {
    TXBBasePopEditShowForm::Button_addClick(Sender);
    ShowDemandEditHeader();
    // Lent after the base add; the window's Private holds the loan, so it ends with the window.
    d->numberCheck.Lend(UniqueChecks, fields->NumberEdit());
    fields->NumberEdit()->setFocus(Qt::OtherFocusReason);
}

void TEditClientDemandForm::button_editClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_editClick(Sender);
    fields->NumberEdit()->setFocus(Qt::OtherFocusReason);
}

void TEditClientDemandForm::button_deleteClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_deleteClick(Sender);
    // The deleted visit's client and status would otherwise stay on screen.
    ShowDemandEditHeader();
}

// Checks the number, the date and the client in that order and stops at the first one missing. The
// base save is then not reached, so the visit stays in editing with its input kept. A number or
// date of spaces only counts as empty.
void TEditClientDemandForm::button_saveClick(QObject* Sender) {
    if (!XBIsEditing(EditDataSet)) return;
    if (fields->NumberEdit()->text().trimmed().isEmpty()) {
        // The message takes the caption from the field panel, so it names the field as the
        // operator sees it.
        ShowInfoMessage(QStringLiteral("必须输入") + fields->Label(1)->text());
        fields->NumberEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    TXBDBComboEdit* date = fields->ComboEdit(QStringLiteral("DEMAND_DATE"));
    if (date->text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入") + fields->Label(2)->text());
        date->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The client is read from the dataset, where Button_ClientClick puts the picked one, and not
    // from a box on the panel.
    if (text(EditDataSet, kClientId).isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须选择一个客户"));
        return;
    }
    TXBBasePopEditShowForm::button_saveClick(Sender);
}

void TEditClientDemandForm::button_cancelClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_cancelClick(Sender);
    ShowDemandEditHeader();
}

void TEditClientDemandForm::RecordMoved() {
    ShowDemandEditHeader();
}

// ---- client and audit ----

void TEditClientDemandForm::Button_ClientClick(QObject*) {
    if (!EditDataSet || !EditDataSet->Active()) return;
    const bool editing = XBIsEditing(EditDataSet);
    // The empty check applies to browsing only: a first visit being added must still be able to
    // get its client.
    if (!editing && EditDataSet->IsEmpty()) {
        ShowInfoMessage(QStringLiteral("没有") + DemandTitle + QStringLiteral("记录"));
        return;
    }
    Button_Client->setEnabled(false);
    // The button stays disabled while a modal window is open; the scope guard enables it again on
    // each way out, including the early returns and an exception.
    const auto enable = qScopeGuard([this] { Button_Client->setEnabled(true); });
    // The client dictionary is opened at the first click that needs it and is left open for later
    // ones.
    if (ClientFieldQuery && !ClientFieldQuery->Active()) ClientFieldQuery->Open();
    if (!editing) {
        TShowClientForm display;
        // The client window reads from the visit dataset itself, so it shows the client as this
        // visit's row holds it.
        display.EditDataSet = EditDataSet;
        display.FieldDictionary = ClientFieldQuery;
        ForceFocus(&display);
        display.showModal();
        return;
    }
    // Owned by the list that keeps this window, on which it stands centred.
    TSelectClientForm picker(parentWidget());
    picker.FieldQuery = ClientFieldQuery;
    picker.RegionLookup = ClientRegionQuery;
    picker.RegionPicker = RegionPicker;
    // The region name is a lookup field of the picker's own query and needs the caller's region
    // dataset before the picker is shown.
    picker.Query->FieldByName(QStringLiteral("CLIENT_REGION_NAME"))->LookupDataSet = ClientRegionQuery;
    ForceFocus(&picker);
    // Closing without OK, or an empty client list, leaves the visit as it was.
    if (picker.showModal() != ui::mrOk || !XBHasRecords(picker.Query)) return;
    // The client's details are copied into the visit row beside the key. The picker must still
    // exist here, since its query is the source; the values wait in the edited row for save or
    // cancel.
    CopyRecordColumns(picker.Query, EditDataSet,
                      {QStringLiteral("CLIENT_RECORD_ID"), kClientId, kClientName,
                       QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("CLIENT_PHONE"),
                       QStringLiteral("CLIENT_ADD"), QStringLiteral("CLIENT_REGION_ID"),
                       QStringLiteral("CLIENT_REGION_NAME"), kProduct});
    ShowDemandEditHeader();
}

void TEditClientDemandForm::Button_CheckClick(QObject*) {
    if (!XBHasRecords(EditDataSet)) return;
    // The strip is redrawn only when AuditDemand returns true.
    if (AuditDemand(*EditDataSet)) ShowDemandEditHeader();
}

// ---- the pickers ----

bool TEditClientDemandForm::PickDemandDate(const QString& column) {
    return PickRecordDate(EditDataSet, fields->ComboEdit(column), column);
}

bool TEditClientDemandForm::PickDemandTextValue(int n) {
    // The constructor passes 1 to 12. For n = 3 the column is DEMAND_TEXT_FIELD3, and its caption
    // and value table are looked up under that same name.
    const QString column = QStringLiteral("DEMAND_TEXT_FIELD%1").arg(n);
    return PickRecordListValue(EditDataSet, column, DemandFieldCaption.value(column),
                               DemandValueTableOf(column));
}
