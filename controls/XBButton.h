#pragma once
// An owner-drawn push button with a bevel, a picture and nine caption positions (the buttons
// that switch the main window's desktop panels).
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

enum TButtonAlignment : quint8 {
    alTopLeft,
    alTopCenter,
    alTopRight,
    alMiddleLeft,
    alMiddleCenter,
    alMiddleRight,
    alBottomLeft,
    alBottomCenter,
    alBottomRight
};
enum TButtonBevel : quint8 { bbLowered, bbNone, bbRaised };
enum TButtonStyle : quint8 { bsAutoSize = 1, bsCenter = 2, bsStretch = 4, bsShowFocus = 8, bsShowKey = 16 };
using TButtonStyles = quint8;

// The bevel shades of a colour: 64 added to (or taken from) red, green and blue, held in 0..255.
QColor lighterShade(const QColor& c);
QColor darkerShade(const QColor& c);

class TXBButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TXBButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    TButtonAlignment Alignment() const { return alignment; }
    void SetAlignment(TButtonAlignment a);
    TButtonBevel BevelStyle() const { return bevelStyle; }
    void SetBevelStyle(TButtonBevel b);
    // At least 1.
    int BevelSize() const { return bevelSize; }
    void SetBevelSize(int n);
    QColor Color() const { return color; }
    void SetColor(const QColor& c);
    QPixmap Picture() const { return picture; }
    void SetPicture(const QPixmap& p);
    // At least 0.
    int Spacing() const { return spacing; }
    void SetSpacing(int n);
    TButtonStyles Style() const { return styles; }
    void SetStyle(TButtonStyles s);
    QColor FontColor() const { return palette().color(QPalette::ButtonText); }
    void SetFontColor(const QColor& c);

    QSize sizeHint() const override { return {75, 25}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void applyAutoSize();

    TButtonAlignment alignment = alMiddleCenter;
    TButtonBevel bevelStyle = bbRaised;
    int bevelSize = 2;
    QColor color;
    QPixmap picture;
    int spacing = 2;
    TButtonStyles styles = bsCenter | bsShowFocus | bsShowKey;
};
