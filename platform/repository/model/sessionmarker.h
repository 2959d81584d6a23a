#pragma once

#include "win/filelock.h"

#include <QString>

#include <memory>
#include <vector>

namespace repository {

// The mark a project session leaves in the project's folder, so that sessions of other
// processes see it: a file "<user>.<process>.usr", locked (win::ExclusiveFile) while the session
// lives and removed when it ends. A marker nobody holds locked any more (its process died) is
// removed by the next survey. The file holds a state byte, exclusive ('X') or shared ('S'), on
// its second line the project file's name, so that projects sharing a folder keep apart, then the
// session's login name and the file name of its program, so that others can say who has it open.
// Only an entry that is a regular file of the folder itself is a marker: a link, a FIFO or a
// folder of that name is never opened. A marker is tested with a read lock (any account that can
// read it can test it) and read no further than kMaxMarkerBytes; one that is locked, or whose
// lock cannot be tested, is live.
class SessionMarker {
public:
    // A live "*.usr" entry of a folder as the other sessions see it.
    struct Session {
        QString fileName;     // the entry's name
        QString projectFile;  // the project file's name, "" when the entry names none
        QString user;         // the login name (from the entry's name when the file holds none)
        QString program;      // the program's file name, "" when the file names none
        bool exclusive = false;
        bool marker = true;   // false for an entry that is no session file (a link, a FIFO, a folder)
        bool readable = true; // false for a live marker whose text cannot be read
    };

    // What a marker holds at most; bytes beyond are damage and not read.
    static constexpr qsizetype kMaxMarkerBytes = 4096;

    // What the other sessions of a folder hold: how many are live, whether one is exclusive.
    struct Others {
        int count = 0;
        bool exclusive = false;
    };

    // Removes the dead markers of the project file's folder and reports the live sessions of the
    // project other than `own`.
    static Others survey(const QString& projectFile, const SessionMarker* own = nullptr);

    // Removes the dead markers of a folder and lists every other "*.usr" entry there: the live
    // sessions of any project of the folder (those whose text cannot be read included), and
    // entries of that name that are no session file.
    static std::vector<Session> liveEntries(const QString& folder);

    // Creates and locks a shared marker for `user` beside the project file; nullptr when the
    // folder cannot take one (not writable).
    static std::unique_ptr<SessionMarker> create(const QString& projectFile, const QString& user);

    ~SessionMarker();
    SessionMarker(const SessionMarker&) = delete;
    SessionMarker& operator=(const SessionMarker&) = delete;

    // The live sessions of the folder other than this one.
    Others others() const { return survey(m_projectFile, this); }
    bool exclusive() const { return m_exclusive; }
    // Marks this session exclusive when no other session is live, and keeps the mark only when
    // none appeared meanwhile (two sessions claiming at once both give way).
    bool claimExclusive();
    void releaseExclusive() { setExclusive(false); }
    const QString& path() const { return m_file.path(); }

private:
    SessionMarker(QString projectFile, win::ExclusiveFile file)
        : m_projectFile(std::move(projectFile)), m_file(std::move(file)) {}
    void setExclusive(bool exclusive);

    QString m_projectFile;
    win::ExclusiveFile m_file;
    bool m_exclusive = false;
};

}  // namespace repository
