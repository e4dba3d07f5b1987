/*
 * Shows seven check boxes, each tied to one stored setting, and writes them all back through the
 * window's one button. A box's number is its index in both the key list and the widget array, so
 * the two must stay aligned; index 0 is unused. Showing the window loads the states and the
 * configurable captions, and the click handler stores them.
 */
#include "maintenance/SetAutoIDForm.h"

#include "controls/DialogKeys.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QShowEvent>

namespace {
// The settings key of each box; the backup box is inverted.
const char* const kKeys[8] = {nullptr,    "客户编号",     "客户投诉编号",   "客户回访编号",
                              "员工编号", "售后派工编号", "不自动数据备份", "启动派工提醒"};
// The key behind this box means "no automatic backup" while its caption says the opposite, so it
// is flipped on reading and on writing.
constexpr int kBackupBox = 6;
} // namespace

struct TSetAutoIDForm::Widgets {
    QCheckBox* boxes[8] = {};
    QPushButton* ok = nullptr;
};

TSetAutoIDForm::TSetAutoIDForm(QWidget* owner)
    : ui::TForm(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), w(std::make_unique<Widgets>()) {
    setTitleButtons(ui::NoTitleButtons);
    setObjectName(QStringLiteral("SetAutoIDForm"));
    setWindowTitle(QStringLiteral("编号方式设置窗口"));
    setFixedSize(282, 262);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(8, 8, 266, 206);
    // Listed in screen order, which differs from the box numbers. Rows are 27 pixels apart: the
    // first sits at 12, the seventh at 12 + 6 * 27 = 174.
    const struct {
        int box;
        const char* caption;
    } rows[] = {{4, "系统自动填写员工编号"},   {1, "系统自动填写客户编号"},   {5, "系统自动填写售后派工编号"},
                {2, "系统自动填写售投诉编号"}, {3, "系统自动填写售回访编号"}, {7, "启动派工提醒"},
                {6, "系统自动备份数据"}};
    int top = 12;
    for (const auto& r : rows) {
        auto* box = new QCheckBox(QString::fromUtf8(r.caption), panel);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(r.box));
        box->setGeometry(20, top, 230, 20);
        w->boxes[r.box] = box;
        top += 27;
    }
    w->ok = new QPushButton(QStringLiteral("确定"), this);
    w->ok->setObjectName(QStringLiteral("Button_ok"));
    w->ok->setGeometry(103, 224, 75, 25);
    // Tab follows the box numbers, not the rows on the screen.
    for (int i = 1; i < 7; ++i)
        setTabOrder(w->boxes[i], w->boxes[i + 1]);
    setTabOrder(w->boxes[7], w->ok);

    TDialogKeys* keys = TDialogKeys::of(this);
    keys->setDefaultButton(w->ok);
    keys->setCancelButton(w->ok);
    connect(w->ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_okClick(); }); });

    ui::CentreFrameOver(this, nullptr);
}

TSetAutoIDForm::~TSetAutoIDForm() = default;

QCheckBox* TSetAutoIDForm::CheckBox(int n) const {
    return n >= 1 && n <= 7 ? w->boxes[n] : nullptr;
}

QPushButton* TSetAutoIDForm::Button_ok() const {
    return w->ok;
}

void TSetAutoIDForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored; reloading then would discard ticks not yet saved.
    if (e->spontaneous()) return;
    ui::guarded([this] {
        for (int i = 1; i <= 7; ++i) {
            const bool on = IsSettingOn(QString::fromUtf8(kKeys[i]));
            w->boxes[i]->setChecked(i == kBackupBox ? !on : on);
        }
    });
    // These replace the constructor's captions with the configured titles; an empty client caption
    // falls back to a fixed text.
    w->boxes[2]->setText(QStringLiteral("系统自动填写") + TruckTitle + QStringLiteral("编号"));
    w->boxes[3]->setText(QStringLiteral("系统自动填写") + DemandTitle + QStringLiteral("编号"));
    const QString clientNumber = ClientFieldCaption.value(QStringLiteral("CLIENT_ID"));
    w->boxes[1]->setText(clientNumber.isEmpty() ? QStringLiteral("系统自动填写客户编号字段")
                                                : QStringLiteral("系统自动填写") + clientNumber);
}

void TSetAutoIDForm::Button_okClick() {
    const QString yes = QStringLiteral("是");
    const QString no = QStringLiteral("否");
    // Each key is written even when an earlier one failed; the window closes anyway.
    for (int i : {kBackupBox, 1, 2, 3, 4, 5, 7}) {
        const bool ticked = w->boxes[i]->isChecked();
        // A ticked box 1 stores "是", a ticked box 6 stores "否".
        const QString value = i == kBackupBox ? (ticked ? no : yes) : (ticked ? yes : no);
        ui::guarded([&] { WriteSetting(QString::fromUtf8(kKeys[i]), value); });
    }
    setModalResult(ui::mrOk);
    close();
}
