#pragma once
// A link label: a click opens URLAdd through the desktop's handler for its scheme. Its caption
// starts as a mail link to the installation's contact address (VIVUZODU_CONTACT_MAIL of the build).
#include <QColor>
#include <QLabel>
#include <functional>

using TErrorLoading = std::function<void(QObject* Sender, const QString& ErrorMessage)>;

class TWebLabel : public QLabel {
    Q_OBJECT
public:
    explicit TWebLabel(QWidget* parent = nullptr);
    // "mailto:" and the installation's contact address.
    static QString DefaultCaption();

    QColor ClickColor() const { return clickColor; }
    void SetClickColor(const QColor& c) { clickColor = c; }
    bool EnableHover() const { return enableHover; }
    void SetEnableHover(bool on) { enableHover = on; }
    QColor HoverColor() const { return hoverColor; }
    void SetHoverColor(const QColor& c) { hoverColor = c; }
    QString URLAdd() const { return url; }
    void SetURLAdd(const QString& u) { url = u; }
    QColor FontColor() const { return palette().color(QPalette::WindowText); }
    void SetFontColor(const QColor& c);

    TErrorLoading OnErrorLoading;
    std::function<void(QObject* Sender)> OnHover;

protected:
    virtual void DoErrorLoading(const QString& message);
    virtual void DoHover();
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;

private:
    QColor clickColor = Qt::red;
    bool enableHover = false;
    QColor hoverColor;
    QString url;
    QColor keptColor;
};
