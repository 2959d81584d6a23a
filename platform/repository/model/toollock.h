#pragma once

#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace repository {

// The tools' lock of a project file: "<project file>.lock" (a QLockFile, stale once its process
// has ended) with a note beside it, "<project file>.lock.holder", naming the tool and the account
// that hold it, so that the model's open can say who holds the project and refuse to write.
class ToolLock {
public:
    struct Holder {
        QString tool;  // the tool's name ("the project data transport"), else its code
        QString user;  // the account the tool runs under
        qint64 process = 0;
    };

    // Takes the lock of `projectFile` for the tool `toolCode`; raises 0x80070020 naming the
    // holder's process when another holds it.
    static std::unique_ptr<ToolLock> take(const QString& projectFile, const QString& toolCode);
    // Who holds the lock, when a live process other than this one does.
    static std::optional<Holder> heldByAnother(const QString& projectFile);

    ~ToolLock();
    ToolLock(const ToolLock&) = delete;
    ToolLock& operator=(const ToolLock&) = delete;

private:
    ToolLock(std::unique_ptr<QLockFile> lock, QString note);

    std::unique_ptr<QLockFile> m_lock;
    QString m_note;
};

}  // namespace repository
