#include "platform/ui/Application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {
namespace {
// The installed faces that stand for the fonts the windows name, best first: the Song/Ming faces
// match the old fonts' metrics at their sizes (at 12 pixels a Latin letter is 6 wide and a line 12
// high); the Hei face comes last (its Latin letters and lines are wider and higher).
const QStringList kSongFaces{QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                             QStringLiteral("WenQuanYi Micro Hei")};
const QStringList kMingFaces{QStringLiteral("AR PL UMing TW"), QStringLiteral("AR PL UMing CN"),
                             QStringLiteral("WenQuanYi Micro Hei")};

void installTranslations() {
    static QTranslator* qt = nullptr;
    if (qt) return;
    qt = new QTranslator(qApp);
    if (qt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

void mapFonts() {
    for (const char* name : {"宋体", "SimSun", "新宋体", "NSimSun"})
        QFont::insertSubstitutions(QString::fromUtf8(name), kSongFaces);
    for (const char* name : {"新細明體", "PMingLiU", "細明體", "MingLiU"})
        QFont::insertSubstitutions(QString::fromUtf8(name), kMingFaces);
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
}
} // namespace

void PrepareApplication() {
    installTranslations();
    mapFonts();
}

} // namespace ui
