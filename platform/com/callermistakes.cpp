#include "com/callermistakes.h"

#include "com/elfsymbols_p.h"

#include <QFile>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

namespace com {
namespace {

constexpr QChar kField = u'\t';
// Frames of the calling code named after a mistake; those inside this library are left out.
constexpr int kCallerFrames = 6;
constexpr int kFramesToSearch = 48;
constexpr QLatin1StringView kOwnNamespace("com::");
constexpr char kOwnMangledPrefix[] = "_ZN3com";  // for names the demangler cannot read

thread_local ProbingScope* t_innermostScope = nullptr;
thread_local mistakes::Capture* t_capture = nullptr;

const QByteArray& recordFile() {
    static const QByteArray path = qgetenv(kMistakeFileVariable);
    return path;
}

QString kindText(MistakeKind kind) {
    switch (kind) {
    case MistakeKind::UnknownMember:
        return QStringLiteral("member not supported");
    case MistakeKind::WrongArgumentCount:
        return QStringLiteral("wrong number of arguments");
    case MistakeKind::ArgumentNotOptional:
        return QStringLiteral("argument not optional left off");
    case MistakeKind::WrongArgumentKind:
        return QStringLiteral("argument of a kind the parameter cannot take");
    case MistakeKind::MissingText:
        return QStringLiteral("text missing from the catalogue");
    case MistakeKind::MissingCatalogue:
        return QStringLiteral("text catalogue that does not load");
    }
    return {};
}

// The qualified name of a function, without its return type and parameter list
// ("ns::Class::member", "(anonymous namespace)::helper").
QString functionName(const char* symbol) {
    // A compiler's clone of a function (".isra.0", ".constprop.1", ".cold") is named as the function.
    QByteArray mangled(symbol);
    if (const qsizetype clone = mangled.indexOf('.'); clone > 0)
        mangled.truncate(clone);
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), &std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled.constData());
    if (const qsizetype close = name.lastIndexOf(u')'); close >= 0) {
        int depth = 0;
        for (qsizetype i = close; i >= 0; --i) {
            if (name[i] == u')')
                ++depth;
            else if (name[i] == u'(' && --depth == 0) {
                name.truncate(i);
                break;
            }
        }
    }
    int depth = 0;
    qsizetype lastBlank = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'<' || c == u'(')
            ++depth;
        else if (c == u'>' || c == u')')
            --depth;
        else if (c == u' ' && depth == 0)
            lastBlank = i;
    }
    return name.mid(lastBlank + 1);
}

// The nearest named frames outside this library: who made the call.
QString callerFrames() {
    void* frames[kFramesToSearch];
    const int count = ::backtrace(frames, kFramesToSearch);
    Dl_info own{};
    ::dladdr(reinterpret_cast<void*>(&callerFrames), &own);
    QStringList names;
    for (int i = 1; i < count && names.size() < kCallerFrames; ++i) {
        Dl_info info{};
        if (!::dladdr(frames[i], &info) || info.dli_fbase == own.dli_fbase)
            continue;
        const QString path = QFile::decodeName(info.dli_fname);
        const QString file = path.section(u'/', -1);
        // The full symbol table names the program's own and internal functions too; a return
        // address lies just after its call, so the byte before it is in the calling function.
        QByteArray symbol = detail::functionAt(path.startsWith(u'/') ? path : QStringLiteral("/proc/self/exe"),
                                               reinterpret_cast<uintptr_t>(frames[i]) - 1 -
                                                   reinterpret_cast<uintptr_t>(info.dli_fbase));
        if (symbol.isEmpty() && info.dli_sname)
            symbol = info.dli_sname;
        const QString function = symbol.isEmpty() ? QStringLiteral("?") : functionName(symbol.constData());
        if (function.startsWith(kOwnNamespace) || symbol.startsWith(kOwnMangledPrefix))
            continue;  // this layer's templates, compiled into the caller
        names.append(function + QStringLiteral(" (") + file + u')');
    }
    return names.join(QStringLiteral(" < "));
}

// The program's whole name (a process's "comm" is cut at 15 characters).
QString processName() { return QString::fromLocal8Bit(program_invocation_short_name); }

// The kind a recorded line names (another process's lines name it by its text).
MistakeKind kindOf(const QString& line) {
    const QString text = line.section(kField, 1, 1);
    for (const MistakeKind kind : {MistakeKind::UnknownMember, MistakeKind::WrongArgumentCount, MistakeKind::ArgumentNotOptional,
                                   MistakeKind::WrongArgumentKind, MistakeKind::MissingText})
        if (text == kindText(kind))
            return kind;
    return MistakeKind::WrongArgumentKind;  // an unknown kind is never taken as an absence
}

QString oneLine(QString text) {
    text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return text;
}

void appendToFile(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    const int fd = ::open(recordFile().constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // One write of a line: O_APPEND keeps the lines of several processes whole.
    [[maybe_unused]] const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    ::close(fd);
}

}  // namespace

namespace mistakes {

bool recording() noexcept { return !recordFile().isEmpty(); }

void record(MistakeKind kind, const QString& member, const QString& detail) {
    if (!recording() || ProbingScope::excuse(member, kind))
        return;
    const QString line = QStringLiteral("caller mistake") + kField + kindText(kind) + kField + oneLine(member) + kField +
                         oneLine(detail) + kField + processName() + QStringLiteral(": ") + callerFrames();
    if (t_capture)
        t_capture->append(line);
    else
        appendToFile(line);
}

void recordFromPeer(const QString& line) {
    if (!recording() || ProbingScope::excuse(memberOf(line), kindOf(line)))
        return;
    if (t_capture) {
        t_capture->append(line);
        return;
    }
    // The code that made the call is named first; where the mistake surfaced in the answering
    // process follows.
    appendToFile(line.section(kField, 0, 3) + kField + processName() + QStringLiteral(": ") + callerFrames() +
                 QStringLiteral(" (answered in ") + line.section(kField, 4) + u')');
}

QString memberOf(const QString& line) { return line.section(kField, 2, 2); }

Capture::Capture() : m_outer(t_capture) { t_capture = this; }

Capture::~Capture() {
    t_capture = m_outer;
    // Lines nobody took (the answer could not be sent) are not lost.
    for (const QString& line : m_lines)
        recordFromPeer(line);
}

QStringList Capture::takeLines() { return std::exchange(m_lines, {}); }

}  // namespace mistakes

ProbingScope::ProbingScope(QString member, Excused excused)
    : m_member(std::move(member)), m_excuses(excused), m_outer(t_innermostScope) {
    t_innermostScope = this;
}

ProbingScope::~ProbingScope() { t_innermostScope = m_outer; }

bool ProbingScope::excuse(QStringView member, MistakeKind kind) noexcept {
    for (ProbingScope* scope = t_innermostScope; scope; scope = scope->m_outer) {
        if ((kind == MistakeKind::UnknownMember || scope->m_excuses == Excused::AnyMistake) &&
            member.compare(scope->m_member, Qt::CaseInsensitive) == 0) {
            ++scope->m_excused;
            return true;
        }
    }
    return false;
}

}  // namespace com
