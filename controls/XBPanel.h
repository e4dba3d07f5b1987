#pragma once
// The coloured header band of record and pick windows: a face with a drop shadow, a one-pixel
// raised or lowered border and a caption drawn raised, lowered or flat. Children with a layout
// are placed inside the face.
#include <QColor>
#include <QWidget>

enum TBorderLine : quint8 { blNone, blRaised, blLowered };
enum TTextStyle : quint8 { txNone, txLowered, txRaised };

class TXBPanel : public QWidget {
    Q_OBJECT
public:
    explicit TXBPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption; }
    void SetCaption(const QString& c);
    Qt::Alignment Alignment() const { return alignment; }
    void SetAlignment(Qt::Alignment a);
    TBorderLine BorderLine() const { return borderLine; }
    void SetBorderLine(TBorderLine b);
    QColor Color_High() const { return colorHigh; }
    void SetColor_High(const QColor& c);
    QColor Color_Low() const { return colorLow; }
    void SetColor_Low(const QColor& c);
    QColor FaceColor() const { return faceColor; }
    void SetFaceColor(const QColor& c);
    QColor ShadowColor() const { return shadowColor; }
    void SetShadowColor(const QColor& c);
    // Held between 0 and 10.
    int ShadowWidth() const { return shadowWidth; }
    void SetShadowWidth(int w);
    TTextStyle TextStyle() const { return textStyle; }
    void SetTextStyle(TTextStyle s);
    QColor Color() const { return color; }
    void SetColor(const QColor& c);
    bool Locked() const { return locked; }
    void SetLocked(bool on) { locked = on; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption;
    Qt::Alignment alignment = Qt::AlignHCenter;
    TBorderLine borderLine = blRaised;
    QColor colorHigh;
    QColor colorLow;
    QColor faceColor;
    QColor shadowColor;
    int shadowWidth = 2;
    TTextStyle textStyle = txRaised;
    QColor color;
    bool locked = false;
};
