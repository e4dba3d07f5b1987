/*
 * Shows one memo or picture field of a data source's current record and writes typed memo text
 * back. ShowMemo and ShowPicture choose the visible widget first and then bind, which connects the
 * signals and fills the window. Two flags steer the flow: typed marks text not yet written and
 * holds off refreshes, and refreshing keeps the window's own filling from counting as typing.
 */
#include "controls/FormMemo.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFormMemo::TFormMemo(QWidget* owner) : QWidget(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormMemo"));
    setWindowTitle(QStringLiteral("Memofield"));
    resize(461, 161);
    ui::CentreFrameOver(this, nullptr);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBImage1 = new QLabel(this);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setScaledContents(true);
    layout->addWidget(DBMemo1);
    layout->addWidget(DBImage1);
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        if (!refreshing) typed = true;
    });
}

TFormMemo::~TFormMemo() = default;

void TFormMemo::bind(TDataSource* s, const QString& name) {
    for (const auto& c : links)
        disconnect(c);
    links.clear();
    source = s;
    fieldName = name;
    typed = false;
    if (s) {
        links << connect(s, &TDataSource::dataChanged, this, [this] {
            if (!typed) refresh();
        });
        links << connect(s, &TDataSource::updateData, this, [this] { WritePendingMemo(); });
    }
    refresh();
}

void TFormMemo::refresh() {
    TDataSet* ds = source ? source->DataSet() : nullptr;
    const TField* f = ds && ds->Active() ? ds->FindField(fieldName) : nullptr;
    refreshing = true;
    // Neither widget counts as visible until the window itself is shown, so both are filled then;
    // afterwards only the one on screen is.
    if (DBMemo1->isVisible() || !DBImage1->isVisible()) DBMemo1->setPlainText(f ? f->AsString() : QString());
    if (DBImage1->isVisible() || !DBMemo1->isVisible()) {
        QPixmap picture;
        if (f) picture.loadFromData(f->Value().toByteArray());
        DBImage1->setPixmap(picture);
    }
    refreshing = false;
}

void TFormMemo::WritePendingMemo() {
    if (!typed) return;
    // Cleared before the write, so that a dataChanged raised by it refreshes the memo again.
    typed = false;
    TDataSet* ds = source ? source->DataSet() : nullptr;
    TField* f = ds && ds->Active() ? ds->FindField(fieldName) : nullptr;
    if (!f || DBMemo1->isReadOnly()) return;
    const QString text = DBMemo1->toPlainText();
    ui::guarded([&] {
        if (ds->State() != TDataSetState::dsEdit && ds->State() != TDataSetState::dsInsert) ds->Edit();
        f->SetAsString(text);
    });
}

void TFormMemo::ShowMemo(TDataSource* s, const QString& name, const QFont& font, bool editable) {
    // Must run before bind, which replaces source and fieldName and clears typed; afterwards the
    // text could no longer reach its old field.
    if (!fieldName.isEmpty() && (s != source || name != fieldName)) WritePendingMemo();
    DBImage1->hide();
    DBMemo1->show();
    DBMemo1->setFont(font);
    DBMemo1->setReadOnly(!editable);
    bind(s, name);
}

void TFormMemo::ShowPicture(TDataSource* s, const QString& name) {
    if (!fieldName.isEmpty() && (s != source || name != fieldName)) WritePendingMemo();
    DBMemo1->hide();
    DBImage1->show();
    bind(s, name);
}

void TFormMemo::Unbind() {
    bind(nullptr, QString());
    fieldName.clear();
}
