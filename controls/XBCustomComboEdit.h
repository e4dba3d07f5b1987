#pragma once
// The combo edit: an edit with a push button built into its right edge. The window's click
// handler (OnButtonClick) opens a picker and writes the result. Carries the focus colour and
// the typed-key filter of the own edits; Enter and Escape go to the window's default and
// cancel buttons; ClickKey (Alt+Down) clicks the button.
#include "controls/XBCustomEdit.h"
#include "core/XBStateControl.h"

#include <QKeyCombination>
#include <QPixmap>

class QLabel;
class TEditButton;

enum TGlyphKind : quint8 { gkCustom, gkDefault, gkDropDown, gkEllipsis };

// The ellipsis glyph for a button `buttonWidth` wide: three black 2 x 2 dots, the rest clear.
QImage ellipsisGlyph(int buttonWidth);

class TXBCustomComboEdit : public TXBCustomEdit, public TXBStateControl {
    Q_OBJECT
public:
    explicit TXBCustomComboEdit(QWidget* parent = nullptr);
    ~TXBCustomComboEdit() override;

    QString ButtonCaption() const;
    void SetButtonCaption(const QString& c);
    QString ButtonHint() const;
    void SetButtonHint(const QString& h);
    // 0 hides the button; widths of 2 or more show it. After the control was first shown a
    // width not less than its client width is ignored. A width set here stays while the button is
    // enabled and disabled with ButtonVisible off.
    int ButtonWidth() const { return buttonWidth; }
    void SetButtonWidth(int w);
    bool ButtonEnabled() const { return buttonEnabled; }
    void SetButtonEnabled(bool on) override;
    // Whether disabling the button also hides it.
    bool ButtonVisible() const { return buttonVisible; }
    void SetButtonVisible(bool on) { buttonVisible = on; }
    QPixmap Glyph() const { return glyph; }
    // Sets GlyphKind to gkCustom.
    void SetGlyph(const QPixmap& g);
    int NumGlyphs() const;
    void SetNumGlyphs(int n);
    TGlyphKind GlyphKind() const { return glyphKind; }
    void SetGlyphKind(TGlyphKind k);
    // False: the text cannot be typed, pasted or cut; the button still works.
    bool DirectInput() const { return directInput; }
    void SetDirectInput(bool on);
    bool ReadOnly() const { return GetReadOnly(); }
    void SetReadOnly(bool on);
    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment a) { setAlignment(a); }
    QKeyCombination ClickKey() const { return clickKey; }
    void SetClickKey(QKeyCombination k) { clickKey = k; }
    // The glyph button; none on the captioned twin.
    TEditButton* Button() const { return button; }

    Kind StateKind() const override { return Kind::ComboEdit; }
    void SetStateReadOnly(bool on) override { SetReadOnly(on); }
    void SetStateColors(const QColor& color, const QColor& focusColor) override {
        applyStateColors(color, focusColor);
    }
    void SetShownColor(const QColor& color) override { SetColor(color); }

    // Raises OnButtonClick.
    virtual void ButtonClick();
    virtual QPixmap GetDefaultBitmap() const { return {}; }
    virtual bool AcceptPopup() const { return true; }
    // Sets the text to the value when it differs, marked as modified.
    virtual void AcceptValue(const QVariant& value);
    virtual void PopupChange() {}
    virtual bool GetReadOnly() const { return readOnlyFlag; }

    TNotifyEvent OnButtonClick;

protected:
    // What the holder at the right edge shows: the glyph button, or (the captioned twin) a caption
    // that takes no clicks, ClickKey clicking nothing either.
    enum class TButtonFace { Glyph, Caption };
    TXBCustomComboEdit(QWidget* parent, TButtonFace face);
    // The twin's caption, else null.
    QLabel* CaptionFace() const { return caption; }

    // Places the button holder at the right edge and keeps the text clear of it.
    void placeButton();
    // The edit's own read-only state: ReadOnly, not DirectInput, or a data link not editing.
    void updateReadOnly();
    virtual bool dataLocked() const { return false; }
    void recreateGlyph();

    void typedKey(QKeyEvent* e, QChar key) override;
    void enterControl() override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void setMinimumFromFont();
    // The frame around the text, and the width inside it.
    int frameWidth() const;
    int clientWidth() const;

    QWidget* holder;
    TEditButton* button = nullptr;
    QLabel* caption = nullptr;
    bool readOnlyFlag = false;
    bool directInput = true;
    bool buttonEnabled = true;
    bool buttonVisible = true;
    // The button was hidden (width 0) by disabling it; an explicit width clears the mark.
    bool hiddenByState = false;
    bool shownOnce = false;
    bool fixedWidth = false;
    int buttonWidth = 21;
    int creationWidth = 21;
    int numGlyphs = 1;
    int defaultGlyphCount = 1;
    TGlyphKind glyphKind = gkCustom;
    QPixmap glyph;
    QKeyCombination clickKey{Qt::AltModifier, Qt::Key_Down};
};
