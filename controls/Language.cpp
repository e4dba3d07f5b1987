#include "controls/Language.h"

#include <QStringList>

QFont languageFont(TLanguage language) {
    QFont f(language == BIG5 ? QStringLiteral("新細明體") : QStringLiteral("宋体"),
            language == BIG5 ? 11 : 9);
    f.setFamilies(QStringList{f.family(), QStringLiteral("WenQuanYi Micro Hei")});
    return f;
}
