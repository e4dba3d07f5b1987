#include "clients/SelectClientFieldForm.h"

#include "clients/ClientFieldDictionary.h"
#include "controls/DialogKeys.h"
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
const QString kDatabase = db::ServerDatabaseName;
const QString kTable = QStringLiteral("SYS_CLIENT_FIELD_TABLE");
const QString kUndefined = QStringLiteral("未定义");

QLabel* label(QWidget* parent, const QString& text, int left) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(left, 18, 100, 14);
    return l;
}

// How the input kind stands for a column: its text (empty: as the row says) and whether it is locked.
struct KindRule {
    QString text;
    bool locked = false;
};
KindRule kindForColumn(const QString& column) {
    const QString typed = FieldFindTypedCaption, picked = FieldFindPickedCaption;
    if (column.startsWith(QLatin1String("NUMBER_FIELD"))) return {typed, true};
    if (column.startsWith(QLatin1String("DATE_FIELD"))) return {{}, true};
    for (const char* c : {"CLIENT_ID", "CLIENT_NAME", "CLIENT_PHONE", "CLIENT_RELATION_NAME"})
        if (column == QLatin1String(c)) return {typed, true};
    for (const char* c : {"SELL_DATE", "ENDPRODUCT_TYPE_NAME", "ENDPRODUCT_NAME"})
        if (column == QLatin1String(c)) return {picked, true};
    if (column == ClientAddressField || column == ClientNoteField) return {typed, true};
    return {};
}
} // namespace

TSelectClientFieldForm::TSelectClientFieldForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setObjectName(QStringLiteral("SelectClientFieldForm"));
    setWindowTitle(QStringLiteral("字段选择窗口"));
    setFixedSize(369, 149);
    label(this, QStringLiteral("字段名称"), 34);
    label(this, QStringLiteral("字段选择"), 135);
    label(this, QStringLiteral("输入方式选择"), 236);
    CaptionEdit = new TXBEdit(this);
    CaptionEdit->setObjectName(QStringLiteral("CaptionEdit"));
    CaptionEdit->setGeometry(34, 32, 100, 20);
    CaptionEdit->SetMaxLength(12);
    FieldChoice = new TXBComboBox(this);
    FieldChoice->setObjectName(QStringLiteral("FieldChoice"));
    FieldChoice->setEditable(true);
    FieldChoice->setGeometry(135, 32, 100, 20);
    for (const TClientFieldChoice& c : ClientFieldChoices())
        FieldChoice->addItem(c.Caption);
    KindChoice = new TXBComboBox(this);
    KindChoice->setObjectName(QStringLiteral("KindChoice"));
    KindChoice->setEditable(false);
    KindChoice->setGeometry(236, 32, 100, 20);
    KindChoice->addItems({FieldFindTypedCaption, FieldFindPickedCaption});
    SortKeyBox = new QCheckBox(QStringLiteral("是排序字段"), this);
    SortKeyBox->setObjectName(QStringLiteral("SortKeyBox"));
    SortKeyBox->setGeometry(34, 56, 120, 18);
    auto* bottom = new QFrame(this);
    bottom->setGeometry(0, 149 - 52, 369, 52);
    bottom->setFrameShape(QFrame::StyledPanel);
    Button_ok = new QPushButton(QStringLiteral("确定"), bottom);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_ok->setGeometry(107, 13, 75, 25);
    Button_close = new QPushButton(QStringLiteral("关闭"), bottom);
    Button_close->setObjectName(QStringLiteral("Button_close"));
    Button_close->setGeometry(187, 13, 75, 25);
    connect(Button_ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_okClick(); }); });
    connect(Button_close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    connect(FieldChoice, &QComboBox::currentTextChanged, this, &TSelectClientFieldForm::fieldChoiceChanged);
    for (TXBComboBox* c : {FieldChoice, KindChoice})
        c->SetStateColors(AppEditColor, AppFocusColor);
    CaptionEdit->SetStateColors(AppEditColor, AppFocusColor);
}

TSelectClientFieldForm::~TSelectClientFieldForm() = default;

void TSelectClientFieldForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    CaptionEdit->setText(SlotDisplayName);
    const bool pickedKind = SlotFindType == FieldFindCode::Picked || SlotFindType == FieldFindCode::Date;
    const QString asRow = pickedKind ? FieldFindPickedCaption : FieldFindTypedCaption;
    const TClientFieldChoice* choice = FindClientFieldChoiceByField(SlotFieldName);
    {
        const QSignalBlocker block(FieldChoice);
        FieldChoice->setCurrentIndex(-1);
        FieldChoice->setEditText(choice ? choice->Caption : QString());
    }
    const KindRule rule = kindForColumn(SlotFieldName);
    KindChoice->setCurrentText(rule.text.isEmpty() ? asRow : rule.text);
    KindChoice->setEnabled(!rule.locked);
    FieldChoice->setEnabled(SlotFieldName != ClientAddressField && SlotFieldName != ClientNoteField);
    CaptionEdit->setFocus();
}

// The column typed or picked decides the input kind of the kinds that have only one.
void TSelectClientFieldForm::fieldChoiceChanged(const QString& text) {
    const QString typed = FieldFindTypedCaption, picked = FieldFindPickedCaption;
    bool locked = true;
    if (text.contains(QStringLiteral("日期字段")))
        KindChoice->setCurrentText(picked);
    else if (text.contains(QStringLiteral("数据字段")))
        KindChoice->setCurrentText(typed);
    else if (QStringList{QStringLiteral("客户编号字段"), QStringLiteral("客户名称字段"),
                         QStringLiteral("客户电话字段"), QStringLiteral("客户地址字段"),
                         QStringLiteral("联系人员字段"), QStringLiteral("备注字段")}
                 .contains(text))
        KindChoice->setCurrentText(typed);
    else if (text == QStringLiteral("产品类别字段") || text == QStringLiteral("产品名称字段"))
        KindChoice->setCurrentText(picked);
    else
        locked = false;
    KindChoice->setEnabled(!locked);
}

void TSelectClientFieldForm::Button_okClick() {
    if (confirm()) setModalResult(ui::mrOk);
}

bool TSelectClientFieldForm::confirm() {
    const QString caption = CaptionEdit->text().trimmed();
    const QString old = SlotFieldName;
    TDatabase& db = *TDatabase::Find(kDatabase);
    const auto refuse = [](const QString& message, QWidget* focus) {
        ShowInfoMessage(message);
        if (focus && focus->isEnabled()) focus->setFocus();
        return false;
    };
    const auto deleteOld = [&] {
        if (old.isEmpty()) return;
        try {
            db.Execute(QStringLiteral("DELETE FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_NAME = ?"), {old});
        } catch (const EDatabaseError&) {
            ShowInfoMessage(QStringLiteral("设置保存错误"));
            throw EAbort();
        }
    };
    if (caption.isEmpty()) {
        if (!FieldChoice->isEnabled())
            return refuse(QStringLiteral("该字段是关键字段,必须输入字段名称"), CaptionEdit);
        deleteOld();
        SlotDisplayName = kUndefined;
        SlotFieldName.clear();
        SlotFieldType.clear();
        SlotFindType.clear();
        SlotFieldWidth.clear();
        SlotDisplayWidth.clear();
        return true;
    }
    const QString choiceText = FieldChoice->currentText().trimmed();
    if (choiceText.isEmpty()) return refuse(QStringLiteral("必须选择一个字段"), FieldChoice);
    if (KindChoice->currentText().isEmpty()) return refuse(QStringLiteral("必须选择输入方式"), KindChoice);
    if (choiceText == QStringLiteral("备注字段") && SlotOrder != QString::number(ClientNoteSlot))
        return refuse(QStringLiteral("最后一个字段才能是\"备注字段\""), FieldChoice);
    const TClientFieldChoice* choice = FindClientFieldChoiceByCaption(choiceText);
    const QString column = choice ? choice->FieldName : QString();
    // Another column under the same caption; the slot's own old and new columns do not count.
    QString others =
        QStringLiteral("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_DISPLAY_NAME = :CAPTION");
    SqlParams params{{QStringLiteral("CAPTION"), caption}};
    if (!column.isEmpty()) {
        others += QStringLiteral(" AND FIELD_NAME <> :NEW_NAME");
        params.insert(QStringLiteral("NEW_NAME"), column);
    }
    if (!old.isEmpty()) {
        others += QStringLiteral(" AND FIELD_NAME <> :OLD_NAME");
        params.insert(QStringLiteral("OLD_NAME"), old);
    }
    if (SelectNumber(kDatabase, others, params) >= 1)
        return refuse(QStringLiteral("字段名称重复"), CaptionEdit);
    std::unique_ptr<TQuery> row;
    try {
        row = OpenSql(kDatabase,
                      QStringLiteral("SELECT * FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_NAME = :NAME"),
                      {{QStringLiteral("NAME"), column}});
    } catch (const EDatabaseError&) {
        return refuse(QStringLiteral("数据库打开错误"), nullptr);
    }
    if (!choice) return refuse(QStringLiteral("字段类别错误"), nullptr);
    if (!row->IsEmpty() && row->FieldByName(QStringLiteral("FIELD_ORDER"))->AsFloat() != SlotOrder.toDouble())
        return refuse(QStringLiteral("该字段已被定义为：") +
                          row->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString() +
                          QStringLiteral("\n不能重复定义"),
                      nullptr);
    const bool exists = !row->IsEmpty();
    row.reset();
    const QString findType =
        KindChoice->currentText() == FieldFindPickedCaption && choice->FieldType == FieldTypeCode::String
            ? FieldFindCode::Picked
            : choice->FieldFindType;
    const QVariantList values{caption,
                              choice->FieldType,
                              choice->FieldWidth,
                              choice->FieldDisplayWidth,
                              findType,
                              SortKeyBox->isChecked() ? FieldSortKeyFlag : FieldNoSortKeyFlag,
                              SlotOrder.toInt(),
                              column};
    {
        // The old column's row goes only together with the new one's writing.
        TTransaction transaction(db);
        if (column != old) deleteOld();
        try {
            if (exists)
                db.Execute(QStringLiteral(
                               "UPDATE SYS_CLIENT_FIELD_TABLE SET FIELD_DISPLAY_NAME = ?, FIELD_TYPE = ?, "
                               "FIELD_WIDTH = ?, FIELD_DISPLAY_WIDTH = ?, FIELD_FIND_TYPE = ?, "
                               "FIELD_ORDER_TYPE = ?, FIELD_ORDER = ? WHERE FIELD_NAME = ?"),
                           values);
            else
                db.Execute(
                    QStringLiteral("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_DISPLAY_NAME, FIELD_TYPE, "
                                   "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, "
                                   "FIELD_ORDER, FIELD_NAME) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    values);
            transaction.Commit();
        } catch (const EDatabaseError& e) {
            ui::handleException(e);
            return false;
        }
    }
    SlotDisplayName = caption;
    SlotFieldName = column;
    SlotFieldType = choice->FieldType;
    SlotFindType = findType;
    SlotFieldWidth = QString::number(choice->FieldWidth);
    SlotDisplayWidth = QString::number(choice->FieldDisplayWidth);
    return true;
}
