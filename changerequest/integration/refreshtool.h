#pragma once

#include "com/dispatch.h"
#include "com/latebound.h"
#include "repository/database/resultset.h"

#include <QSet>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace plexorintegration {

namespace batchrequirements {
class GuidKeys;
}
class DovrelTool;
class Integration;

// "RefreshTool": brings proxy records and requirement attributes up to date outside an
// interactive session. The batch refresh reports through lines of its log file (and raises
// nothing); the two single refreshes raise their failures.
class RefreshTool final : public com::AutomationObject<RefreshTool> {
public:
    RefreshTool();
    ~RefreshTool() override;

    static void install();

    // Keeps the Integration and takes a VeltraTool and a DovrelTool from it.
    void setIntegration(const com::Ptr<com::Dispatchable>& integration);
    bool refreshFromDV(com::Variant& entity, const QString& projectPath, const QString& userName,
                       const QString& password, const QString& requirementGuid, com::Variant& error);
    // The change-request tool's refresh of the requirement (never the web's): False when nothing
    // was refreshed or it failed.
    bool refreshRequirementFromYL(const com::Variant& requirement, QString& error, std::optional<QString> logFile);
    com::Variant refreshAllYLRequirements(const com::Variant& session, const QString& projectPath,
                                          const QString& userName, const QString& password, const QString& logFile);
    // The project, or Nothing when it does not open.
    com::LateBound getYLProject(const QString& projectPath, const QString& userName, const QString& password);
    com::Ptr<com::Dispatchable> getYLProjectObject(const QString& projectPath, const QString& userName,
                                                   const QString& password);

    static const com::DispatchTable& dispatchTable();

private:
    // A stored password that does not decipher is used as it stands, with a warning naming only
    // the project in `logFile`. Nothing when the project cannot be opened, with the reason in
    // `failure` when given.
    com::LateBound openProject(const QString& projectPath, const QString& userName, const QString& password,
                               const QString& logFile, QString* failure = nullptr);
    // Rows are read and told apart this many at a time.
    static constexpr size_t kRowsTogether = 500;
    // The column of the rows' first field after the GUID and the dbid.
    static constexpr int32_t kFirstFieldColumn = 3;
    // A row of the project's proxy records, or the failure of reading it; `fields` are the
    // values of the fields the due check compares, read with the row (none when they could not).
    struct ProxyRow {
        QString guid;
        QString dbId;
        std::optional<QString> failure;
        std::optional<QStringList> fields;
    };
    // The labels of the fields read with the rows after the GUID and the dbid.
    static QStringList fieldLabels(const com::LateBound& rows);
    // Pass 1: every proxy record of the project; a proxy whose requirement is gone is deleted.
    // `proxies` gets the dbids of the proxy records read and not deleted.
    void refreshProxies(const com::LateBound& session, const com::LateBound& project, const QString& kaProjectName,
                        const QString& logFile, QSet<QString>& proxies);
    static ProxyRow proxyRow(const com::LateBound& rows, qsizetype fieldCount);
    // For each row, whether its requirement and proxy may need the refresh; False only where
    // the link storage found both sides agreeing (every row is due when that cannot be told).
    // With `fieldLabels`, the rows' own field values stand for the proxies.
    std::vector<bool> refreshesDue(const com::LateBound& session, const com::LateBound& project,
                                   const batchrequirements::GuidKeys& guidKeys, const std::vector<ProxyRow>& rows,
                                   const QStringList& fieldLabels);
    // Pass 2: requirements of the project whose proxy reference names no proxy record; those
    // of `proxies` exist.
    void clearStaleProxyReferences(const com::LateBound& project, const QSet<QString>& proxies, const QString& logFile);
    // Pass 3: requirements of the project with links but without a proxy reference.
    void repairProxyReferences(const com::LateBound& project, const com::LateBound& session, const QString& logFile);
    // The requirement's proxy reference; empty when it has none or it cannot be read.
    static QString proxyReference(const com::LateBound& requirement);
    // The keys of pass 3's requirements that hold a proxy reference already.
    static QSet<int32_t> requirementsWithProxyReference(const com::LateBound& project,
                                                        const repository::ResultSet& rows);
    void clearProxyAttributes(const com::LateBound& project, int32_t requirementKey, const QString& logFile);
    // Deletes the proxy record; False with the tracker's message.
    bool removeProxyRecord(const com::LateBound& session, const QString& dbId, QString& message);

    com::Ptr<Integration> m_integration;
    com::Ptr<com::Dispatchable> m_veltraTool;
    com::Ptr<DovrelTool> m_dovrelTool;
    com::LateBound m_linkStorage;
    com::LateBound m_application;
};

}  // namespace plexorintegration
