#include "controls/Language.h"

QFont languageFont(TLanguage language) {
    // The installed faces standing for them are mapped once for the program (ui::PrepareApplication).
    return QFont(language == BIG5 ? QStringLiteral("新細明體") : QStringLiteral("宋体"),
                 language == BIG5 ? 11 : 9);
}
