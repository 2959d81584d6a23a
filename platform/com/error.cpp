/*
 * Turns an error number into an exception that carries its message, source and help details, with
 * the text for what() built in advance. The constructors end up in one place, which fills an empty
 * description from the two text tables and then builds the what() text. The setters that change a
 * part of that text build it again, so what() only hands out a stored buffer. Number lookups lean
 * on errorNumberFromHresult, so an HRESULT and the run-time number it maps to share one message.
 */
#include "com/error.h"


namespace com {

namespace {

struct StandardText {
    int32_t number;
    const char* text;
};

// Searched from the top by number, so the order of the rows carries no meaning as long as a number
// appears once.
constexpr StandardText kStandardTexts[] = {
    {3, "Return without GoSub"},
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "This array is fixed or temporarily locked"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {28, "Out of stack space"},
    {35, "Sub or Function not defined"},
    {48, "Error in loading DLL"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {91, "Object variable or With block variable not set"},
    {92, "For loop not initialized"},
    {93, "Invalid pattern string"},
    {94, "Invalid use of Null"},
    {340, "Control array element does not exist"},
    {380, "Invalid property value"},
    {381, "Invalid property array index"},
    {424, "Object required"},
    {429, "ActiveX component can't create object"},
    {430, "Class does not support Automation or does not support expected interface"},
    {432, "File name or class name not found during Automation operation"},
    {438, "Object doesn't support this property or method"},
    {440, "Automation error"},
    {445, "Object doesn't support this action"},
    {446, "Object doesn't support named arguments"},
    {448, "Named argument not found"},
    {449, "Argument not optional"},
    {450, "Wrong number of arguments or invalid property assignment"},
    {451, "Property let procedure not defined and property get procedure did not return an object"},
    {457, "This key is already associated with an element of this collection"},
    {462, "The remote server machine does not exist or is unavailable"},
    {32755, "Dialog was cancelled"},
};

constexpr char kGenericText[] = "Application-defined or object-defined error";

// Texts for HRESULTs that are not one of the run time's numbers.
constexpr StandardText kHresultTexts[] = {
    {E_FAIL, "Unspecified error"},
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_ABORT, "Operation aborted"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_ACCESSDENIED, "Access is denied"},
    {CLASS_E_NOAGGREGATION, "Class does not support aggregation"},
    {CLASS_E_CLASSNOTAVAILABLE, "The class is not available from this library"},
    {CO_E_CLASSSTRING, "Invalid class string"},
    {RPC_E_CALL_REJECTED, "The call was rejected by the callee"},
    {RPC_E_DISCONNECTED, "The object invoked has disconnected from its clients"},
    {RPC_E_SERVERCALL_RETRYLATER, "The server is busy; try the call again later"},
    {CO_E_SERVER_EXEC_FAILURE, "The server program could not be started"},
    {SELFREG_E_CLASS, "The class could not be registered"},
};

}  // namespace

// Tries the run-time table first, then the HRESULT table, then falls back to the generic text, so
// the result is never empty. For example, 13 and DISP_E_TYPEMISMATCH both end at "Type mismatch",
// while 0 matches no row and gets the generic text.
QString standardErrorText(int32_t number) {
    // Numbers 1 to 65535 are already run-time numbers; anything else is treated as an HRESULT and
    // mapped first.
    const int32_t runtime = (number > 0 && number <= 0xFFFF) ? number : errorNumberFromHresult(number);
    for (const StandardText& t : kStandardTexts)
        if (t.number == runtime)
            return QString::fromLatin1(t.text);
    // This table is keyed by the HRESULT itself, so it is compared with the number as passed in,
    // not with the mapped one.
    for (const StandardText& t : kHresultTexts)
        if (t.number == number)
            return QString::fromLatin1(t.text);
    return QString::fromLatin1(kGenericText);
}

Error::Error(int32_t number) : Error(number, QString(), QString()) {}

Error::Error(int32_t number, QString source, QString description, QString helpFile, int32_t helpContext)
    : m_number(number),
      m_source(std::move(source)),
      m_description(description.isEmpty() ? standardErrorText(number) : std::move(description)),
      m_helpFile(std::move(helpFile)),
      m_helpContext(helpContext) {
    // Has to run after the members are set, because it reads the number, source and description.
    updateWhat();
}

Error::~Error() = default;

Hresult Error::hresult() const noexcept { return hresultFromErrorNumber(m_number); }

Error& Error::setSource(QString source) {
    m_source = std::move(source);
    updateWhat();
    return *this;
}

// Stores the text as given: unlike in the constructor, an empty description is not replaced by the
// standard text here.
Error& Error::setDescription(QString description) {
    m_description = std::move(description);
    updateWhat();
    return *this;
}

// The pointer leads into m_what, so it holds only until a setter, an assignment or the end of this
// object changes that buffer.
const char* Error::what() const noexcept { return m_what.constData(); }

// Error(13) gives "Type mismatch (13)"; with the source "Grid" it becomes "Type mismatch (13,
// Grid)". An empty source leaves out the comma as well.
void Error::updateWhat() {
    QString text = m_description + QStringLiteral(" (") + QString::number(m_number);
    if (!m_source.isEmpty())
        text += QStringLiteral(", ") + m_source;
    text += u')';
    m_what = text.toUtf8();
}

}  // namespace com
