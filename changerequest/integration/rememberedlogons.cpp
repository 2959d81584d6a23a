/*
 * Keeps repository credentials per session in a process-wide table, keyed first by the session
 * object's address and then by project path. remember() fills the table and, at a session's first
 * entry, plants a notice object in that session whose destructor removes the session's row; find()
 * reads and leaves the table as it is. Both demand the main thread, as the table has no lock.
 */
#include "rememberedlogons.h"

#include "integrationmodule.h"

#include "com/dispatch.h"

#include <QHash>

namespace plexorintegration::rememberedlogons {

namespace {

const QString kNoticeVariable = QStringLiteral("DVI_YLRememberedLogons");

using SessionKey = const void*;

QHash<SessionKey, QHash<QString, Credentials>>& logonTable() {
    static QHash<SessionKey, QHash<QString, Credentials>> logons;
    return logons;
}

// The address serves as an identity and holds no reference, so an entry does not keep its session
// alive.
SessionKey keyOf(const com::LateBound& session) { return session.ptr().get(); }

// Kept in the session's variables; the session drops it when it ends, and the session's
// logons go with it. It has no members.
class SessionEndNotice final : public com::AutomationObject<SessionEndNotice> {
public:
    explicit SessionEndNotice(SessionKey session) : m_session(session) {}
    ~SessionEndNotice() override { logonTable().remove(m_session); }
    static const com::DispatchTable& dispatchTable() {
        static const auto members = com::DispatchTable::of<SessionEndNotice>(QStringLiteral("SessionEndNotice"));
        return members;
    }

private:
    SessionKey m_session;
};

}  // namespace

void remember(const com::LateBound& session, const QString& projectPath, const Credentials& credentials) {
    IntegrationModule::requireMainThread();
    const SessionKey key = keyOf(session);
    // A second notice would take the first one's place under the same variable name, and the
    // dropped one's destructor would wipe the logons already kept. Planting it before the insert
    // means that a failing call leaves no entry behind.
    if (!logonTable().contains(key))
        session.call(u"SetSessionVariable", kNoticeVariable,
                     com::Variant(com::Ptr<com::Dispatchable>(com::makeObject<SessionEndNotice>(key))));
    logonTable()[key].insert(projectPath, credentials);
}

std::optional<Credentials> find(const com::LateBound& session, const QString& projectPath) {
    IntegrationModule::requireMainThread();
    const auto logons = logonTable().constFind(keyOf(session));
    if (logons == logonTable().cend())
        return std::nullopt;
    const auto found = logons->constFind(projectPath);
    if (found == logons->cend())
        return std::nullopt;
    return *found;
}

int sessionCount() { return int(logonTable().size()); }

}  // namespace plexorintegration::rememberedlogons
