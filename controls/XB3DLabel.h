/*
 * Declares a light widget that keeps its own caption, colours and style and paints them itself
 * instead of building on QLabel. The text colour is the exception: it is held in the palette,
 * while the background, light and dark colours are fields. Mouse entry and exit pass through
 * virtual methods to optional callbacks.
 */
#pragma once
// A caption drawn in 3D styles: raised, inset or with a drop shadow. Sizes itself to the
// caption; an accelerator key of the caption focuses FocusControl.
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

class QShortcut;

// The Light styles draw one offset copy in the light colour; the Heavy ones add a dark copy on the
// opposite side.
enum TDrawType : quint8 { dtNone, dtShadow, dtLightRaised, dtHeavyRaised, dtLightInsert, dtHeavyInsert };

class TXB3DLabel : public QWidget {
    Q_OBJECT
public:
    explicit TXB3DLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption; }
    void SetCaption(const QString& c);
    Qt::Alignment Alignment() const { return alignment; }
    void SetAlignment(Qt::Alignment a);
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool on);
    QWidget* FocusControl() const { return focusControl; }
    // Not owned; it receives the focus when the caption's accelerator is pressed.
    void SetFocusControl(QWidget* w) { focusControl = w; }
    bool ShowAccelChar() const { return showAccelChar; }
    void SetShowAccelChar(bool on);
    bool Transparent() const { return transparent; }
    void SetTransparent(bool on);
    bool WordWrap() const { return wordWrap; }
    void SetWordWrap(bool on);
    QColor LightColor() const { return lightColor; }
    void SetLightColor(const QColor& c);
    QColor DarkColor() const { return darkColor; }
    void SetDarkColor(const QColor& c);
    TDrawType DrawType() const { return drawType; }
    void SetDrawType(TDrawType t);
    // Takes values from -50 to 50 only.
    int ShadowIndent() const { return shadowIndent; }
    void SetShadowIndent(int i);
    QColor Color() const { return color; }
    void SetColor(const QColor& c);
    QColor FontColor() const { return palette().color(QPalette::WindowText); }
    void SetFontColor(const QColor& c);

    // May stay empty; each is tested before it is called.
    std::function<void(QObject* Sender)> OnMouseEnter;
    std::function<void(QObject* Sender)> OnMouseLeave;

protected:
    // An override that does not call this version suppresses OnMouseEnter.
    virtual void MouseEnter();
    virtual void MouseLeave();
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void adjustBounds();
    void updateShortcut();
    int textFlags() const;
    QString measuredText() const;

    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool autoSize = true;
    // QPointer turns null when the target is destroyed, so the shortcut never reaches a dead
    // widget.
    QPointer<QWidget> focusControl;
    bool showAccelChar = true;
    bool transparent = false;
    bool wordWrap = false;
    QColor lightColor = Qt::white;
    QColor darkColor = Qt::black;
    TDrawType drawType = dtLightRaised;
    // Used by dtShadow alone; its sign decides whether the shadow or the caption is moved.
    int shadowIndent = 2;
    // Background fill, taken from the palette once at construction and skipped while transparent
    // is set.
    QColor color;
    // Null while the caption has no accelerator or showAccelChar is off; updateShortcut() replaces
    // it.
    QShortcut* shortcut = nullptr;
};
