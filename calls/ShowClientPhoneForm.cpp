/*
 * Assembles the window for incoming calls in its constructor, where the order matters: the field
 * dictionary is opened, and reopened after seeding, before it drives the call query's columns, the
 * grid and the edit boxes; the pickers are then bound to those boxes. Scrolling, posting and
 * cancelling in Query refresh the number and time in the header. The two extra buttons hand over
 * to the pickers, which work on the same Query.
 */
#include "calls/ShowClientPhoneForm.h"

#include "base/XBFormButtons.h"
#include "calls/CallFieldDictionary.h"
#include "calls/PhoneFieldLayout.h"
#include "calls/PhonePickers.h"
#include "clients/ClientFieldDictionary.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "records/ListGrid.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTime>
#include <algorithm>

namespace {
constexpr int kWidth = 813;
constexpr int kHeaderHeight = 22;
const QString kClientId = QStringLiteral("CLIENT_ID");
const QString kClientName = QStringLiteral("CLIENT_NAME");

// Gives empty text for a null or closed dataset and for an unknown field, so the header can be
// refreshed at any moment.
QString text(const TDataSet* ds, const QString& field) {
    if (!ds || !ds->Active()) return {};
    const TField* f = ds->FindField(field);
    return f ? f->AsString() : QString();
}

void writeField(TDataSet* ds, const QString& field, const QString& value) {
    if (TField* f = ds->FindField(field); f && f->FieldKind() == TFieldKind::fkData) f->SetAsString(value);
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->move(left, 4);
    return l;
}
} // namespace

// Members go in reverse order, the pickers before the layout whose boxes they serve. Both go
// before the base class destructors delete the child widgets.
struct TShowClientPhoneForm::Private {
    std::unique_ptr<TPhoneFieldLayout> fields;
    std::unique_ptr<TPhonePickers> pickers;
};

TShowClientPhoneForm::TShowClientPhoneForm(QWidget* owner)
    : TXBAppPopForm(owner), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("ShowClientPhoneForm"));
    setWindowTitle(QStringLiteral("客户来电录入编辑窗口"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // 500 high; the operator may shrink it to 400.
    setMinimumSize(kWidth, 400);
    setMaximumSize(kWidth, 500);
    resize(kWidth, 500);
    // These two names select the rights loaded near the end of the constructor, so they must be
    // set before that.
    ComposeName = QStringLiteral("售后服务管理");
    ProgramName = QStringLiteral("客户来电记录管理");
    button_Ok->setText(QStringLiteral("审核[F3]"));
    button_Ok->setEnabled(false);
    for (QPushButton* b : {button_find, Button_Print})
        b->setVisible(false);
    SpeedButton1 = XBBitButton(Panel2, "SpeedButton1", QStringLiteral("来电客户资料"), 1, 0);
    SpeedButton2 = XBBitButton(Panel2, "SpeedButton2", QStringLiteral("售后派工单资料"), 1, 1);
    // The two longer captions get buttons as wide as their text, side by side.
    for (QPushButton* b : {SpeedButton1, SpeedButton2})
        b->resize(std::max(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 24), b->height());
    // right() is the last pixel inside a widget: a button at x 10, 120 wide, ends at 129, the next
    // starts at 138, and 8 pixels stay free.
    SpeedButton2->move(SpeedButton1->geometry().right() + 9, SpeedButton1->y());
    Buttons->SetOnClick(SpeedButton1, [this](QObject*) { SpeedButton1Click(); });
    Buttons->SetOnClick(SpeedButton2, [this](QObject*) { SpeedButton2Click(); });

    Label100 = label(Panel3, "Label100", {}, 80);
    label(Panel3, "Label800", QStringLiteral("电话号码:"), 20);
    label(Panel3, "Label900", QStringLiteral("来电时间:"), 300);
    Label1100 = label(Panel3, "Label1100", {}, 360);
    for (QLabel* l : {Label100, Label1100})
        l->resize(200, 14);
    FieldPanel = new QWidget(Panel3);
    FieldPanel->setObjectName(QStringLiteral("PanelFields"));
    FieldPanel->setGeometry(0, kHeaderHeight, kWidth, 160);

    // Without a third argument this makes a plain TQuery owned by the window. A passed query sets
    // the template type, so QyClientFieldName comes back as a TXBQuery without a cast.
    const auto query = [this]<class Query = TQuery>(const char* name, const QString& sql,
                                                    Query* q = nullptr) {
        if (!q) q = new Query(this);
        q->setObjectName(QLatin1String(name));
        q->SetDatabaseName(db::ServerDatabaseName);
        q->SetSQL(sql);
        return q;
    };
    QyFieldName = query("QyFieldName", FieldDictionarySelectSql(PhoneFieldDictionary));
    QyClientFieldName =
        query("QyClientFieldName", FieldDictionarySelectSql(ClientFieldDictionary), new TXBQuery(this));
    QyEndProductType =
        query("QyEndProductType", QStringLiteral("SELECT ENDPRODUCT_TYPE_ID,ENDPRODUCT_TYPE_NAME FROM  "
                                                 "BOM_ENDPRODUCT_TYPE_TABLE"));
    QyClientRegion = query("QyClientRegion", QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));

    // The query is set up at creation: the user, today and the month of new identifiers are those
    // of this moment for the window's life.
    XBAppPopFormSetupQuery(this, Query);
    Query->XBDS = DS;
    SetupPhoneQuery(*Query, rules, TPhoneWindow::Incoming);
    QyEndProductType->Open();
    DeclarePhoneQueryFields(*Query, QyEndProductType);
    // Presets a new call's time as 24-hour text such as 09:05; writeField leaves the row alone
    // when PHONE_TIME is missing or not a data field.
    Query->AfterInsert = [this](TDataSet* ds) {
        writeField(ds, QStringLiteral("PHONE_TIME"), QTime::currentTime().toString(QStringLiteral("HH:mm")));
    };
    Query->AfterScroll = [this](TDataSet*) { showPhoneHeader(); };
    // A call saved or cancelled where it stands shows its values too.
    Query->AfterPost = [this](TDataSet*) { showPhoneHeader(); };
    Query->AfterCancel = [this](TDataSet*) { showPhoneHeader(); };
    SetupListGrid(*DBGrid, &FieldsArray, QStringLiteral("ShowClientPhoneForm"),
                  QStringLiteral("SYS_CLIENT_DBGRID_TABLE"));

    QyFieldName->Open();
    // The rows held by the open query were read before the seeding, so a true result makes it read
    // them again.
    if (SeedPhoneFieldTable()) {
        QyFieldName->Close();
        QyFieldName->Open();
    }
    ArrangePhoneFields(TPhoneWindow::Incoming, *Query, QyFieldName);
    FieldsArray = PhoneGridColumns(TPhoneWindow::Incoming, QyFieldName);
    Query->XBQuerySetFieldsData(&FieldsArray);

    d->fields = std::make_unique<TPhoneFieldLayout>(FieldPanel, DS, TPhoneFieldLayout::TWindowKind::Incoming);
    d->fields->LayoutPhoneEditFields(QyFieldName);
    QWidget* note = d->fields->Edit(QStringLiteral("TEXT_NOTE"));
    QLabel* noteLabel = d->fields->Label(22);
    // A note box level with or above its label ends the panel 28 pixels below the box's top: box
    // at 130, label at 133 gives 158, and Panel3 becomes 22 + 158 = 180. A box lower than its
    // label ends the panel at the label's top instead.
    const int height = note->y() <= noteLabel->y() ? note->y() + 28 : noteLabel->y();
    FieldPanel->resize(kWidth, height);
    Panel3->setFixedHeight(kHeaderHeight + height);

    d->pickers = std::make_unique<TPhonePickers>(Query, QyClientFieldName, QyClientRegion);
    d->pickers->BindBoxes(*d->fields);

    // The rights of the call records decide the buttons; delivery does not use them.
    XBChild->XBChildLoadRights(ComposeName, ProgramName, Rights, UserId);
    XBAppPopFormSetupDataSource(this, DS);
}

TShowClientPhoneForm::~TShowClientPhoneForm() {
    DBGrid->SaveColumnLayout();
    BeforeDestruction();
    // Detached before the base destructors run, so DS no longer refers to the query while they
    // tear the window down.
    DS->SetDataSet(nullptr);
}

TPhoneFieldLayout& TShowClientPhoneForm::Fields() const {
    return *d->fields;
}

TPhonePickers& TShowClientPhoneForm::Pickers() const {
    return *d->pickers;
}

void TShowClientPhoneForm::FormShow() {
    // The query keeps the set-up of the window's creation.
    XBAppPopFormSetupDataSource(this, DS);
    DS->XBDataSourceColorControls();
    DBGrid->setFocus();
}

// The date and time are read only when there is a record, while the number relies on text() giving
// empty text.
void TShowClientPhoneForm::showPhoneHeader() {
    Label100->setText(text(Query, QStringLiteral("PHONE_NUMBER")));
    Label1100->setText(XBHasRecords(Query) ? text(Query, QStringLiteral("PHONE_DATE_TIME")) : QString());
}

void TShowClientPhoneForm::SpeedButton1Click() {
    if (XBIsEditing(Query)) return;
    // The disabled button prevents a second click while the list is open; the scope guard enables
    // it again even when the picker throws.
    SpeedButton1->setEnabled(false);
    const auto enable = qScopeGuard([this] { SpeedButton1->setEnabled(true); });
    d->pickers->ShowCallerClients(QStringLiteral("客户编号"));
}

void TShowClientPhoneForm::SpeedButton2Click() {
    // The button goes along because ShowCallerOrders does the disabling itself.
    d->pickers->ShowCallerOrders(QStringLiteral("客户编号"), XBChild, SpeedButton2);
}
