#include "clients/SetClientFieldForm.h"

#include "clients/ClientFieldDictionary.h"
#include "clients/SelectClientFieldForm.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {
const QString kDatabase = db::ServerDatabaseName;
const QString kUndefined = QStringLiteral("未定义");
constexpr int kOutOfSight = 1000;
constexpr int kBoxLefts[] = {63, 264, 466, 668};
constexpr int kButtonLefts[] = {0, 196, 398, 600};

QString key(const QString& column, const QString& kind) {
    return column + QLatin1Char('/') + kind;
}

// The slot dialog's values for the address and note rows when the dictionary has none.
struct FixedRow {
    QString name, caption, type, find, width, displayWidth;
};
const FixedRow kAddress{ClientAddressField,  QStringLiteral("客户地址"), QStringLiteral("String"),
                        QStringLiteral("T"), QStringLiteral("120"),      QStringLiteral("80")};
const FixedRow kNote{ClientNoteField,     QStringLiteral("备注"), QStringLiteral("String"),
                     QStringLiteral("T"), QStringLiteral("160"),  QStringLiteral("80")};
} // namespace

TSetClientFieldForm::TSetClientFieldForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setObjectName(QStringLiteral("SetClientFieldForm"));
    setWindowTitle(QStringLiteral("客户资料字段设置窗口"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(809, 288);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 0, 809, 288 - 70);

    for (int n = 1; n <= 22; ++n) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(n));
        b->setText(kUndefined);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        const int column = n <= 20 ? (n - 1) % 4 : 0;
        const int top = n <= 20 ? 10 + 20 * ((n - 1) / 4) : (n == 21 ? 110 : 130);
        b->setGeometry(kButtonLefts[column], top, column == 0 ? 65 : 70, 20);
        connect(b, &QToolButton::clicked, this,
                [this, n] { ui::guarded([this, n] { SpeedButtonClick(n); }); });
        SpeedButton[n] = b;
    }
    auto* hint = new QLabel(
        QStringLiteral("地址字段、备注字段、字符字段9 可以输入160英文字符,其他字符字段可以输入50个英文字符"),
        panel);
    hint->setGeometry(158, 156, 640, 16);
    QPalette red = hint->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    hint->setPalette(red);

    // One read-only, unbound box per column and input kind, out of sight until a slot takes it.
    const auto addBox = [&](const QString& column, const QString& kind) {
        QWidget* box;
        if (kind == QLatin1String("T")) {
            auto* e = new TXBDBEdit(panel);
            e->SetReadOnly(true);
            box = e;
        } else {
            auto* e = new TXBDBComboEdit(panel);
            e->SetReadOnly(true);
            e->SetButtonEnabled(false);
            box = e;
        }
        box->setObjectName(QStringLiteral("Preview_%1_%2").arg(column, kind));
        box->setGeometry(kBoxLefts[0], kOutOfSight, 135, 20);
        boxes.insert(key(column, kind), box);
    };
    // Date boxes: DATE_FIELD3 has one too, so that every slot that holds a row shows its caption.
    for (const char* c : {"SELL_DATE", "DATE_FIELD1", "DATE_FIELD2", "DATE_FIELD3"})
        addBox(QLatin1String(c), QStringLiteral("D"));
    addBox(QStringLiteral("ENDPRODUCT_TYPE_NAME"), QStringLiteral("DT"));
    QStringList both{QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("ENDPRODUCT_STANDARD")};
    for (int i = 1; i <= 9; ++i)
        both << QStringLiteral("TEXT_FIELD%1").arg(i);
    for (const QString& c : both) {
        addBox(c, QStringLiteral("DT"));
        addBox(c, QStringLiteral("T"));
    }
    QStringList plain{QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME"),
                      QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("CLIENT_PHONE")};
    for (int i = 1; i <= 3; ++i)
        plain << QStringLiteral("NUMBER_FIELD%1").arg(i);
    for (const QString& c : plain)
        addBox(c, QStringLiteral("T"));
    auto* note = new TXBDBEdit(panel);
    note->setObjectName(QStringLiteral("Preview_TEXT_NOTE"));
    note->SetReadOnly(true);
    note->setGeometry(63, 130, 738, 20);
    NoteBox = note;

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("Panel2"));
    bottom->setGeometry(0, 288 - 70, 809, 70);
    bottom->setFrameShape(QFrame::StyledPanel);
    Button_Close = new QPushButton(QStringLiteral("关闭"), bottom);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    Button_Close->setGeometry(367, 22, 75, 25);
    connect(Button_Close, &QPushButton::clicked, this, [this] { close(); });
}

TSetClientFieldForm::~TSetClientFieldForm() = default;

QWidget* TSetClientFieldForm::PreviewBox(const QString& column, const QString& kind) const {
    return boxes.value(key(column, kind));
}

void TSetClientFieldForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    if (loaded) return;
    loaded = true;
    ui::guarded([this] { LoadClientFieldPreview(); });
}

void TSetClientFieldForm::LoadClientFieldPreview() {
    hasFieldRows = FieldQuery && FieldQuery->Active() && !FieldQuery->IsEmpty();
    if (!hasFieldRows) {
        const std::pair<int, const char*> placeholders[] = {
            {1, "客户编号"}, {2, "客户名称"}, {5, "往来日期"},  {6, "联系人员"},
            {7, "联系电话"}, {8, "邮编"},     {21, "客户地址"}, {22, "备注"}};
        for (const auto& [n, caption] : placeholders)
            SpeedButton[n]->setText(QString::fromUtf8(caption));
        return;
    }
    for (FieldQuery->First(); !FieldQuery->Eof(); FieldQuery->Next()) {
        const QString column = FieldQuery->FieldByName(QStringLiteral("FIELD_NAME"))->AsString();
        const QString caption = FieldQuery->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString();
        if (column == ClientAddressField) SpeedButton[21]->setText(caption);
        if (column == ClientNoteField) SpeedButton[22]->setText(caption);
        PlaceClientPreviewField(
            column, FieldQuery->FieldByName(QStringLiteral("FIELD_FIND_TYPE"))->AsString(),
            int(MoneyTextToFloat(FieldQuery->FieldByName(QStringLiteral("FIELD_ORDER"))->AsString())),
            caption);
    }
}

// A box never leaves a slot: one that stood where the column has changed stays under the new one.
void TSetClientFieldForm::PlaceClientPreviewField(const QString& column, const QString& kind, int slot,
                                                  const QString& caption) {
    QWidget* box = PreviewBox(column, kind);
    if (!box) return;
    const QString other = kind == QLatin1String("T") ? QStringLiteral("DT") : QStringLiteral("T");
    if (kind != QLatin1String("D"))
        if (QWidget* twin = PreviewBox(column, other)) twin->move(twin->x(), kOutOfSight);
    if (slot < 1 || slot > 20) return;
    box->setGeometry(kBoxLefts[(slot - 1) % 4], 10 + 20 * ((slot - 1) / 4), 135, 20);
    box->raise();
    SpeedButton[slot]->setText(caption);
}

void TSetClientFieldForm::SpeedButtonClick(int n) {
    TSelectClientFieldForm dialog;
    const bool fixed = n > 20;
    const FixedRow& defaults = n == 21 ? kAddress : kNote;
    std::unique_ptr<TQuery> row;
    if (hasFieldRows)
        row = fixed
                  ? OpenSql(kDatabase,
                            QStringLiteral("SELECT * FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_NAME = :NAME"),
                            {{QStringLiteral("NAME"), defaults.name}})
                  : OpenSql(kDatabase,
                            QStringLiteral("SELECT * FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_ORDER = :SLOT"),
                            {{QStringLiteral("SLOT"), n}});
    if (row && !row->IsEmpty()) {
        const auto text = [&](const char* f) { return row->FieldByName(QLatin1String(f))->AsString(); };
        dialog.SlotFieldName = text("FIELD_NAME");
        dialog.SlotDisplayName = text("FIELD_DISPLAY_NAME");
        dialog.SlotFieldType = text("FIELD_TYPE");
        dialog.SlotFindType = text("FIELD_FIND_TYPE");
        dialog.SlotFieldWidth = text("FIELD_WIDTH");
        dialog.SlotDisplayWidth = text("FIELD_DISPLAY_WIDTH");
        dialog.SortKeyBox->setChecked(IsFieldSortKey(text("FIELD_ORDER_TYPE")));
    } else if (fixed) {
        dialog.SlotFieldName = defaults.name;
        dialog.SlotDisplayName = defaults.caption;
        dialog.SlotFieldType = defaults.type;
        dialog.SlotFindType = defaults.find;
        dialog.SlotFieldWidth = defaults.width;
        dialog.SlotDisplayWidth = defaults.displayWidth;
    }
    row.reset();
    dialog.SlotOrder = QString::number(n == 21 ? ClientAddressSlot : n == 22 ? ClientNoteSlot : n);
    FieldsChanged = true;
    ForceFocus(&dialog);
    if (dialog.showModal() != ui::mrOk) return;
    SpeedButton[n]->setText(dialog.SlotDisplayName);
    if (!fixed) PlaceClientPreviewField(dialog.SlotFieldName, dialog.SlotFindType, n, dialog.SlotDisplayName);
}
