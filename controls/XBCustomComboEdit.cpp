/*
 * Builds an edit whose right edge carries a holder widget with either a glyph button or a plain
 * caption. buttonWidth is the shared state: SetButtonWidth, SetButtonEnabled and recreateGlyph
 * change it, and placeButton turns it into the holder's geometry and the text margin. Clicks and
 * the click key both end in ButtonClick, which raises OnButtonClick. Typed keys arrive through the
 * base edit's keyPressEvent and typedKey, where Enter and Escape are sent to the dialog first.
 */
#include "controls/XBCustomComboEdit.h"

#include "controls/DialogKeys.h"
#include "controls/EditButton.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

QImage ellipsisGlyph(int buttonWidth) {
    // A button 6 pixels wide or less, such as one hidden at width 0, would give a null image that
    // cannot be painted on, hence at least 1.
    const int w = qMax(1, buttonWidth - 6);
    QImage img(w, 4, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const int gap = qBound(1, (buttonWidth - 6) / 2, 3);
    int x = (buttonWidth - 6 - 2 * gap) / 2;
    QPainter p(&img);
    for (int i = 0; i < 3; ++i, x += gap + 2)
        p.fillRect(x, 1, 2, 2, Qt::black);
    return img;
}

TXBCustomComboEdit::TXBCustomComboEdit(QWidget* parent) : TXBCustomComboEdit(parent, TButtonFace::Glyph) {}

TXBCustomComboEdit::TXBCustomComboEdit(QWidget* parent, TButtonFace face) : TXBCustomEdit(parent) {
    // The caret: 1 pixel wide, 2 in a bold font.
    setProperty(ui::CaretFollowsBold, true);
    holder = new QWidget(this);
    holder->setGeometry(0, 0, 21, 17);
    if (face == TButtonFace::Glyph) {
        button = new TEditButton(holder);
        button->setGeometry(0, 0, 21, 17);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this] { ButtonClick(); });
    } else {
        // Centred, two pixels below the holder's top, in the edit's font and colour.
        caption = new QLabel(holder);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setFont(font());
        QPalette p = caption->palette();
        p.setColor(QPalette::WindowText, palette().color(QPalette::Text));
        caption->setPalette(p);
    }
    setMinimumFromFont();
    resize(width(), 21);
    // Needed although resizeEvent does the same: a hidden widget gets its resize event only when
    // it is about to be shown.
    placeButton();
}

TXBCustomComboEdit::~TXBCustomComboEdit() = default;

// The constructor makes either button or caption, never both, so a null button means the caption
// exists. The accessors below rely on it.
QString TXBCustomComboEdit::ButtonCaption() const {
    return button ? button->text() : caption->text();
}
void TXBCustomComboEdit::SetButtonCaption(const QString& c) {
    if (button)
        button->setText(c);
    else
        caption->setText(c);
}
QString TXBCustomComboEdit::ButtonHint() const {
    return button ? button->toolTip() : caption->toolTip();
}
void TXBCustomComboEdit::SetButtonHint(const QString& h) {
    if (button)
        button->setToolTip(h);
    else
        caption->setToolTip(h);
}

void TXBCustomComboEdit::SetButtonWidth(int w) {
    // Cleared before the early return, so setting the present width also counts as an explicit
    // choice.
    hiddenByState = false;
    if (w == buttonWidth) return;
    holder->setVisible(w >= 2);
    // Before the first show the control may not have its final size, so the width is taken
    // unchecked. Later it must be less than the client width.
    if (!shownOnce) {
        buttonWidth = w;
    } else if (w < clientWidth()) {
        buttonWidth = w;
        fixedWidth = false;
    }
    recreateGlyph();
    placeButton();
}

void TXBCustomComboEdit::SetButtonEnabled(bool on) {
    if (!button) return;
    buttonEnabled = on;
    button->setEnabled(on);
    if (buttonVisible) {
        button->setVisible(on);
        SetButtonWidth(on ? creationWidth : 0);
        // Must follow SetButtonWidth, which clears the mark.
        hiddenByState = !on;
        placeButton();
    } else if (hiddenByState) {
        SetButtonWidth(creationWidth);
    }
}

void TXBCustomComboEdit::SetGlyph(const QPixmap& g) {
    glyph = g;
    glyphKind = gkCustom;
    recreateGlyph();
}

// The count given to SetNumGlyphs matters for gkCustom alone.
int TXBCustomComboEdit::NumGlyphs() const {
    switch (glyphKind) {
    case gkDropDown:
    case gkEllipsis:
        return 1;
    case gkDefault:
        return defaultGlyphCount;
    case gkCustom:
        break;
    }
    return numGlyphs;
}

void TXBCustomComboEdit::SetNumGlyphs(int n) {
    // recreateGlyph divides by this count, so it must not fall below 1.
    numGlyphs = qMax(1, n);
    recreateGlyph();
}

void TXBCustomComboEdit::SetGlyphKind(TGlyphKind k) {
    glyphKind = k;
    recreateGlyph();
}

// Rebuilds the button's icon from glyphKind. The kinds other than gkCustom overwrite glyph, so a
// custom pixmap is not there to return to after a switch. buttonWidth may change here, but the
// holder moves only at the next placeButton, which showing, resizing, entering and key presses
// call.
void TXBCustomComboEdit::recreateGlyph() {
    if (!button) return;
    // Reset first, so that an arrow left by gkDropDown does not outlive a change of kind.
    button->setArrowType(Qt::NoArrow);
    switch (glyphKind) {
    case gkCustom:
        break;
    case gkDefault: {
        const QPixmap def = GetDefaultBitmap();
        glyph = def;
        // The width only grows: a 20 pixel bitmap on a 21 pixel button gives 26, a 10 pixel one
        // leaves 21.
        if (!def.isNull()) buttonWidth = qMax(def.width() / defaultGlyphCount + 6, buttonWidth);
        break;
    }
    case gkDropDown:
        glyph = QPixmap();
        button->setArrowType(Qt::DownArrow);
        buttonWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        fixedWidth = true;
        break;
    case gkEllipsis:
        glyph = QPixmap::fromImage(ellipsisGlyph(buttonWidth));
        break;
    }
    if (glyphKind == gkDropDown) {
        button->setIcon(QIcon());
        return;
    }
    // A box given no glyph of its own shows the ellipsis, so its button never stands blank.
    if (glyph.isNull()) {
        const QPixmap dots = QPixmap::fromImage(ellipsisGlyph(buttonWidth));
        button->setIcon(QIcon(dots));
        button->setIconSize(dots.size());
        return;
    }
    // A glyph of several images side by side shows its first.
    const int w = glyph.width() / NumGlyphs();
    // A strip 32 pixels wide with two images gives a first image of 16.
    const QPixmap first = glyph.copy(0, 0, w, glyph.height());
    button->setIcon(QIcon(first));
    button->setIconSize(first.size());
}

void TXBCustomComboEdit::SetDirectInput(bool on) {
    directInput = on;
    updateReadOnly();
}

void TXBCustomComboEdit::SetReadOnly(bool on) {
    readOnlyFlag = on;
    updateReadOnly();
}

void TXBCustomComboEdit::updateReadOnly() {
    // The edit keeps just the combined result, so this must run again whenever one of the three
    // conditions changes.
    setReadOnly(GetReadOnly() || !directInput || dataLocked());
}

void TXBCustomComboEdit::ButtonClick() {
    if (OnButtonClick) OnButtonClick(this);
}

void TXBCustomComboEdit::AcceptValue(const QVariant& value) {
    const QString t = value.toString();
    // An equal text leaves the modified flag as it was. Otherwise the flag is set after setText,
    // which clears it.
    if (text() == t) return;
    setText(t);
    setModified(true);
}

int TXBCustomComboEdit::frameWidth() const {
    return hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
}

int TXBCustomComboEdit::clientWidth() const {
    return width() - 2 * frameWidth();
}

void TXBCustomComboEdit::placeButton() {
    const int w = buttonWidth;
    const int frame = frameWidth();
    holder->setGeometry(width() - w - frame, frame, qMax(0, w), qMax(0, height() - 2 * frame));
    if (button)
        button->setGeometry(0, 0, qMax(0, w), holder->height());
    else
        caption->setGeometry(0, 2, qMax(0, w), qMax(0, holder->height() - 2));
    // isVisibleTo, unlike isVisible, already holds true before the window is shown. A 21 pixel
    // button reserves 23 pixels; a hidden holder reserves none.
    setTextMargins(0, 0, holder->isVisibleTo(this) ? w + 2 : 0, 0);
}

void TXBCustomComboEdit::setMinimumFromFont() {
    // Four border heights, the text height (the smaller of the system font's and its own) and one
    // pixel.
    const int text = qMin(QFontMetrics(QApplication::font()).height(), fontMetrics().height());
    setMinimumHeight(4 + text + 1);
}

void TXBCustomComboEdit::keyPressEvent(QKeyEvent* e) {
    if (button) {
        // Tested before the base edit sees the key. At width 0 the key falls through as an
        // ordinary one.
        if (e->keyCombination() == clickKey && buttonWidth > 0) {
            ButtonClick();
            e->accept();
            return;
        }
        placeButton();
    }
    TXBCustomEdit::keyPressEvent(e);
}

void TXBCustomComboEdit::typedKey(QKeyEvent* e, QChar key) {
    // Enter reaches OnKeyPress unfiltered and skips dataKey; Escape goes through the filter,
    // OnKeyPress and dataKey. Both end accepted, so neither the line edit nor the parent handles
    // them again.
    if (key.unicode() == 13 || key.unicode() == 27) {
        const bool enter = key.unicode() == 13;
        TDialogKeys::sendDialogKey(this, enter ? Qt::Key_Return : Qt::Key_Escape);
        if (!enter) key = filtered(key);
        if (OnKeyPress) OnKeyPress(this, key);
        if (!enter) dataKey(key);
        e->accept();
        return;
    }
    standardKeyPress(e, filtered(key));
}

void TXBCustomComboEdit::focusInEvent(QFocusEvent* e) {
    TXBCustomEdit::focusInEvent(e);
    // QLineEdit selects the whole text when focus comes by Tab, so the selection is dropped after
    // the base call.
    if (!directInput) deselect();
}

void TXBCustomComboEdit::enterControl() {
    if (button) placeButton();
    TXBCustomEdit::enterControl();
}

void TXBCustomComboEdit::resizeEvent(QResizeEvent* e) {
    TXBCustomEdit::resizeEvent(e);
    placeButton();
}

void TXBCustomComboEdit::showEvent(QShowEvent* e) {
    // From here on SetButtonWidth checks widths against the client width.
    shownOnce = true;
    TXBCustomEdit::showEvent(e);
    placeButton();
}

void TXBCustomComboEdit::changeEvent(QEvent* e) {
    TXBCustomEdit::changeEvent(e);
    // The minimum height follows the font and may change the control's height, so the holder is
    // placed again afterwards.
    if (e->type() == QEvent::FontChange) {
        setMinimumFromFont();
        placeButton();
    }
}
