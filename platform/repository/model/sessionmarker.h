#pragma once

#include "win/filelock.h"

#include <QString>

#include <memory>

namespace repository {

// The mark a project session leaves in the project's folder, so that sessions of other
// processes see it: a file "<user>.<process>.usr", locked (win::ExclusiveFile) while the session
// lives and removed when it ends. A marker nobody holds locked any more (its process died) is
// removed by the next survey. The file holds a state byte, exclusive ('X') or shared ('S'), and
// on its second line the project file's name, so that projects sharing a folder keep apart.
class SessionMarker {
public:
    // What the other sessions of a folder hold: how many are live, whether one is exclusive.
    struct Others {
        int count = 0;
        bool exclusive = false;
    };

    // Removes the dead markers of the project file's folder and reports the live sessions of the
    // project other than `own`.
    static Others survey(const QString& projectFile, const SessionMarker* own = nullptr);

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
