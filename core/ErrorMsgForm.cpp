/*
 * Builds a window with a read-only memo above a save and a close button. The memo's text is the
 * only store of the lines: the setters write to it, and both lines() and saving read it back.
 */
#include "core/ErrorMsgForm.h"

#include "core/FileDialogs.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"

#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// The Qt parents own these widgets; the struct only points to them.
struct TErrorMsgForm::Widgets {
    QFrame* panel = nullptr;
    QPlainTextEdit* memo = nullptr;
    QPushButton* save = nullptr;
    QPushButton* close = nullptr;
};

TErrorMsgForm::TErrorMsgForm(QWidget* owner) : ui::TForm(owner), w(std::make_unique<Widgets>()) {
    setObjectName(QStringLiteral("ErrorMsgForm"));
    setWindowTitle(QStringLiteral("信息显示窗口"));
    resize(613, 396);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    w->panel = new QFrame(this);
    outer->addWidget(w->panel);
    auto* panelLayout = new QVBoxLayout(w->panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);

    w->memo = new QPlainTextEdit(w->panel);
    w->memo->setObjectName(QStringLiteral("Memo1"));
    w->memo->setFixedHeight(321);
    w->memo->setReadOnly(true);
    w->memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    w->memo->setFont(font);
    panelLayout->addWidget(w->memo);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 20, 10);
    buttons->addStretch();
    w->save = new QPushButton(QStringLiteral("保存"), w->panel);
    w->save->setObjectName(QStringLiteral("Button_Save"));
    w->close = new QPushButton(QStringLiteral("关闭"), w->panel);
    w->close->setObjectName(QStringLiteral("Button_Close"));
    buttons->addWidget(w->save);
    buttons->addWidget(w->close);
    panelLayout->addLayout(buttons);
    panelLayout->addStretch();

    // Button_SaveClick throws when the file can't be written, so the slot runs it under
    // ui::guarded, which passes the error to the installed handler.
    connect(w->save, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_SaveClick(); }); });
    connect(w->close, &QPushButton::clicked, this, [this] { Button_CloseClick(); });
}

// Defined here because unique_ptr needs the complete Widgets type to delete it.
TErrorMsgForm::~TErrorMsgForm() = default;

void TErrorMsgForm::setLines(const QStringList& lines) {
    w->memo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TErrorMsgForm::appendLine(const QString& line) {
    w->memo->appendPlainText(line);
}

QStringList TErrorMsgForm::lines() const {
    const QString text = w->memo->toPlainText();
    // Splitting an empty text would give one empty line rather than none.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QPlainTextEdit* TErrorMsgForm::memo() const {
    return w->memo;
}

void TErrorMsgForm::Button_SaveClick() {
    // An empty path means that no file was chosen.
    const QString path = askSaveFileName(this, QString(), QStringLiteral("txt (*.txt)"));
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    QByteArray bytes;
    for (const QString& line : lines())
        bytes += line.toUtf8() + '\n';
    // QFile buffers its writes, so a full disk may show up only at the flush; both results are
    // checked.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
}

void TErrorMsgForm::Button_CloseClick() {
    // A modal window ends through its modal result, a plain one by closing.
    if (isModal())
        setModalResult(ui::mrCancel);
    else
        close();
}

void TErrorMsgForm::showEvent(QShowEvent* e) {
    // The base class handles the event first; then the whole frame, title bar included, is centred
    // in the primary screen's available area, on every show.
    ui::TForm::showEvent(e);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
