/*
 * Edits one module's title word and carries the new word through the database, the global title
 * variables and the main window. EditModuleTitle puts the current word into one of the form's two
 * text members, and that non-empty member later tells Button_okClick which module to rename. The
 * database is changed first; the variables follow only when the rename was committed, and the main
 * window is redrawn last from those variables.
 */
#include "frame/SetTitleNameForm.h"

#include "base/SmallWindows.h"
#include "controls/DialogKeys.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "frame/MainForm.h"
#include "frame/Startup.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QPushButton>

namespace {
// Renames the module's two programs in one transaction; true when both rows were renamed. A rename
// that fails leaves both names as they were.
bool renameModule(const QString& title, int managementProgram, int reportProgram) {
    // Both renames share this transaction. If the first fails, || skips the second, and the return
    // leaves without Commit, so a module never ends with one program renamed and the other not.
    TTransaction transaction(TDatabase::Named(db::ServerDatabaseName));
    if (!RenameProgram(title, 1, managementProgram, QStringLiteral("资料管理")) ||
        !RenameProgram(title, 2, reportProgram, QStringLiteral("资料统计报表")))
        return false;
    transaction.Commit();
    return true;
}
} // namespace

TSetTitleNameForm::TSetTitleNameForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::CloseAndMinimise);
    setObjectName(QStringLiteral("SetTitleNameForm"));
    setWindowTitle(QStringLiteral("标题编辑修改窗口"));
    setFixedSize(301, 153);

    XBEdit1 = new TXBEdit(this);
    XBEdit1->setObjectName(QStringLiteral("XBEdit1"));
    XBEdit1->setGeometry(40, 40, 220, 21);
    XBEdit1->SetMaxLength(18);
    XBEdit1->SetColor(AppEditColor);
    XBEdit1->SetKeptColor(AppEditColor);
    XBEdit1->SetColorOnFocus(AppEditColor);

    Button_ok = XBPushButton(this, "Button_ok", QStringLiteral("保存"), QRect(60, 100, 75, 25));
    Button_Close = XBPushButton(this, "Button_Close", QStringLiteral("关闭"), QRect(166, 100, 75, 25));
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    connect(Button_ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_okClick(); }); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });

    ui::CentreFrameOver(this, nullptr);
}

TSetTitleNameForm::~TSetTitleNameForm() = default;

void TSetTitleNameForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // The member that is not empty supplies the text to edit; were both set, the second line would
    // win.
    if (!DemandTitleText.isEmpty()) XBEdit1->setText(DemandTitleText);
    if (!TruckTitleText.isEmpty()) XBEdit1->setText(TruckTitleText);
    raise();
    activateWindow();
    XBEdit1->setFocus();
}

void TSetTitleNameForm::Button_okClick() {
    // A title of spaces only counts as empty. No modal result is set in that case, so the window
    // stays open for another try.
    const QString title = XBEdit1->text().trimmed();
    if (title.isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入标题"));
        XBEdit1->setFocus();
        return;
    }
    bool renamed = false;
    // The two numbers are the management and the report program of the module: 4 and 6 here, 3 and
    // 5 for the other module below.
    if (!DemandTitleText.isEmpty() && renameModule(title, 4, 6)) {
        DemandTitle = title;
        // These names are built with the same suffixes that renameModule passes on, so memory and
        // database agree: the title "ABC" gives "ABC资料管理" and "ABC资料统计报表". A change to a suffix
        // has to be made in both places.
        DemandProgramName = title + QStringLiteral("资料管理");
        DemandReportProgramName = title + QStringLiteral("资料统计报表");
        renamed = true;
    }
    if (!TruckTitleText.isEmpty() && renameModule(title, 3, 5)) {
        TruckTitle = title;
        TruckProgramName = title + QStringLiteral("资料管理");
        TruckReportProgramName = title + QStringLiteral("资料统计报表");
        renamed = true;
    }
    // ShowModuleTitles comes after the assignments above because it shows the new words; it is
    // skipped when nothing was renamed or no main window exists.
    if (renamed && MainForm) MainForm->ShowModuleTitles();
    setModalResult(ui::mrOk);
}

void EditModuleTitle(TFieldDesignTitle module) {
    // None names no module, so no window is shown.
    if (module == TFieldDesignTitle::None) return;
    TSetTitleNameForm form;
    if (module == TFieldDesignTitle::Demand)
        form.DemandTitleText = DemandTitle;
    else
        form.TruckTitleText = TruckTitle;
    ForceFocus(&form);
    form.showModal();
}
