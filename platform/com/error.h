#pragma once

#include "com/hresult.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>

namespace com {

// Numbers of the run time's own errors the system branches on.
enum RuntimeErrorNumber : int32_t {
    kErrReturnWithoutGoSub = 3,
    kErrInvalidProcedureCall = 5,
    kErrOverflow = 6,
    kErrOutOfMemory = 7,
    kErrSubscriptOutOfRange = 9,
    kErrArrayFixedOrLocked = 10,
    kErrDivisionByZero = 11,
    kErrTypeMismatch = 13,
    kErrOutOfStackSpace = 28,
    kErrSubOrFunctionNotDefined = 35,
    kErrLoadingLibrary = 48,
    kErrBadFileNameOrNumber = 52,
    kErrFileNotFound = 53,
    kErrBadFileMode = 54,
    kErrFileAlreadyOpen = 55,
    kErrDeviceIo = 57,
    kErrFileAlreadyExists = 58,
    kErrDiskFull = 61,
    kErrInputPastEndOfFile = 62,
    kErrTooManyFiles = 67,
    kErrDeviceUnavailable = 68,
    kErrPermissionDenied = 70,
    kErrDiskNotReady = 71,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
    kErrObjectNotSet = 91,
    kErrForLoopNotInitialized = 92,
    kErrInvalidPatternString = 93,
    kErrInvalidUseOfNull = 94,
    kErrControlArrayElementMissing = 340,
    kErrInvalidPropertyValue = 380,
    kErrInvalidPropertyArrayIndex = 381,
    kErrObjectRequired = 424,
    kErrCantCreateObject = 429,
    kErrNoAutomationSupport = 430,
    kErrFileOrClassNameNotFound = 432,
    kErrMemberNotSupported = 438,
    kErrAutomationError = 440,
    kErrNamedArgumentsNotSupported = 446,
    kErrNoSuchNamedArgument = 448,
    kErrArgumentNotOptional = 449,
    kErrWrongArgumentCount = 450,
    kErrPropertyNotDefined = 451,
    kErrKeyAlreadyAssociated = 457,
    kErrRemoteServerUnavailable = 462,
    kErrActionNotSupported = 445,
    kErrCommonDialogCancel = 32755,
};

// Object errors are numbered from this base: vbObjectError, 0x80040000.
inline constexpr int32_t kObjectErrorBase = makeHresult(0x80040000);  // -2147221504
constexpr int32_t objectError(int32_t n) noexcept { return kObjectErrorBase + n; }

// The run time's message for an error number ("Error(n)"), in our own wording
// where the exact one is not known; "Application-defined or object-defined
// error" for numbers it has no text for. HRESULTs the run time maps to one of
// its numbers (see errorNumberFromHresult) give that number's text.
QString standardErrorText(int32_t number);

// A failure as it crosses every boundary of the system: the run time's error
// number (small for the run time's own errors, e.g. 429; the HRESULT as a
// signed 32-bit number otherwise, e.g. objectError(n) or RPC_E_DISCONNECTED),
// the source naming who raised it, a description, help file and context.
class Error : public std::exception {
public:
    // The number with its standard text and no source.
    explicit Error(int32_t number);
    // As Err.Raise: an empty description is replaced by the standard text.
    Error(int32_t number, QString source, QString description, QString helpFile = {},
          int32_t helpContext = 0);
    ~Error() override;
    Error(const Error&) = default;
    Error(Error&&) noexcept = default;
    Error& operator=(const Error&) = default;
    Error& operator=(Error&&) noexcept = default;

    int32_t number() const noexcept { return m_number; }
    const QString& source() const noexcept { return m_source; }
    const QString& description() const noexcept { return m_description; }
    const QString& helpFile() const noexcept { return m_helpFile; }
    int32_t helpContext() const noexcept { return m_helpContext; }
    // The HRESULT this error travels as (hresultFromErrorNumber(number())).
    Hresult hresult() const noexcept;

    Error& setSource(QString source);
    Error& setDescription(QString description);

    // "<description> (<number>, <source>)" in UTF-8.
    const char* what() const noexcept override;

private:
    void updateWhat();

    int32_t m_number = 0;
    QString m_source;
    QString m_description;
    QString m_helpFile;
    int32_t m_helpContext = 0;
    QByteArray m_what;
};

}  // namespace com
