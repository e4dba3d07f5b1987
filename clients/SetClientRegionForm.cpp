/*
 * Edits two texts, an order number and a region name, and returns them through its public edits.
 * Saving checks that neither is blank before it ends the modal showing with OK, while closing by
 * the button ends it with cancel and checks nothing. Colours and input method are taken from the
 * application settings at each showing.
 */
#include "clients/SetClientRegionForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"

#include <QLabel>
#include <QPushButton>

TSetClientRegionForm::TSetClientRegionForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::CloseOnly);
    setWindowTitle(QStringLiteral("客户区域编辑窗口"));
    setFixedSize(300, 110);
    const auto label = [this](const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setGeometry(16, top, 60, 20);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    label(QStringLiteral("排列序号"), 14);
    label(QStringLiteral("客户区域"), 42);
    XBEdit1 = new TXBEdit(this);
    XBEdit1->setObjectName(QStringLiteral("XBEdit1"));
    XBEdit1->setGeometry(84, 14, 60, 20);
    XBEdit1->SetEditType(etInteger);
    XBEdit1->SetMaxLength(2);
    XBEdit2 = new TXBEdit(this);
    XBEdit2->setObjectName(QStringLiteral("XBEdit2"));
    XBEdit2->setGeometry(84, 42, 196, 20);
    XBEdit2->SetEditType(etString);
    XBEdit2->SetMaxLength(20);
    Button_ok = new QPushButton(QStringLiteral("保存"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_ok->setGeometry(64, 74, 75, 25);
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    Button_Close->setGeometry(160, 74, 75, 25);
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    connect(Button_ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    // Enter in either edit moves on to the next control.
    for (TXBEdit* e : {XBEdit1, XBEdit2})
        e->OnKeyPress = [this](QObject*, QChar& key) {
            // Character 13 is Enter. The key is passed by reference, and clearing it keeps the
            // edit from handling it as input after the focus has moved.
            if (key.unicode() == 13) {
                key = QChar(0);
                focusNextChild();
            }
        };
}

TSetClientRegionForm::~TSetClientRegionForm() = default;

void TSetClientRegionForm::showEvent(QShowEvent* e) {
    // Set on every showing rather than in the constructor, so changed application colours reach a
    // dialog that is shown again.
    for (TXBEdit* edit : {XBEdit1, XBEdit2}) {
        edit->SetColor(AppEditColor);
        edit->SetKeptColor(AppEditColor);
        edit->SetColorOnFocus(AppFocusColor);
    }
    XBEdit2->SetImeName(ImeName);
    ui::TForm::showEvent(e);
    ForceFocus(this);
    // Typing starts in the name, although the order number stands first in the window.
    XBEdit2->setFocus(Qt::OtherFocusReason);
}

// Checks the number before the name, so with both blank only the number's message appears. A
// failed check puts the focus in the edit concerned and leaves the dialog open. Spaces alone count
// as blank, but trimming serves the test only: the caller reads the texts back as typed.
void TSetClientRegionForm::okClick() {
    if (XBEdit1->text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须有排列序号"));
        XBEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (XBEdit2->text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须有客户区域"));
        XBEdit2->setFocus(Qt::OtherFocusReason);
        return;
    }
    setModalResult(ui::mrOk);
}
