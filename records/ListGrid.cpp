/*
 * Gives list windows a common grid set-up, find dialog and busy panel, and refreshes a list after
 * its fields were changed. The busy panel is made once and stays hidden; ApplyListFieldChanges
 * shows the panel it is given for the length of the refresh. The panel and its size watcher belong
 * to Qt parents, which delete them.
 */
#include "records/ListGrid.h"

#include "controls/FindFormDialog.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

void SetupListGrid(TXBNDBGrid& grid, TFieldsDataArray* fields, const QString& formName,
                   const QString& layoutTable) {
    grid.SetGridFieldsData(fields);
    grid.SetFooterRowCount(1);
    grid.LayoutFormName = formName;
    grid.LayoutTableName = layoutTable;
    grid.LayoutDatabaseName = db::ServerDatabaseName;
    grid.LayoutHasOrder = true;
    // The handler is stored in the grid itself, so this plain pointer lives no longer than the
    // grid.
    TXBNDBGrid* g = &grid;
    grid.OnMouseDown = [g](TDBGridEh*, Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint&) {
        if (button == Qt::RightButton) g->ResetUserColumnLayout();
    };
}

TFindFormDialog* NewListFindDialog(QObject* owner, const QString& caption, const QString& table) {
    auto* dialog = new TFindFormDialog(owner);
    dialog->setObjectName(QStringLiteral("FindFormDialog"));
    dialog->Caption = caption;
    dialog->FindTableName = table;
    dialog->ColorOnFocus = AppFocusColor;
    dialog->Color = AppEditColor;
    return dialog;
}

namespace {
// Keeps the busy panel as large as the panel it covers, whenever that one is laid out.
class TCoverParent : public QObject {
public:
    // The cover must already have a parent, because the filter is installed on it at once. As a
    // child of the cover, the watcher is deleted with it, and Qt then drops the filter.
    explicit TCoverParent(QWidget* cover) : QObject(cover), cover(cover) {
        cover->parentWidget()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == cover->parentWidget() && e->type() == QEvent::Resize)
            cover->setGeometry(cover->parentWidget()->rect());
        // Returning false lets the parent handle its own resize as usual.
        return false;
    }

private:
    QWidget* cover;
};
} // namespace

QFrame* NewBusyPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("PanelShow"));
    panel->setAutoFillBackground(true); // the list stays hidden behind it
    auto* busy = new QLabel(QStringLiteral("正在处理数据......"), panel);
    busy->setAlignment(Qt::AlignCenter);
    // The text is the panel's caption: it takes the font the window gives the panel.
    SetControlTag(busy, ControlTags::PanelFont);
    (new QVBoxLayout(panel))->addWidget(busy);
    // The watcher reacts only to later resizes, so the first size is set by hand.
    panel->setGeometry(parent->rect());
    new TCoverParent(panel);
    panel->hide();
    return panel;
}

void ApplyListFieldChanges(QFrame* busy, TXBQuery& dictionary, TXBQuery& list, TXBNDBGrid& grid,
                           const std::function<void()>& rebuild) {
    busy->show();
    busy->raise();
    // The guard hides the panel on every way out, including an exception from a query or from
    // `rebuild`.
    const auto hide = qScopeGuard([busy] { busy->hide(); });
    // Closing first makes the open fetch the changed rows. The list is closed before its columns
    // are reset, and `rebuild` comes last because it needs the new dictionary.
    dictionary.XBQueryClose();
    dictionary.XBQueryOpen();
    list.XBQueryClose();
    grid.ResetAllUsersColumnLayout();
    grid.ClearColumnsBuilt();
    rebuild();
}
