/*
 * Shows and edits one complaint at a time in a dataset lent by the caller, who must set the
 * pointers before the window is shown. FormShow lays the fields out from the dictionary and can
 * start an add or an edit at once. The button handlers leave the dataset work to the base class
 * and add the complaint's own part: required fields, focus and the header. The pickers write into
 * the dataset's fields, and only while it is editing. The destructor hands back the borrowed focus
 * control and detaches the data source.
 */
#include "complaints/EditClientTruckForm.h"

#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "clients/SelectClientForm.h"
#include "clients/ShowClientForm.h"
#include "complaints/TruckFieldLayout.h"
#include "complaints/TruckQuery.h"
#include "controls/SharedDialogs.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBPanel.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"
#include "records/PickBoxes.h"
#include "records/SelectEditForm.h"
#include "records/SetStatusForm.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {
constexpr int kWidth = 807;
constexpr int kHeaderHeight = 32;
constexpr int kFieldPanelHeight = 163;
constexpr int kStatusHeight = 24;
constexpr int kButtonPanelHeight = 72;
const QString kStatus = QStringLiteral("STATUS");

QString text(const TDataSet* ds, const QString& field) {
    // No dataset, a closed one and an unknown column all read as empty text, so the header can be
    // drawn at any time.
    if (!ds || !ds->Active()) return {};
    const TField* f = ds->FindField(field);
    return f ? f->AsString() : QString();
}

// Writes a column of the record; a looked-up or calculated value follows the others by itself.
void writeField(TDataSet* ds, const QString& field, const QString& value) {
    if (TField* f = ds->FindField(field); f && f->FieldKind() == TFieldKind::fkData) f->SetAsString(value);
}

// The client columns a complaint takes from the client picked.
const QStringList& clientColumns() {
    static const QStringList l{QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("CLIENT_ID"),
                               QStringLiteral("CLIENT_NAME"),      QStringLiteral("CLIENT_RELATION_NAME"),
                               QStringLiteral("CLIENT_PHONE"),     QStringLiteral("CLIENT_ADD"),
                               QStringLiteral("CLIENT_REGION_ID"), QStringLiteral("CLIENT_REGION_NAME"),
                               QStringLiteral("ENDPRODUCT_NAME")};
    return l;
}

QPushButton* firstLineButton(QWidget* panel, const char* name, const QString& caption, int left) {
    auto* b = new QPushButton(caption, panel);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, 8, 90, 27);
    // Without a focus policy a click leaves the focus in the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

TEditClientTruckForm::TEditClientTruckForm(QWidget* owner) : TXBBasePopEditShowForm(owner) {
    setObjectName(QStringLiteral("EditClientTruckForm"));
    setWindowTitle(TruckTitle + QStringLiteral("资料录入编辑窗口"));
    XBChild->RestoreTop = 160;

    header = MakeRecordHeaderStrip(this, QStringLiteral("Label24"), kWidth);
    QFont font = header.Label->font();
    font.setPixelSize(16);
    header.Label->setFont(font);
    Label24 = header.Label;

    Panel1->setFixedHeight(kFieldPanelHeight);
    fields = std::make_unique<TTruckFieldLayout>(Panel1, DS);
    Panel3 = MakeRecordStatusStrip(Panel1, kStatusHeight);

    // The client and audit buttons above the record buttons; print and OK are not offered.
    Panel2->setFixedHeight(kButtonPanelHeight);
    // The two buttons are 90 wide and touch: 314 + 90 = 404. Together they run from 314 to 494,
    // centred in the 807 of the window.
    Button_Client = firstLineButton(Panel2, "Button_Client", QStringLiteral("客户资料"), 314);
    Button_Check = firstLineButton(Panel2, "Button_Check", QStringLiteral("审核"), 404);
    // The second line: ten buttons side by side from left 24, within the window's width.
    int left = 24;
    // The tenth button starts at 24 + 9 * 76 = 708 and ends at 784, which leaves 23 free on the
    // right.
    for (QPushButton* button : {Button_add, button_edit, button_delete, button_save, button_cancel,
                                button1_first, button1_prior, button1_next, button1_last, button_close}) {
        button->setGeometry(left, 35, 76, 27);
        left += 76;
    }
    for (QPushButton* b : {Button_Print, button_Ok}) {
        b->setVisible(false);
        SetButtonAvailable(b, false);
    }
    DS->Button_Print = nullptr;
    DS->Button_Check = Button_Check;
    // The caption follows the same test by which Button_ClientClick decides between showing and
    // picking a client, so the two must change together.
    DS->OnStateChange = [this](TDataSource*) {
        ShowTruckHeader();
        Button_Client->setText(XBIsEditing(EditDataSet) ? QStringLiteral("客户选择")
                                                        : QStringLiteral("客户资料"));
    };
    connect(Button_Client, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { Button_ClientClick(); }); });
    connect(Button_Check, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { Button_CheckClick(); }); });

    TTruckFieldLayout& f = *fields;
    for (const QString& column : TTruckFieldLayout::DateColumns()) {
        TXBDBComboEdit* box = f.ComboEdit(column);
        // A click on the box's button opens the date window whatever the box holds; OnSelect opens
        // it only for an empty box and reports through `stay` whether the focus remains. `column`
        // is captured by copy, because the loop's variable is gone when the box calls back.
        box->OnButtonClick = [this, column](QObject*) { ui::guarded([&] { PickTruckDate(column, false); }); };
        box->OnSelect = [this, column](bool& stay) {
            ui::guarded([&] { stay = PickTruckDate(column, true); });
        };
    }
    // The layout must supply a box for each of the twelve text fields, as the result is used
    // without a test for null.
    for (int n = 1; n <= 12; ++n) {
        TXBDBComboEdit* box = f.ComboEdit(QStringLiteral("TRUCK_TEXT_FIELD%1").arg(n));
        box->OnButtonClick = [this, n](QObject*) { ui::guarded([&] { PickTruckTextFieldValue(n); }); };
        box->OnSelect = [this, n](bool& stay) { ui::guarded([&] { stay = PickTruckTextFieldValue(n); }); };
    }
    // 32 + 163 + 72 = 267 high. The status strip is not added, since it lies inside Panel1.
    resize(kWidth, kHeaderHeight + kFieldPanelHeight + kButtonPanelHeight);
}

TEditClientTruckForm::~TEditClientTruckForm() {
    // The dataset's check gets its own control back before this window's edit goes.
    if (lent && CheckData && !CheckData->empty()) {
        TCheckData& check = CheckData->front();
        // The control is put back only if the check still points at this window's edit; one set by
        // someone else meanwhile is kept. `fields` is still alive here, as members are destroyed
        // after the destructor's body.
        if (check.FocusControl == fields->NumberEdit()) check.FocusControl = previousFocusControl;
    }
    // The state handler of the data source uses the field panel, which goes first.
    DS->SetDataSet(nullptr);
}

void TEditClientTruckForm::FormShow() {
    TXBBasePopEditShowForm::FormShow();
    MoveTopTo(50);
    // The layout comes first, so that an add or edit started below finds its fields in place.
    ui::guarded([this] { fields->LayoutTruckEditFields(FieldQuery); });
    // With the client button hidden, the audit button moves to the middle: 359 + 45 = 404, half of
    // the window's 807. isVisibleTo asks about the button itself, even if the window is not on
    // screen yet.
    if (!Button_Client->isVisibleTo(this)) Button_Check->move(359, Button_Check->y());
    if (AddOnShow) ui::guarded([this] { Button_addClick(this); });
    if (EditOnShow) ui::guarded([this] { button_editClick(this); });
    ShowTruckHeader();
    if (XBIsEditing(EditDataSet)) fields->NumberEdit()->setFocus(Qt::OtherFocusReason);
}

void TEditClientTruckForm::ShowTruckHeader() {
    QString line;
    for (const char* column : {"CLIENT_ID", "CLIENT_NAME", "ENDPRODUCT_NAME"}) {
        // A column without a caption in the client dictionary is left out. One with a caption is
        // shown even when its value is empty: caption "No" and value "C01" give "No:C01" and two
        // spaces.
        const QString caption = ClientFieldCaption.value(QLatin1String(column));
        if (!caption.isEmpty())
            line +=
                caption + QLatin1Char(':') + text(EditDataSet, QLatin1String(column)) + QStringLiteral("  ");
    }
    ShowRecordHeader(header, line);
    const QString status = text(EditDataSet, kStatus);
    ShowRecordStatus(Panel3, status, status == TruckOpenStatus, colorFromTColor(0x00FFF7FF));
}

void TEditClientTruckForm::lendNumberEdit() {
    if (!CheckData || CheckData->empty()) return;
    TCheckData& check = CheckData->front();
    // The earlier control is remembered on the first add only. A second add would otherwise save
    // this window's own edit as the one to restore.
    if (!lent) {
        previousFocusControl = check.FocusControl;
        lent = true;
    }
    check.FocusControl = fields->NumberEdit();
}

void TEditClientTruckForm::Button_addClick(QObject* Sender) {
    TXBBasePopEditShowForm::Button_addClick(Sender);
    ShowTruckHeader();
    // The base add can end without the dataset editing; the check and the focus are then left as
    // they were.
    if (!XBIsEditing(EditDataSet)) return;
    lendNumberEdit();
    fields->NumberEdit()->setFocus(Qt::OtherFocusReason);
}

void TEditClientTruckForm::button_editClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_editClick(Sender);
    if (XBIsEditing(EditDataSet)) fields->NumberEdit()->setFocus(Qt::OtherFocusReason);
}

void TEditClientTruckForm::button_deleteClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_deleteClick(Sender);
    ShowTruckHeader();
}

void TEditClientTruckForm::button_saveClick(QObject* Sender) {
    // The tests run in the order number, date, client, and the first that fails ends the save
    // before the base class is reached. Number and date are read from their boxes, blanks counting
    // as empty; the client is read from the dataset, where Button_ClientClick puts it.
    if (fields->NumberEdit()->text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入") + fields->Label(1)->text());
        fields->NumberEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    TXBDBComboEdit* date = fields->ComboEdit(QStringLiteral("TRUCK_DATE"));
    if (date->text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入") + fields->Label(2)->text());
        date->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (text(EditDataSet, QStringLiteral("CLIENT_ID")).isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须选择一个客户"));
        return;
    }
    TXBBasePopEditShowForm::button_saveClick(Sender);
}

void TEditClientTruckForm::button_cancelClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_cancelClick(Sender);
    ShowTruckHeader();
}

// While browsing, the click shows the row's client; while editing, it picks another. An add into
// an empty list has no stored row yet, so editing alone is enough to go on.
void TEditClientTruckForm::Button_ClientClick() {
    // An empty list answers before the button is taken or the dictionary opened.
    if (!XBIsEditing(EditDataSet) && !XBHasRecords(EditDataSet)) {
        ShowInfoMessage(QStringLiteral("没有") + TruckTitle + QStringLiteral("记录"));
        return;
    }
    Button_Client->setEnabled(false);
    // The guard covers each return below, so the button comes back after a cancelled pick as well.
    const auto enable = qScopeGuard([this] { Button_Client->setEnabled(true); });
    if (ClientFieldQuery && !ClientFieldQuery->Active()) ClientFieldQuery->Open();
    if (!XBIsEditing(EditDataSet)) {
        TShowClientForm shown;
        shown.EditDataSet = EditDataSet;
        shown.FieldDictionary = ClientFieldQuery;
        ForceFocus(&shown);
        shown.showModal();
        return;
    }
    TSelectClientForm picker;
    picker.FieldQuery = ClientFieldQuery;
    picker.RegionLookup = RegionQuery;
    picker.RegionPicker = RegionPicker;
    // The region look-up is replaced only while the picker's query is closed, and only if the
    // caller gave a region query.
    if (!picker.Query->Active() && RegionQuery)
        picker.Query->FieldByName(QStringLiteral("CLIENT_REGION_NAME"))->LookupDataSet = RegionQuery;
    ForceFocus(&picker);
    // Any result but OK leaves the complaint's client as it was. The columns are copied while the
    // local picker, and so its query, still exists.
    if (picker.showModal() != ui::mrOk) return;
    CopyRecordColumns(picker.Query, EditDataSet, clientColumns());
    ShowTruckHeader();
}

void TEditClientTruckForm::Button_CheckClick() {
    if (!XBHasRecords(EditDataSet)) return;
    QString chosen;
    // The header is refreshed whether or not a status is chosen, but the dataset is verified only
    // after a choice.
    if (!ChooseAuditStatus({TruckOpenStatus, TruckAuditedStatus}, text(EditDataSet, kStatus), chosen)) {
        ShowTruckHeader();
        return;
    }
    EditDataSet->XBQueryVerify(chosen);
    ShowTruckHeader();
}

bool TEditClientTruckForm::PickTruckDate(const QString& column, bool onlyWhenEmpty) {
    if (!XBIsEditing(EditDataSet)) return false;
    TXBDBComboEdit* box = fields->ComboEdit(column);
    // Enter in a filled box returns false without opening the window, so the focus can move on.
    if (onlyWhenEmpty && !box->text().trimmed().isEmpty()) return false;
    QString date;
    PickDate(box->text(), Today, date);
    // Closing without a date keeps the focus only on the Enter path, where `onlyWhenEmpty` is
    // true; the button path returns false.
    if (date.isEmpty()) return onlyWhenEmpty;
    writeField(EditDataSet, column, date);
    return false;
}

bool TEditClientTruckForm::PickTruckTextFieldValue(int box) {
    if (!XBIsEditing(EditDataSet)) return false;
    const QString column = QStringLiteral("TRUCK_TEXT_FIELD%1").arg(box);
    QString value;
    // Box 3, for example, takes its values from XB_TRUCK_TEXT_FIELD3_TABLE and writes
    // TRUCK_TEXT_FIELD3. Unlike the date, the list opens even when the box is filled.
    if (!TSelectEditForm::Pick(column, TruckFieldCaption.value(column),
                               QStringLiteral("XB_TRUCK_TEXT_FIELD%1_TABLE").arg(box), value))
        return true;
    writeField(EditDataSet, column, value);
    return false;
}
