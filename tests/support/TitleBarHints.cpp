/*
 * Works out which title-bar buttons a window gets from its Motif hints. The hints are computed
 * from Qt window flags or read from the X server with xprop, and both ways yield the same
 * structure, which is then turned into a set of buttons. The bit values here are shared by the
 * computing and the decoding side.
 */
#include "tests/support/TitleBarHints.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {
enum : quint32 { HintFunctions = 1, HintDecorations = 2 };
enum : quint32 {
    FuncAll = 1,
    FuncResize = 2,
    FuncMove = 4,
    FuncMinimise = 8,
    FuncMaximise = 16,
    FuncClose = 32
};
enum : quint32 {
    DecorAll = 1,
    DecorBorder = 2,
    DecorResize = 4,
    DecorTitle = 8,
    DecorMenu = 16,
    DecorMinimise = 32,
    DecorMaximise = 64
};
} // namespace

TMotifHints MotifHintsOf(Qt::WindowFlags flags) {
    TMotifHints h;
    const auto type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
    if (type == Qt::SplashScreen) return {0, FuncAll, DecorAll}; // no hints set
    h.flags = HintDecorations;
    const bool customize = flags & Qt::CustomizeWindowHint;
    // A plain window that names no buttons gets all of them. Qt::Window alone thus ends with
    // functions 62 (8 + 16 + 32, then 4 + 2 for move and resize), decorations 126 and both flag
    // bits set.
    if (type == Qt::Window && !customize) {
        const Qt::WindowFlags defaults =
            Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        if (!(flags & defaults)) flags |= defaults;
    }
    // No decorations for a frameless window, nor for a customised one that does not ask for a
    // title.
    if (!(flags & Qt::FramelessWindowHint) && !(customize && !(flags & Qt::WindowTitleHint))) {
        h.decorations |= DecorBorder | DecorResize | DecorTitle;
        if (flags & Qt::WindowSystemMenuHint) h.decorations |= DecorMenu;
        if (flags & Qt::WindowMinimizeButtonHint) {
            h.decorations |= DecorMinimise;
            h.functions |= FuncMinimise;
        }
        if (flags & Qt::WindowMaximizeButtonHint) {
            h.decorations |= DecorMaximise;
            h.functions |= FuncMaximise;
        }
        if (flags & Qt::WindowCloseButtonHint) h.functions |= FuncClose;
    }
    if (h.functions) {
        h.flags |= HintFunctions;
        h.functions |= FuncMove | FuncResize;
    } else {
        // The functions flag stays unset here, so this value restricts nothing.
        h.functions = FuncAll;
    }
    // A title bar without any button: moving and resizing only.
    if (!(flags & Qt::FramelessWindowHint) && customize && (flags & Qt::WindowTitleHint) &&
        !(flags &
          (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint))) {
        // Replaces everything gathered above, the decorations flag included: the result is {1, 6,
        // 0}, which OfferedButtons turns into no buttons.
        h.flags = HintFunctions;
        h.functions = FuncMove | FuncResize;
        h.decorations = 0;
    }
    return h;
}

std::optional<TMotifHints> ServerMotifHints(WId id) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id),
                                          QStringLiteral("-notype"), QStringLiteral("_MOTIF_WM_HINTS")});
    xprop.waitForFinished(3000);
    // After a timeout or a failed start there is no "=" in the text, and the result is empty. Only
    // the part after "=" is searched, so digits in the property's name cannot count as values.
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
    QList<quint32> values;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("0x[0-9a-f]+|\\b\\d+\\b")).globalMatch(text.section('=', 1)))
        values << m.captured().toUInt(nullptr, 0);
    if (!text.contains('=') || values.size() < 3) return std::nullopt;
    return TMotifHints{values[0], values[1], values[2]};
}

ui::TitleButtons OfferedButtons(const TMotifHints& h) {
    if ((h.flags & HintDecorations) && !(h.decorations & (DecorAll | DecorTitle))) return ui::NoTitleButtons;
    quint32 functions = FuncMinimise | FuncMaximise | FuncClose;
    // FuncAll inverts the other bits: they then name what is taken away. Functions 1 + 8 leave 56
    // & ~9 = 48, which is maximise and close.
    if (h.flags & HintFunctions) functions = (h.functions & FuncAll) ? functions & ~h.functions : h.functions;
    ui::TitleButtons out;
    if (functions & FuncClose) out |= ui::TitleButton::Close;
    if (functions & FuncMinimise) out |= ui::TitleButton::Minimise;
    if (functions & FuncMaximise) out |= ui::TitleButton::Maximise;
    return out;
}

ui::TitleButtons OfferedButtonsOf(Qt::WindowFlags flags) {
    // A splash screen has to be caught here, since its hints carry no flags and would decode to
    // all three buttons.
    if ((flags & Qt::WindowType_Mask) == Qt::SplashScreen || (flags & Qt::FramelessWindowHint))
        return ui::NoTitleButtons;
    return OfferedButtons(MotifHintsOf(flags));
}

QString ButtonNames(ui::TitleButtons buttons) {
    QStringList names;
    if (buttons & ui::TitleButton::Close) names << QStringLiteral("close");
    if (buttons & ui::TitleButton::Minimise) names << QStringLiteral("minimise");
    if (buttons & ui::TitleButton::Maximise) names << QStringLiteral("maximise");
    return names.isEmpty() ? QStringLiteral("no buttons") : names.join(QStringLiteral(", "));
}
