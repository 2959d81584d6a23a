#include "com/callermistakes.h"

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

QString functionName(const char* symbol) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(symbol, nullptr, nullptr, &status),
                                                                &std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : symbol);
    const qsizetype parameters = name.indexOf(u'(');
    if (parameters > 0)
        name.truncate(parameters);
    return name;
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
        const QString file = QFile::decodeName(info.dli_fname).section(u'/', -1);
        names.append(info.dli_sname ? functionName(info.dli_sname) + QStringLiteral(" (") + file + u')'
                                    : QStringLiteral("? (") + file + u')');
    }
    return names.join(QStringLiteral(" < "));
}

// The program's whole name (a process's "comm" is cut at 15 characters).
QString processName() { return QString::fromLocal8Bit(program_invocation_short_name); }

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
    if (!recording() || ProbingScope::excuse(member))
        return;
    const QString line = QStringLiteral("caller mistake") + kField + kindText(kind) + kField + oneLine(member) + kField +
                         oneLine(detail) + kField + processName() + QStringLiteral(": ") + callerFrames();
    if (t_capture)
        t_capture->append(line);
    else
        appendToFile(line);
}

void recordFromPeer(const QString& line) {
    if (!recording() || ProbingScope::excuse(memberOf(line)))
        return;
    if (t_capture)
        t_capture->append(line);
    else
        appendToFile(line + QStringLiteral(" (answering ") + processName() + QStringLiteral(": ") + callerFrames() +
                     u')');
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

ProbingScope::ProbingScope(QString member) : m_member(std::move(member)), m_outer(t_innermostScope) {
    t_innermostScope = this;
}

ProbingScope::~ProbingScope() { t_innermostScope = m_outer; }

bool ProbingScope::excuse(QStringView member) noexcept {
    for (ProbingScope* scope = t_innermostScope; scope; scope = scope->m_outer) {
        if (member.compare(scope->m_member, Qt::CaseInsensitive) == 0) {
            ++scope->m_excused;
            return true;
        }
    }
    return false;
}

}  // namespace com
