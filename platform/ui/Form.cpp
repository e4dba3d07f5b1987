#include "platform/ui/Form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <deque>

namespace ui {
namespace {
std::deque<ModalScript>& scripts() {
    static std::deque<ModalScript> s;
    return s;
}
ModalScript& fallback() {
    static ModalScript f;
    return f;
}
} // namespace

void pushModalScript(ModalScript script) {
    scripts().push_back(std::move(script));
}
void clearModalScripts() {
    scripts().clear();
}
int pendingModalScripts() {
    return int(scripts().size());
}
void setModalScriptFallback(ModalScript script) {
    fallback() = std::move(script);
}

TForm::TForm(QWidget* owner, Qt::WindowFlags flags) : QWidget(owner, flags) {}

void TForm::BeforeDestruction() {
    if (destructionBegun) return;
    destructionBegun = true;
    emit destroying();
}

TForm::~TForm() {
    BeforeDestruction();
    if (loop) loop->exit(mrCancel);
}

void TForm::setModalResult(int r) {
    result = r;
    if (r != mrNone && modal) {
        if (loop) loop->exit(r);
        hide();
    }
}

int TForm::showModal() {
    result = mrNone;
    modal = true;
    setWindowModality(Qt::ApplicationModal);
    show();
    int r;
    if (!scripts().empty() || fallback()) {
        ModalScript script = fallback();
        if (!scripts().empty()) {
            script = std::move(scripts().front());
            scripts().pop_front();
        }
        r = script(this);
        if (r < 0) r = result;
    } else {
        QEventLoop local;
        loop = &local;
        r = local.exec();
        loop = nullptr;
    }
    modal = false;
    result = r;
    hide();
    setWindowModality(Qt::NonModal);
    return r;
}

void TForm::setVisible(bool visible) {
    if (visible && parentWidget() && windowType() == Qt::Window) {
        Qt::WindowFlags flags = windowFlags() & ~Qt::WindowType_Mask;
        // A plain window's buttons, which a dialog would not get by default.
        if (!(flags & Qt::WindowFlags(Qt::CustomizeWindowHint)))
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        setWindowFlags(flags | Qt::Dialog);
    }
    QWidget::setVisible(visible);
}

void TForm::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // Closing a modal window gives cancel, under a test script as well.
    if (e->isAccepted() && modal && result == mrNone) {
        result = mrCancel;
        if (loop) loop->exit(mrCancel);
    }
}

} // namespace ui
