/*
 * Feeds keys, input method text and pastes into the edit boxes and checks what remains, which
 * codes the key handler saw, and how focus alters limits and colours. Each character passes the
 * filter of the box's edit type before OnKeyPress; a refused one arrives there as code 15 and adds
 * no text. EditWindow supplies a focused box, a neighbour to take the focus, and the list of
 * codes. Several limits and colours are applied on entering a box, so tests that change them first
 * move the focus away and then back.
 */
#include "controls/DialogKeys.h"
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "controls/XBMEdit.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window with two edits; `edit` is the one under test, `other` takes the focus away.
struct EditWindow {
    QWidget window;
    TXBEdit* edit;
    TXBEdit* other;
    QList<int> keys; // what the window's key handler of `edit` saw
    // The edit type is set before the box gets the focus, since entering it applies the limits of
    // that type; every test therefore starts with a box already entered once.
    EditWindow(TEditTypes type) {
        auto* layout = new QVBoxLayout(&window);
        edit = new TXBEdit(&window);
        other = new TXBEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetEditType(type);
        edit->OnKeyPress = [this](QObject*, QChar& k) { keys << k.unicode(); };
        showActive(&window);
        focusTo(edit);
    }
};

// Delivers the whole string in one event with no key presses, as an input method does when a word
// is confirmed. sendEvent returns after the box has handled it.
void commit(QWidget* w, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(EditFilter, IntegerRefusesASecondMinusAndTheHandlerSeesCode15) {
    EditWindow w(etInteger);
    typeText(w.edit, "-12");
    EXPECT_EQ(w.edit->text(), "-12");
    w.keys.clear();
    typeText(w.edit, "-");
    EXPECT_EQ(w.edit->text(), "-12");
    EXPECT_EQ(w.keys, QList<int>{15});
    // With all of the text selected from its first character any key passes.
    w.edit->selectAll();
    typeText(w.edit, "a");
    // Replacing a full selection bypasses the filter, so an integer box can hold text that is not
    // a number.
    EXPECT_EQ(w.edit->text(), "a");
}

// Escape is no character of a number, date or time box: the box leaves it, and the window's
// cancel button takes it, in the edits as in the combo box.
TEST(EditFilter, EscapeARefusingBoxLeavesReachesTheWindowsCancelButton) {
    for (TEditTypes type : {etInteger, etFloat, etDate, etTime}) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new TXBEdit(&window);
        auto* combo = new TXBComboBox(&window);
        auto* cancel = new QPushButton(&window);
        layout->addWidget(edit);
        layout->addWidget(combo);
        layout->addWidget(cancel);
        edit->SetEditType(type);
        combo->SetEditType(type);
        int cancelled = 0;
        QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelled; });
        TDialogKeys::of(&window)->setCancelButton(cancel);
        showActive(&window);
        for (QWidget* box : {static_cast<QWidget*>(edit), static_cast<QWidget*>(combo)}) {
            focusTo(box);
            // Some text goes in first, so that the check below shows Escape leaves the contents
            // alone.
            typeText(box, "1");
            QTest::keyClick(box, Qt::Key_Escape);
        }
        // One click for each of the two boxes.
        EXPECT_EQ(cancelled, 2) << type;
        EXPECT_EQ(edit->text(), "1") << type;
    }
}

TEST(EditFilter, MinusRaisesAnUnlimitedIntegerToElevenAndFocusSetsDateAndFloatLimits) {
    EditWindow w(etInteger);
    typeText(w.edit, "-");
    EXPECT_EQ(w.edit->MaxLength(), 11);

    EditWindow limited(etInteger);
    limited.edit->SetMaxLength(4);
    typeText(limited.edit, "-123456");
    // A limit set by code survives the minus, and the sign counts towards it: four places hold
    // "-123".
    EXPECT_EQ(limited.edit->MaxLength(), 4);
    EXPECT_EQ(limited.edit->text(), "-123");

    EditWindow date(etDate);
    // The box was entered during construction, so it must be left before a new entry can replace
    // the 20 by 10. The hyphens are all permitted characters; only the length cuts the text after
    // "2005-01-05".
    focusTo(date.other);
    date.edit->SetMaxLength(20);
    focusTo(date.edit);
    EXPECT_EQ(date.edit->MaxLength(), 10);
    typeText(date.edit, "2005-01-05-99");
    EXPECT_EQ(date.edit->text(), "2005-01-05");

    EditWindow number(etFloat);
    EXPECT_EQ(number.edit->MaxLength(), 16);
    EditWindow set(etFloat);
    focusTo(set.other);
    set.edit->SetMaxLength(8);
    focusTo(set.edit);
    // A float box takes 16 on entry only when it has no limit of its own, whereas a date box
    // overrides the one it was given.
    EXPECT_EQ(set.edit->MaxLength(), 8);
}

TEST(EditFilter, CommaAndPointTypeTheDecimalPointOnce) {
    EditWindow w(etFloat);
    typeText(w.edit, "1,");
    EXPECT_EQ(w.edit->text(), "1.");
    w.keys.clear();
    typeText(w.edit, ".,5");
    EXPECT_EQ(w.edit->text(), "1.5");
    // The text already has a point, so the point and the comma are both refused, and the digit
    // arrives under its own code.
    EXPECT_EQ(w.keys, (QList<int>{15, 15, '5'}));
    typeText(w.edit, "-");
    // A minus is accepted after digits too; what the filter limits is the number of minus signs.
    EXPECT_EQ(w.edit->text(), "1.5-");
    typeText(w.edit, "-");
    EXPECT_EQ(w.edit->text(), "1.5-");
}

TEST(EditFilter, WhatEachKindTakes) {
    // The text typed into a fresh box of the type, and what is left of it. A date keeps slash and
    // hyphen, a time keeps the colon but loses the hyphen, and phone and string boxes keep
    // everything tried here.
    struct Case {
        TEditTypes type;
        QString typed;
        QString shown;
    } cases[] = {
        {etInteger, "#$%'", "#$%'"},
        {etFloat, "#$%'", "#$%'"},
        {etDate, "#$%'", "#$%'"},
        {etTime, "#$%'", "#$%'"},
        {etInteger, "1 2a中", "12"},
        {etFloat, "1 2a中", "12"},
        {etDate, "2005/1-5 x中", "2005/1-5"},
        {etTime, "12:30-a 中", "12:30"},
        {etPhone, "tel 123-4", "tel 123-4"},
        {etString, "张三 a", "张三 a"},
    };
    for (const Case& c : cases) {
        EditWindow w(c.type);
        typeText(w.edit, c.typed);
        EXPECT_EQ(w.edit->text(), c.shown) << c.typed.toStdString() << " kind " << int(c.type);
    }
}

TEST(EditFilter, InputMethodTextIsFilteredLikeTypedKeys) {
    EditWindow w(etInteger);
    typeText(w.edit, "1");
    w.keys.clear();
    commit(w.edit, "中2 3");
    EXPECT_EQ(w.edit->text(), "123");
    // The committed string is split and each character filtered by itself, so the refused ones do
    // not drag the digits down with them.
    EXPECT_EQ(w.keys, (QList<int>{15, '2', 15, '3'}));

    EditWindow text(etString);
    commit(text.edit, "中文");
    EXPECT_EQ(text.edit->text(), "中文");
}

TEST(EditFilter, MaxLengthCountsGbkBytesForTypingPasteAndInputMethod) {
    EditWindow w(etString);
    w.edit->SetMaxLength(5);
    commit(w.edit, "中文字");
    // Each Chinese character takes two bytes in GBK: two make 4, and a third would make 6, over
    // the limit of 5, so it is dropped whole. One byte is left, which "a" fills and "b" no longer
    // fits.
    EXPECT_EQ(w.edit->text(), "中文");
    typeText(w.edit, "ab");
    EXPECT_EQ(w.edit->text(), "中文a");

    EditWindow p(etString);
    p.edit->SetMaxLength(4);
    QApplication::clipboard()->setText("一二三");
    QTest::keyClick(p.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p.edit->text(), "一二");
    // Text set by code is not cut.
    p.edit->setText("一二三四");
    EXPECT_EQ(p.edit->text(), "一二三四");
}

TEST(EditFocus, ColourWhileFocusedAndKeptColourAfter) {
    EditWindow w(etString);
    focusTo(w.other);
    w.edit->SetColor(Qt::white);
    // A TColor holds blue, green and red from high byte to low, so 0x00FFFF00 is full blue and
    // green without red.
    w.edit->SetColorOnFocus(colorFromTColor(0x00FFFF00));
    focusTo(w.edit);
    EXPECT_EQ(w.edit->Color(), QColor(0, 255, 255));
    focusTo(w.other);
    EXPECT_EQ(w.edit->Color(), QColor(Qt::white));

    w.edit->SetFocusColorChange(false);
    focusTo(w.edit);
    EXPECT_EQ(w.edit->Color(), QColor(Qt::white));
}

TEST(EditFocus, MaskEditChangesColourButFiltersNothingComboBoxFilters) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* mask = new TXBMEdit(&window);
    auto* combo = new TXBComboBox(&window);
    auto* other = new TXBEdit(&window);
    layout->addWidget(mask);
    layout->addWidget(combo);
    layout->addWidget(other);
    mask->SetColor(Qt::white);
    combo->SetColor(Qt::white);
    combo->SetEditType(etInteger);
    QList<int> comboKeys;
    combo->OnKeyPress = [&](QObject*, QChar& k) { comboKeys << k.unicode(); };
    showActive(&window);

    focusTo(mask);
    EXPECT_EQ(mask->Color(), QColor(0, 255, 255));
    typeText(mask, "a 1");
    EXPECT_EQ(mask->text(), "a 1");
    focusTo(combo);
    EXPECT_EQ(mask->Color(), QColor(Qt::white));
    EXPECT_EQ(combo->Color(), QColor(0, 255, 255));
    typeText(combo, "1a-");
    EXPECT_EQ(combo->Text(), "1-");
    // Checked before the commit below, whose characters would add their own codes to the list.
    EXPECT_EQ(comboKeys, (QList<int>{'1', 15, '-'}));
    commit(combo, "中2");
    EXPECT_EQ(combo->Text(), "1-2");
    focusTo(other);
    EXPECT_EQ(combo->Color(), QColor(Qt::white));
}
