/*
 * Lets the user choose the date column, order status and number of days of the dispatch reminder.
 * SetServerAwakeSettings drives the dialog: it fills the column list from the dictionary, shows
 * the window, then reads the controls and turns the chosen caption back into a field name. After
 * the dialog the result goes both to the ServerAwake globals and to the stored settings. A blank
 * column is a valid answer and turns the reminder off.
 */
#include "dispatch/SetClientServerForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "core/SqlFunctions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/ui/WindowPlacement.h"
#include "records/FieldDictionary.h"

#include <QLabel>
#include <QPushButton>

namespace {
// This one setting is both switch and choice: it holds kOff or the dictionary's field name, such
// as SERVER_DATE_TIME rather than the SERVER_DATE column that is compared.
const QString kAwakeField = QStringLiteral("客户回访提醒");
const QString kOff = QStringLiteral("否");

QLabel* label(QWidget* parent, const QString& text, int top) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(40, top + 3, 84, 16);
    return l;
}
} // namespace

TSetClientServerForm::TSetClientServerForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::NoTitleButtons);
    setWindowTitle(QStringLiteral("客户服务派工提醒字段选择设置窗口"));
    setFixedSize(383, 193);
    label(this, QStringLiteral("提醒字段选择"), 30);
    XBDBComboBox1 = new TXBComboBox(this);
    XBDBComboBox1->setObjectName(QStringLiteral("XBDBComboBox1"));
    XBDBComboBox1->setEditable(false);
    XBDBComboBox1->setGeometry(128, 28, 200, 22);
    label(this, QStringLiteral("提醒状态选择"), 64);
    XBComboBox1 = new TXBComboBox(this);
    XBComboBox1->setObjectName(QStringLiteral("XBComboBox1"));
    XBComboBox1->setEditable(false);
    XBComboBox1->setGeometry(128, 62, 200, 22);
    label(this, QStringLiteral("提醒天数输入"), 98);
    XBEdit1 = new TXBEdit(this);
    XBEdit1->setObjectName(QStringLiteral("XBEdit1"));
    XBEdit1->SetEditType(etInteger);
    XBEdit1->setGeometry(128, 96, 200, 20);
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_ok->setGeometry(154, 144, 75, 25);
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    connect(Button_ok, &QPushButton::clicked, this, [this] { okClick(); });
}

TSetClientServerForm::~TSetClientServerForm() = default;

void TSetClientServerForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    ui::CentreFrameOver(this, nullptr);
    XBDBComboBox1->SetStateColors(AppEditColor, AppFocusColor);
    XBComboBox1->SetStateColors(AppEditColor, AppFocusColor);
    XBEdit1->SetStateColors(AppEditColor, AppFocusColor);
    // Cleared first, so that showing the same window again does not double the four statuses.
    XBComboBox1->clear();
    XBComboBox1->addItems({QStringLiteral("未派工"), QStringLiteral("已派工"), QStringLiteral("已完工"),
                           QStringLiteral("已回访")});
    // Index -1 selects nothing. An empty caption is not looked up, because it could match one of
    // the blank entries the opener appends.
    XBDBComboBox1->setCurrentIndex(
        CurrentDisplayName.isEmpty() ? -1 : XBDBComboBox1->findText(CurrentDisplayName));
    XBComboBox1->setCurrentIndex(XBComboBox1->findText(ServerAwakeStatus));
    // Format 'g' with 15 digits writes a whole number without decimals: 7 appears as "7", which
    // suits the integer edit.
    XBEdit1->setText(QString::number(ServerAwakeDays, 'g', 15));
    XBDBComboBox1->setFocus(Qt::OtherFocusReason);
}

// A blank column is accepted before the status and days are looked at, since without a column
// neither matters. With a column both are required; each refusal moves the focus to the control
// that lacks its value and leaves the dialog open.
void TSetClientServerForm::okClick() {
    if (XBDBComboBox1->Text().trimmed().isEmpty()) {
        setModalResult(ui::mrOk);
        return;
    }
    if (XBComboBox1->Text().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须选择提醒状态"));
        XBComboBox1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (XBEdit1->text().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入提醒天数"));
        XBEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    setModalResult(ui::mrOk);
}

QString ServerAwakeDateColumn(const QString& fieldName) {
    if (fieldName == QStringLiteral("SERVER_DATE_TIME")) return QStringLiteral("SERVER_DATE");
    if (fieldName == QStringLiteral("ACCOMPLISH_DATE_TIME")) return QStringLiteral("ACCOMPLISH_DATE");
    if (fieldName.isEmpty()) return {};
    const QString type =
        SelectString(db::ServerDatabaseName,
                     QStringLiteral("SELECT type FROM pragma_table_info('XB_CLIENT_SERVER_TABLE') "
                                    "WHERE name = :NAME"),
                     {{QStringLiteral("NAME"), fieldName}});
    return type.compare(QStringLiteral("DATE"), Qt::CaseInsensitive) == 0 ? fieldName : QString();
}

void SetServerAwakeSettings(TDataSet* dictionary) {
    TSetClientServerForm form;
    // Only dates of the order table itself: the reminder counts orders without their clients.
    for (dictionary->First(); !dictionary->Eof(); dictionary->Next()) {
        const QString name = dictionary->FieldByName(QStringLiteral("FIELD_NAME"))->AsString();
        const QString type = dictionary->FieldByName(QStringLiteral("FIELD_TYPE"))->AsString();
        // A first filter that spares the database query for fields that are no dates. The two
        // date-and-time fields pass by name, whatever their type code is.
        const bool dated = name == QStringLiteral("SERVER_DATE_TIME") ||
                           name == QStringLiteral("ACCOMPLISH_DATE_TIME") ||
                           MapFieldTypeCode(type) == QLatin1String("D");
        const QString display = dictionary->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString();
        if (dated && !ServerAwakeDateColumn(name).isEmpty()) form.XBDBComboBox1->addItem(display);
        // Taken outside the filter, so the caption is known even when its column is not offered;
        // findText then finds nothing and the box starts unselected.
        if (name == ServerAwakeField) form.CurrentDisplayName = display;
    }
    if (form.XBDBComboBox1->count() == 0) {
        ShowInfoMessage(QStringLiteral("客户服务派工字段没有日期字段,不能设置派工提醒"));
        WriteSetting(kAwakeField, kOff);
        return;
    }
    // The blank entries are how a user of this non-editable box turns the reminder off. They are
    // added after the count test, which would otherwise never find the list empty.
    form.XBDBComboBox1->addItems({QString(), QString()});
    ForceFocus(&form);
    form.showModal();
    const QString chosen = form.XBDBComboBox1->Text();
    QString field;
    // The walk does not stop at the first match: if two rows share a caption, the last one with a
    // usable date column wins. The column test is repeated so that a namesake without such a
    // column is passed over.
    if (!chosen.isEmpty())
        for (dictionary->First(); !dictionary->Eof(); dictionary->Next())
            if (dictionary->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString() == chosen) {
                const QString name = dictionary->FieldByName(QStringLiteral("FIELD_NAME"))->AsString();
                if (!ServerAwakeDateColumn(name).isEmpty()) field = name;
            }
    // The program's loaded reminder follows at once.
    ServerAwakeField = field;
    // Turning the reminder off writes only the switch; the stored status and days keep their
    // earlier values.
    if (field.isEmpty()) {
        ServerAwakeStatus.clear();
        ServerAwakeDays = 0;
        WriteSetting(kAwakeField, kOff);
        return;
    }
    ServerAwakeStatus = form.XBComboBox1->Text();
    ServerAwakeDays = MoneyTextToFloat(form.XBEdit1->text());
    WriteSetting(kAwakeField, field);
    WriteSetting(QStringLiteral("客户回访状态"), ServerAwakeStatus);
    WriteSetting(QStringLiteral("客户回访日期"), form.XBEdit1->text());
}
