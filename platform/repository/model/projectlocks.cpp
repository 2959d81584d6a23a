#include "repository/model/projectlocks.h"

#include "com/guid.h"
#include "repository/model/modelerrors.h"
#include "repository/model/namedfile.h"
#include "repository/model/pathtext.h"
#include "repository/model/project.h"

#include <QFile>

#include <algorithm>

#include <unistd.h>

namespace repository {

namespace {

constexpr int kMaxAttempts = 64;

QString lockFilePath(const Project& project) {
    return canonicalPath(project.vlsFilePath()) + QStringLiteral(".lck");
}

[[noreturn]] void refuse(int32_t number, const QString& description) {
    raiseModelError(number, "Application", "LockProject", description);
}

}  // namespace

ProjectLocks::~ProjectLocks() {
    for (Held& held : m_held)
        release(held);
}

QString ProjectLocks::lock(const Project& project) {
    const QString path = lockFilePath(project);
    for (const Held& held : m_held)
        if (held.path == path)
            return held.id;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        QFile create(path);
        if (!create.open(QIODevice::WriteOnly | QIODevice::Append))
            refuse(modelerr::Unspecified, QStringLiteral("The project %1 cannot be locked: its folder takes no lock file.")
                                              .arg(project.vlsFilePath()));
        create.close();
        win::ExclusiveFile file(path);
        if (file.error() == win::ERROR_SHARING_VIOLATION)
            refuse(modelerr::ProjectLocked,
                   QStringLiteral("The project %1 is locked by another session.").arg(project.vlsFilePath()));
        if (!file || !stillNamed(file))
            continue;  // the holder before us removed the file meanwhile: make it again
        Held held;
        held.project = &project;
        held.id = com::Guid::create().toString();
        held.path = path;
        held.file = std::move(file);
        m_held.push_back(std::move(held));
        return m_held.back().id;
    }
    refuse(modelerr::Unspecified, QStringLiteral("The project %1 cannot be locked.").arg(project.vlsFilePath()));
}

void ProjectLocks::unlock(const QString& id, const Project& project) noexcept {
    const QString path = lockFilePath(project);
    for (auto it = m_held.begin(); it != m_held.end(); ++it) {
        if (it->path == path && it->id.compare(id, Qt::CaseInsensitive) == 0) {
            release(*it);
            m_held.erase(it);
            return;
        }
    }
}

void ProjectLocks::releaseFor(const Project* project) noexcept {
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->project == project) {
            release(*it);
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
}

void ProjectLocks::release(Held& held) noexcept {
    // Removed while still locked, so that nobody locks a file that no longer has the name.
    ::unlink(QFile::encodeName(held.path).constData());
    held.file.close();
}

bool ProjectLocks::holds(const QString& id, const Project& project) const {
    const QString path = lockFilePath(project);
    return std::any_of(m_held.begin(), m_held.end(), [&](const Held& held) {
        return held.path == path && held.id.compare(id, Qt::CaseInsensitive) == 0;
    });
}

int32_t ProjectLocks::count(const Project& project) const {
    const QString path = lockFilePath(project);
    return int32_t(std::count_if(m_held.begin(), m_held.end(), [&](const Held& held) { return held.path == path; }));
}

}  // namespace repository
