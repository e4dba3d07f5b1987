/*
 * Decides which characters an edit accepts and how much text fits into it. Single keys go through
 * typedCharacter and filterEditKey, while input method text is split into characters by
 * filterTypedText and sent through the same per-key callback. Both insertFitting and
 * filterInputMethod then use fitInsertion to cut the text to the room left, measured in GBK bytes.
 * The functions keep no state of their own; a changed length limit goes back through the reference
 * parameter.
 */
#include "controls/EditKeyFilter.h"

#include "platform/db/Gbk.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Characters every filtered kind lets through: Backspace, Enter, '#', '$', '%' and the apostrophe.
bool passesEveryFilter(QChar c) {
    switch (c.unicode()) {
    case 8:
    case 13:
    case 35:
    case 36:
    case 37:
    case 39:
        return true;
    default:
        return false;
    }
}

// Accepts ASCII digits only, whereas QChar::isDigit also takes digits of other scripts.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QChar filterEditKey(QChar key, TEditTypes type, const QString& text, bool selectionFromStart,
                    int& maxLength) {
    const QChar refused(RefusedKey);
    const QChar minus(QLatin1Char('-'));
    switch (type) {
    case etString:
    case etPhone:
        return key;
    case etInteger:
        if (selectionFromStart) return key;
        // Only a missing limit is replaced. With text "5", key '-' and maxLength 0 the limit
        // becomes 11, while a limit of 6 stays 6.
        if ((text.contains(minus) || key == minus) && maxLength == 0) maxLength = 11;
        if (passesEveryFilter(key) || isDigit(key)) return key;
        if (key == minus && !text.contains(minus)) return key;
        return refused;
    case etFloat: {
        if (selectionFromStart) return key;
        const bool separator = key == QLatin1Char(',') || key == QLatin1Char('.');
        if (!(passesEveryFilter(key) || isDigit(key) || separator || key == minus)) return refused;
        if (key == minus && text.contains(minus)) return refused;
        // With text "3" a ',' comes back as '.'; with text "3.5" both separators are refused.
        if (separator) {
            // One separator only; both keys type the program's decimal point, so the value
            // converts the same whatever the system locale says.
            if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('.'))) return refused;
            return QLatin1Char('.');
        }
        return key;
    }
    case etDate:
        if (passesEveryFilter(key) || isDigit(key) || key == minus || key == QLatin1Char('/')) return key;
        return refused;
    case etTime:
        if (passesEveryFilter(key) || isDigit(key) || key == QLatin1Char(':')) return key;
        return refused;
    }
    return key;
}

QString TimeBoxText(const QString& text) {
    const QString t = text.trimmed();
    QString hours, minutes;
    if (const qsizetype colon = t.indexOf(QLatin1Char(':')); colon >= 0) {
        hours = t.left(colon);
        minutes = t.mid(colon + 1);
    } else if (t.size() == 3 || t.size() == 4) {
        // The last two digits are the minutes: "930" splits into "9" and "30". Any other length
        // without a colon leaves both parts empty, so the conversion below fails and the text is
        // returned unchanged.
        hours = t.left(t.size() - 2);
        minutes = t.right(2);
    }
    bool hoursRead = false, minutesRead = false;
    const int h = hours.toInt(&hoursRead), m = minutes.toInt(&minutesRead);
    // Hours may have one or two characters but minutes need exactly two, so "9:05" becomes "09:05"
    // while "9:5" and "24:00" stay as typed.
    if (!hoursRead || !minutesRead || hours.size() > 2 || minutes.size() != 2 || h < 0 || h > 23 || m < 0 ||
        m > 59)
        return text;
    return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

void applyFocusMaxLength(TEditTypes type, int& maxLength) {
    // The decimal limit yields to one already set; the date limit overwrites any earlier value.
    if (type == etFloat && maxLength == 0)
        maxLength = 16;
    else if (type == etDate)
        maxLength = 10;
}

bool typedCharacter(const QKeyEvent* e, QChar& ch) {
    // Shift and the keypad modifier aren't tested, so capitals and numeric pad digits still count
    // as typing.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (e->key()) {
    case Qt::Key_Backspace:
        ch = QChar(8);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ch = QChar(13);
        return true;
    case Qt::Key_Escape:
        ch = QChar(27);
        return true;
    default:
        break;
    }
    const QString t = e->text();
    // Key events that carry several characters, a surrogate pair included, aren't reported as a
    // typed character.
    if (t.size() != 1 || !t.at(0).isPrint()) return false;
    ch = t.at(0);
    return true;
}

QString filterTypedText(const QString& typed, const std::function<QChar(QChar)>& perKey) {
    QString accepted;
    for (int i = 0; i < typed.size(); ++i) {
        QString unit = typed.mid(i, 1);
        // Takes both halves of a surrogate pair as one unit; the extra i++ skips the second half,
        // so the callback sees the pair once.
        if (typed.at(i).isHighSurrogate() && i + 1 < typed.size()) unit = typed.mid(i++, 2);
        const QChar original = unit.size() == 2 ? QChar(QChar::ReplacementCharacter) : unit.at(0);
        const QChar key = perKey(original);
        if (!key.isPrint()) continue;
        accepted += key == original ? unit : QString(key);
    }
    return accepted;
}

QString fitInsertion(const QString& text, int selStart, int selLength, const QString& insert, int maxLength) {
    if (maxLength <= 0) return insert;
    // The selected text is about to be replaced, so it doesn't use up room. With a limit of 10 and
    // 8 bytes of text, 2 of them selected, rest is 6 bytes and room is 4, enough for two Chinese
    // characters.
    const QString rest = text.left(selStart) + text.mid(selStart + selLength);
    const int room = maxLength - db::gbkLength(rest);
    if (room <= 0) return QString();
    return db::cutToGbkWidth(insert, room);
}

namespace {
int selectionStartOf(const QLineEdit* e) {
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}
int selectionLengthOf(const QLineEdit* e) {
    return e->hasSelectedText() ? int(e->selectedText().size()) : 0;
}
} // namespace

void insertFitting(QLineEdit* edit, const QString& s, int maxLength) {
    const QString fit =
        fitInsertion(edit->text(), selectionStartOf(edit), selectionLengthOf(edit), s, maxLength);
    // An empty `s` isn't a failure: it passes on to insert, which deletes the selection without a
    // beep.
    if (fit.isEmpty() && !s.isEmpty()) {
        QApplication::beep();
        return;
    }
    edit->insert(fit);
}

void filterInputMethod(QInputMethodEvent* e, QLineEdit* edit, int maxLength,
                       const std::function<QChar(QChar)>& perKey, const std::function<bool()>& mayInsert,
                       const std::function<void(QInputMethodEvent*)>& base) {
    const QString commit = e->commitString();
    // An event without committed text only updates the composition, so it is passed on unfiltered.
    if (!edit || commit.isEmpty()) {
        base(e);
        return;
    }
    QString accepted = filterTypedText(commit, perKey);
    // mayInsert is asked only when at least one character survived the filter, so a fully refused
    // commit never calls it.
    if (!accepted.isEmpty() && !mayInsert()) accepted.clear();
    accepted =
        fitInsertion(edit->text(), selectionStartOf(edit), selectionLengthOf(edit), accepted, maxLength);
    if (accepted == commit) {
        base(e);
        return;
    }
    // The event is rebuilt with the same preedit text, attributes and replacement range. It goes
    // to `base` even when nothing was accepted, so the edit still learns that the composition has
    // changed.
    QInputMethodEvent changed(e->preeditString(), e->attributes());
    changed.setCommitString(accepted, e->replacementStart(), e->replacementLength());
    base(&changed);
}
