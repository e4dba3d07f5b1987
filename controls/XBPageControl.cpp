/*
 * Routes page changes by click or key through canChangeTo, which raises OnChanging and moves only
 * when allow is still true. Once armed, OnChanging holds the guard: it looks at the watched
 * sources first, then at the master, and only then asks the handler that was there before.
 * setCurrentIndex called by program does not pass through this check.
 */
#include "controls/XBPageControl.h"

#include "core/Messages.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>

namespace {

// The tab bar asks the page control before a click or a key changes the page.
class TGuardedTabBar : public QTabBar {
public:
    explicit TGuardedTabBar(TXBPageControl* pages) : pages(pages) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            const int i = tabAt(e->position().toPoint());
            // A refused press is swallowed here; passed on, the base class would select the tab. A
            // press on the current tab is not asked about.
            if (i >= 0 && i != currentIndex() && !pages->canChangeTo(i)) {
                e->accept();
                return;
            }
        }
        QTabBar::mousePressEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int i = target(e->key());
        if (i < 0) {
            QTabBar::keyPressEvent(e);
            return;
        }
        e->accept();
        if (i != currentIndex() && pages->canChangeTo(i)) setCurrentIndex(i);
    }
    // The base tab bar changes pages on the wheel without asking, so the event is left to the
    // parent.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }

private:
    // The page a navigation key moves to; -1 for other keys.
    int target(int key) const {
        const int n = count();
        int i = currentIndex();
        // Searches from the neighbour of `from`, skipping disabled and hidden tabs, without
        // wrapping. With tab 1 disabled, Right on tab 0 gives 2. Home starts at -1 and End at n so
        // that the outermost tabs are tested too. If none is found, the current tab stays.
        const auto step = [&](int from, int d) {
            for (int j = from + d; j >= 0 && j < n; j += d)
                if (isTabEnabled(j) && isTabVisible(j)) return j;
            return currentIndex();
        };
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return step(i, -1);
        case Qt::Key_Right:
        case Qt::Key_Down:
            return step(i, 1);
        case Qt::Key_Home:
            return step(-1, 1);
        case Qt::Key_End:
            return step(n, -1);
        default:
            return -1;
        }
    }
    TXBPageControl* pages;
};

} // namespace

TXBPageControl::TXBPageControl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new TGuardedTabBar(this));
}

void TXBPageControl::XBPageControlHookChanging() {
    // Arming twice would keep the guard as its own earlier handler, and AskKept would then call
    // itself without end.
    if (hooked) return;
    hooked = true;
    kept = OnChanging;
    OnChanging = [this](QObject* sender, bool& allow) {
        switch (guard()) {
        case Refuse:
            allow = false;
            break;
        case Allow:
            allow = true;
            break;
        case AskKept:
            // With no earlier handler, allow keeps the true that canChangeTo started with.
            if (kept) kept(sender, allow);
            break;
        }
    };
    tabBar()->setCursor(Qt::PointingHandCursor);
}

TXBPageControl::GuardAnswer TXBPageControl::guard() {
    for (const auto& s : sources) {
        if (!s) continue;
        const TDataSetState st = s->State();
        if (st == TDataSetState::dsEdit || st == TDataSetState::dsInsert) {
            ShowInfoMessage(QStringLiteral("必须先保存或取消新增的数据或修改后的数据"));
            return Refuse;
        }
    }
    // Editing is checked first, so an empty master does not let the operator leave unsaved data.
    // From a later page the answer is Allow, so the way back stays open without asking the kept
    // handler.
    if (master && master->IsEmpty()) {
        if (currentIndex() == 0) {
            ShowInfoMessage(QStringLiteral("没有主档数据记录，不能改变页面"));
            return Refuse;
        }
        return Allow;
    }
    return AskKept;
}

bool TXBPageControl::canChangeTo(int) {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TXBPageControl::keyPressEvent(QKeyEvent* e) {
    // Handled here because QTabWidget would switch pages on these keys without asking. Adding
    // count - 1 steps back with wrapping: on page 0 of 3, (0 + 2) % 3 gives page 2.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (e->modifiers() & Qt::ControlModifier) &&
        count() > 1) {
        const bool back = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
        const int i = (currentIndex() + (back ? count() - 1 : 1)) % count();
        e->accept();
        if (canChangeTo(i)) setCurrentIndex(i);
        return;
    }
    QTabWidget::keyPressEvent(e);
}

TDataSet* TXBPageControl::QyMaster() const {
    return master;
}

void TXBPageControl::SetQyMaster(TDataSet* q) {
    master = q;
}
