/*
 * Builds a window topped by a bar of standard tool buttons and ties them to function keys and
 * click handlers. One helper makes the buttons, both for the constructor and for descendants that
 * add their own. The constructor sets up the bar's layout first, then the buttons, then the wiring
 * table. The buttons refuse the keyboard focus, so saving moves it to the bar explicitly, which
 * makes the field being typed in lose it.
 */
#include "base/XBAppForm.h"

#include "base/FormWiring.h"
#include "core/ControlTag.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// `bar` must already have a QHBoxLayout, because the cast is unchecked. An index of -1 appends; 0
// would put the button in front of the others.
QToolButton* toolButton(QWidget* bar, const char* name, const QString& caption, QStyle::StandardPixmap image,
                        bool visible = true, int index = -1) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setIcon(QApplication::style()->standardIcon(image));
    b->setIconSize(QSize(24, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFixedSize(49, 51);
    // A click leaves the focus in the current input control, which is why the save handler has to
    // move it.
    b->setFocusPolicy(Qt::NoFocus);
    static_cast<QHBoxLayout*>(bar->layout())->insertWidget(index, b);
    // An explicit hide survives the showing of the parent, so a button created with `visible`
    // false stays hidden until something shows it.
    b->setVisible(visible);
    return b;
}
} // namespace

TXBAppForm::TXBAppForm(QWidget* owner) : TXBBaseForm(owner) {
    formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);

    CoolBar1 = new QFrame(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setFrameShape(QFrame::StyledPanel);
    auto* coolLayout = new QHBoxLayout(CoolBar1);
    coolLayout->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QWidget(CoolBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // Takes the focus from code only (the save button posts the typed value that way).
    ToolBar1->setFocusPolicy(Qt::ClickFocus);
    // Has to exist before the first `toolButton` call, which inserts into this layout.
    auto* barLayout = new QHBoxLayout(ToolBar1);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    coolLayout->addWidget(ToolBar1);
    // The stretch takes the spare width and keeps the tool bar at the left.
    coolLayout->addStretch();
    formLayout->addWidget(CoolBar1);

    using SP = QStyle::StandardPixmap;
    button_add = toolButton(ToolBar1, "button_add", QStringLiteral("增加F5"), SP::SP_FileIcon);
    button_edit =
        toolButton(ToolBar1, "button_edit", QStringLiteral("编辑F6"), SP::SP_FileDialogDetailedView);
    button_delete = toolButton(ToolBar1, "button_delete", QStringLiteral("删除F7"), SP::SP_TrashIcon);
    button_save = toolButton(ToolBar1, "button_save", QStringLiteral("保存F8"), SP::SP_DialogSaveButton);
    button_cancel =
        toolButton(ToolBar1, "button_cancel", QStringLiteral("取消F9"), SP::SP_DialogCancelButton);
    button_find =
        toolButton(ToolBar1, "button_find", QStringLiteral("查找F10"), SP::SP_FileDialogContentsView);
    // The four record buttons and `Button_Other` are created hidden, and the wiring table below
    // has no rows for them; a descendant that shows one must also give it a handler.
    button_First =
        toolButton(ToolBar1, "button_First", QStringLiteral("头一条"), SP::SP_MediaSkipBackward, false);
    button_Prior =
        toolButton(ToolBar1, "button_Prior", QStringLiteral("前一条 "), SP::SP_MediaSeekBackward, false);
    button_next =
        toolButton(ToolBar1, "button_next", QStringLiteral("下一条"), SP::SP_MediaSeekForward, false);
    button_Last =
        toolButton(ToolBar1, "button_Last", QStringLiteral("末一条"), SP::SP_MediaSkipForward, false);
    Button_Other =
        toolButton(ToolBar1, "Button_Other", QStringLiteral("补充"), SP::SP_FileDialogNewFolder, false);
    button_check = toolButton(ToolBar1, "button_check", QStringLiteral("确认"), SP::SP_DialogApplyButton);
    button_print = toolButton(ToolBar1, "button_print", QStringLiteral("打印F11"), SP::SP_DriveFDIcon);
    button_close = toolButton(ToolBar1, "button_close", QStringLiteral("关闭F12"), SP::SP_DialogCloseButton);
    SetControlTag(button_check, ControlTags::StaysEnabled);
    SetControlTag(button_close, ControlTags::StaysEnabled);

    // The list window binds the record handlers and the data source.
    WireFormButtons(
        Buttons, nullptr,
        {{button_add, nullptr, Qt::Key_F5, {}},
         {button_edit, nullptr, Qt::Key_F6, {}},
         {button_delete, nullptr, Qt::Key_F7, {}},
         {button_save, nullptr, Qt::Key_F8, MemberHandler(this, &TXBAppForm::button_saveClick)},
         {button_cancel, nullptr, Qt::Key_F9, {}},
         {button_find, nullptr, Qt::Key_F10, {}},
         {button_print, nullptr, Qt::Key_F11, {}},
         {button_check, nullptr, 0, MemberHandler(this, &TXBAppForm::button_checkClick)},
         {button_close, nullptr, Qt::Key_F12, MemberHandler(this, &TXBAppForm::button_closeClick)}});
}

TXBAppForm::~TXBAppForm() = default;

// Wired through a pointer to a virtual member, so an override in a descendant is what the button
// runs. An override that stores the record should call this first, or the text still being typed
// may not have reached its field.
void TXBAppForm::button_saveClick(QObject*) {
    ToolBar1->setFocus();
}

void TXBAppForm::button_checkClick(QObject*) {}

// Goes through the base window's `closeEvent`, so `FormCloseQuery` can still refuse.
void TXBAppForm::button_closeClick(QObject*) {
    close();
}

QToolButton* TXBAppForm::NewToolButton(const char* name, const QString& caption, QStyle::StandardPixmap image,
                                       bool visible, int index) {
    return toolButton(ToolBar1, name, caption, image, visible, index);
}

void TXBAppForm::FormShow() {
    TXBBaseForm::FormShow();
    // `isHidden` is true only for a bar that was hidden itself, not for one whose window is not
    // yet on screen. With a hidden bar the focus stays where it was.
    if (!CoolBar1->isHidden()) ToolBar1->setFocus();
}
