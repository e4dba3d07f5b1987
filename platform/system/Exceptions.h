#pragma once
// The exception family every layer throws. No exception may cross Qt's event loop:
// slots run operator actions through ui::guarded() (platform/ui/Guard.h).
#include <QString>
#include <exception>

// Base of the program's own exceptions; carries a message for the operator or the log box.
class Exception : public std::exception {
public:
    explicit Exception(QString message = {}) : msg(std::move(message)), utf8(msg.toUtf8()) {}
    const QString& message() const { return msg; }
    const char* what() const noexcept override { return utf8.constData(); }

private:
    QString msg;
    QByteArray utf8;
};

// A refused operation whose message was already shown: ends the operation silently.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

// A text that does not convert to the field's type ("'x' 不是有效的日期").
class EConvertError : public Exception {
public:
    enum class Kind { Other, Integer, Number, Boolean, Date };
    using Exception::Exception;
    EConvertError(const QString& text, Kind kind) : Exception(textOf(text, kind)), type(kind) {}
    Kind kind() const { return type; }

private:
    static QString textOf(const QString& text, Kind kind) {
        const char* what = kind == Kind::Integer   ? "整数"
                           : kind == Kind::Number  ? "数值"
                           : kind == Kind::Boolean ? "逻辑值"
                           : kind == Kind::Date    ? "日期"
                                                   : "值";
        return QStringLiteral("'%1' 不是有效的%2").arg(text, QString::fromUtf8(what));
    }
    Kind type = Kind::Other;
};

// A file that cannot be opened, read or written ("Cannot open file "…"").
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// An error of the database engine. `code` is the engine's error code in the old engine's
// numbering (0x2601 duplicate key, 0x2A12 cannot open, ...); `nativeCode` is SQLite's extended code.
class EDatabaseError : public Exception {
public:
    EDatabaseError(int code, int nativeCode, QString message, QString statement = {})
        : Exception(std::move(message)), errorCode(code), native(nativeCode), sql(std::move(statement)) {}
    int code() const { return errorCode; }
    int nativeCode() const { return native; }
    const QString& statement() const { return sql; }

private:
    int errorCode;
    int native;
    QString sql;
};

// An error of the database engine itself (SQLite, or a write by key that changed no row): its code
// is the old engine's, which the application's exception handler turns into a sentence. Other
// EDatabaseErrors (a field that is not there, a dataset not being edited) carry no engine code
// of meaning and are shown as they are.
class EDBEngineError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// Error codes of the old engine that the application's exception handler knows.
namespace DbErrorCode {
constexpr int General = 0x2100;
constexpr int ForeignKey = 0x2606;
constexpr int CannotOpen = 0x2A12;
constexpr int DuplicateKey = 0x2601;
constexpr int Locked = 0x2A0B;
constexpr int TooBig = 0x272D;
constexpr int TableBusy = 0x2803;
} // namespace DbErrorCode
