#pragma once

// A caller's own mistake — a late-bound call to a member that is not there, with a wrong
// number of arguments, without one that is not optional or with one of a kind its parameter
// can never take, a look-up of a text a catalogue does not hold, or a catalogue that does not
// load — is recorded where it
// happens, whether or not the caller then catches the error it raises. A data error (text
// that is not a number, an overflow) is not a caller's mistake and is not recorded.
//
// Recording is on in a process whose environment names a record file (kMistakeFileVariable,
// set by the test entry point and inherited by every program a test starts); each mistake is
// one line appended to that file. Elsewhere record() does nothing.
//
// Code that probes a member on purpose (a capability check) says so with a ProbingScope
// naming the member; the member's absence found on this thread while it lives is counted, not
// recorded. Every other mistake about it (a wrong count or kind of arguments) is recorded.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace com {

enum class MistakeKind {
    UnknownMember,        // no member of that name or id, or not for that kind of access
    WrongArgumentCount,
    ArgumentNotOptional,  // a required argument left off
    WrongArgumentKind,    // e.g. a number where an object is declared
    MissingText,          // a text id the catalogue does not hold
    MissingCatalogue,     // a text catalogue that does not load
};

inline constexpr char kMistakeFileVariable[] = "VL_CALLER_MISTAKES_FILE";

namespace mistakes {

// Whether this process records mistakes (the record file is named).
bool recording() noexcept;

// Records a mistake about member (for a text, its id) unless it is the member's absence and a
// probing scope of this thread names that member; detail says what was wrong. With a capture active on this thread the
// line goes to the capture instead of the file.
void record(MistakeKind kind, const QString& member, const QString& detail);

// A line recorded in another process (the server of a call), as the caller takes it back:
// recorded here, or counted by a probing scope of this thread naming its member.
void recordFromPeer(const QString& line);

// The member a recorded line names.
QString memberOf(const QString& line);

// Lines recorded on this thread while it lives go to it instead of the file: the server of
// a call across processes sends them back with its answer.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    void append(const QString& line) { m_lines.append(line); }
    QStringList takeLines();

private:
    QStringList m_lines;
    Capture* m_outer;
};

}  // namespace mistakes

// Excuses the absence of one member on this thread while it lives; excused() counts the
// look-ups excused, so a test that probes on purpose can expect them. A test that makes another
// mistake about the member on purpose says so with Excused::AnyMistake.
class ProbingScope {
public:
    enum class Excused { Absence, AnyMistake };
    explicit ProbingScope(QString member, Excused excused = Excused::Absence);
    ~ProbingScope();
    ProbingScope(const ProbingScope&) = delete;
    ProbingScope& operator=(const ProbingScope&) = delete;

    int excused() const noexcept { return m_excused; }
    // Counts a mistake about member in the innermost scope of this thread naming it that
    // excuses its kind; false when none does.
    static bool excuse(QStringView member, MistakeKind kind) noexcept;

private:
    QString m_member;
    Excused m_excuses;
    int m_excused = 0;
    ProbingScope* m_outer;
};

}  // namespace com
