/*
 * Shows one picture in a plain label that is placed by hand inside a white panel, outside any
 * layout. A second, empty widget covers the panel and receives the mouse; the form filters its
 * events and moves the picture beneath it. Loading sets the picture and its size, while centring
 * happens when the form is shown and when the panel is resized, until the first drag hands the
 * position over to the user.
 */
#include "controls/ShowPictureForm.h"

#include "core/Messages.h"

#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

struct TShowPictureForm::Controls {
    QFrame* panel;
    QLabel* image;
    QWidget* label;
};

TShowPictureForm::TShowPictureForm(QWidget* owner) : ui::TForm(owner, Qt::Window), c(new Controls) {
    setTitleButtons(ui::CloseOnly);
    setWindowTitle(QStringLiteral("图片浏览"));
    resize(800, 600); // the size it returns to when no longer maximised
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    c->panel = new QFrame(this);
    c->panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    c->panel->setAutoFillBackground(true);
    QPalette white = c->panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    c->panel->setPalette(white);
    layout->addWidget(c->panel);
    c->image = new QLabel(c->panel);
    c->image->hide();
    // The transparent label above the picture takes the mouse.
    c->label = new QWidget(c->panel);
    c->label->setMouseTracking(true);
    // The filters go on last because eventFilter() uses both the panel and the label through c.
    c->label->installEventFilter(this);
    c->panel->installEventFilter(this);
}

TShowPictureForm::~TShowPictureForm() {
    // Frees only the struct of pointers; the widgets in it belong to their Qt parents.
    delete c;
}

QFrame* TShowPictureForm::Panel() const {
    return c->panel;
}
QLabel* TShowPictureForm::Image1() const {
    return c->image;
}
QWidget* TShowPictureForm::Label1() const {
    return c->label;
}

bool TShowPictureForm::LoadPictureFile(const QString& path, const QString& name) {
    // suffix() takes what follows the last dot, and upper-casing makes the test ignore case:
    // "scan.01.jpg" gives "JPG".
    const QString ext = QFileInfo(name).suffix().toUpper();
    QByteArray format;
    if (ext == QLatin1String("BMP"))
        format = "BMP";
    else if (ext == QLatin1String("JPG") || ext == QLatin1String("JPEG"))
        format = "JPEG";
    else
        return true;
    QImageReader reader(path, format);
    // Keeps the reader to the format taken from the name instead of choosing one from the file's
    // content.
    reader.setDecideFormatFromContent(false);
    const QImage img = reader.read();
    if (img.isNull()) {
        ShowInfoMessage(QStringLiteral("图形文件装载过程发生错误"));
        return false;
    }
    c->image->setPixmap(QPixmap::fromImage(img));
    // No layout sizes this label, and both centring and the drag hit test work from its size.
    c->image->resize(img.size());
    c->image->show();
    c->label->raise();
    return true;
}

void TShowPictureForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    ForceFocus(this);
    centreImage();
}

void TShowPictureForm::centreImage() {
    const QSize panel = c->panel->size(), img = c->image->size();
    // A picture larger than the panel is pinned to 0 on that axis. For a 1000 x 700 panel and an
    // 801 x 900 picture, left is qRound(99.5) = 100 and top is 0.
    const int left = panel.width() > img.width() ? qRound((panel.width() - img.width()) / 2.0) : 0;
    const int top = panel.height() > img.height() ? qRound((panel.height() - img.height()) / 2.0) : 0;
    c->image->move(left, top);
}

bool TShowPictureForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == c->panel && event->type() == QEvent::Resize) {
        // The label always gets the panel's full rectangle, so mouse positions on it can be
        // compared directly with the picture's geometry in the panel.
        c->label->setGeometry(c->panel->rect());
        if (!dragged) centreImage();
        return false;
    }
    if (watched != c->label) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* m = static_cast<QMouseEvent*>(event);
    // A hidden picture gives an empty rectangle, which contains no point, so no drag can start on
    // it.
    const QRect imageRect = c->image->isVisible() ? c->image->geometry() : QRect();
    switch (type) {
    case QEvent::MouseButtonPress:
        if (m->button() == Qt::LeftButton && imageRect.contains(m->position().toPoint())) {
            dragging = dragged = true;
            dragStart = m->position().toPoint();
            imageStart = c->image->pos();
        }
        return true;
    case QEvent::MouseMove: {
        const QPoint p = m->position().toPoint();
        c->label->setCursor(imageRect.contains(p) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Measured from the start of the drag, not from the last move, so no error builds up.
        // Picture at (40, 30), press at (100, 80), mouse now at (130, 60): the picture goes to
        // (70, 10).
        if (dragging) c->image->move(imageStart + (p - dragStart));
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragging = false;
        return true;
    default:
        return false;
    }
}
