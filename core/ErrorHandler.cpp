/*
 * Turns an exception into what the operator sees, testing its type from the special cases to the
 * general one. ErrorShown links the steps: a sentence that explains the error leaves it set, and
 * showErrorBox then stays silent and clears it.
 */
#include "core/ErrorHandler.h"

#include "core/Messages.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"

#include <QtGlobal>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

bool ErrorShown = false;

namespace {
// Falls back to the raw type name when demangling fails.
QString className(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : mangled);
    // __cxa_demangle allocates its result with malloc, so free releases it; null is harmless here.
    std::free(demangled);
    return name;
}

QString messageOf(const std::exception& e) {
    if (const auto* own = dynamic_cast<const Exception*>(&e)) return own->message();
    return QString::fromUtf8(e.what());
}

// The error box, shown only while no handler has shown its own message.
void showErrorBox(const QString& text) {
    if (!ErrorShown) ShowErrorMessage(text);
    ErrorShown = false;
}

// "EDatabaseError:ErrorCode: (9729,38,1,19)<tab>message<CR>"
QString detailText(const EDatabaseError& e) {
    // The high byte is the category and the low byte the code within it: 9729 = 38 * 256 + 1.
    const int code = e.code();
    return className(e) +
           QStringLiteral(":ErrorCode: (%1,%2,%3,%4)")
               .arg(code)
               .arg(code >> 8)
               .arg(code & 0xFF)
               .arg(e.nativeCode()) +
           QLatin1Char('\t') + e.message() + QLatin1Char('\r');
}
} // namespace

void DatabaseErrorText(const EDatabaseError& e) {
    static const struct {
        int code;
        const char* sentence;
    } sentences[] = {
        {DbErrorCode::ForeignKey, "其它的数据库表中存在对该纪录的引用,纪录不能删除"},
        {DbErrorCode::CannotOpen, "数据库打开过程发生错误"},
        {DbErrorCode::DuplicateKey, "数据库主键重复"},
        {DbErrorCode::Locked, "数据已被其它用户修改,请重新查找刷新该记录,查看其它用户修改后的数据"},
        {DbErrorCode::TooBig, "数据太大,不能保存数据"},
        {DbErrorCode::TableBusy, "有未关闭的数据表"},
    };
    // The engine's own code decides; the native code is SQLite's and says nothing more here.
    ErrorShown = true;
    for (const auto& s : sentences) {
        // A known code returns with ErrorShown still set, which suppresses the detail box that
        // handle asks for next.
        if (s.code == e.code()) {
            ShowInfoMessage(QString::fromUtf8(s.sentence));
            return;
        }
    }
    ShowInfoMessage(QStringLiteral("数据库操作错误"));
    ErrorShown = false;
}

namespace {
void handle(const std::exception& e) {
    // Clears what an earlier exception may have left behind, since the conversion branch returns
    // with the flag set.
    ErrorShown = false;
    if (dynamic_cast<const EAbort*>(&e)) return;
    // Has to come before the EDatabaseError test, which an engine error would also pass, losing
    // its sentence and codes.
    if (const auto* engine = dynamic_cast<const EDBEngineError*>(&e)) {
        DatabaseErrorText(*engine);
        showErrorBox(detailText(*engine));
        return;
    }
    // Another database error has no engine code to explain: one box with what it says.
    if (dynamic_cast<const EDatabaseError*>(&e)) {
        showErrorBox(className(e) + QLatin1Char(':') + messageOf(e));
        return;
    }
    if (const auto* conversion = dynamic_cast<const EConvertError*>(&e)) {
        const QString message = messageOf(e);
        if (conversion->kind() == EConvertError::Kind::Date)
            ShowInfoMessage(QStringLiteral("请按格式YYYY%1MM%1DD 输入日期").arg(QLatin1Char('-')));
        else if (message.contains(QStringLiteral("Format '%d' invalid or incompatible with argument")))
            ShowInfoMessage(QStringLiteral("指定的格式与参数类型不匹配!"));
        else
            ShowInfoMessage(message);
        ErrorShown = true;
        return;
    }
    showErrorBox(className(e) + QLatin1Char(':') + messageOf(e));
}
} // namespace

void HandleApplicationException(const std::exception& e) {
    // Showing a message can itself throw; that exception is only logged, so it doesn't escape from
    // the handler.
    try {
        handle(e);
    } catch (const std::exception& inner) {
        qWarning("exception while reporting an exception: %s", inner.what());
    }
}

void InstallApplicationExceptionHandler() {
    ui::setExceptionHandler(HandleApplicationException);
}
