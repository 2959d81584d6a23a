#pragma once

#include "importcontext.h"
#include "insoverflowinfo.h"
#include "lookupcache.h"

#include "repository/dataservices/dataservices.h"
#include "xml/node.h"

#include "com/dispatch.h"
#include "com/oledate.h"

#include <QString>

#include <optional>
#include <vector>

namespace createprojfrombl {

// Revision history of requirements, documents and the project: the five version columns of
// the object's own row, and the history rows (one per baseline revision, or one starting row
// when history is not wanted).
class InsGenHistoryInfo {
public:
    explicit InsGenHistoryInfo(ImportContext& context) : m_context(context), m_overflow(context) {}

    // `table` is the marked history table name.
    bool CopyXMLDetailHistoryInfo(xml::Node& source, const QString& table, int32_t id, repository::DataServices& data,
                                  com::Dispatchable& project);
    static QString CreateDefaultHistFieldsSQL();
    // The five literals of the current version joined by ", "; a user that cannot be resolved
    // is written empty (NULL), silently: the history import then reports it.
    QString CreateDefaultHistValuesSQL(xml::Node& source, com::Dispatchable& project, repository::DataServices& data);
    // The same five values, each to be written by modWizard::FormatSQLValue or bound by
    // modWizard::SQLParameter; nothing after a failure it reported.
    std::optional<std::vector<com::Variant>> CreateDefaultHistValues(xml::Node& source, com::Dispatchable& project,
                                                                      repository::DataServices& data);
    // `reason` comes back cut to the project's version-reason limit; the whole reason is then
    // kept in the overflow history table, before the row itself.
    bool InsertSingleHistRecord(const QString& table, repository::DataServices& data, int32_t id, const QString& versionNumber,
                                const QString& versionLabel, int32_t userId, const com::Date& dateTime, QString& reason,
                                com::Dispatchable& project);

private:
    struct Revision;
    Revision readRevision(xml::Node& element) const;
    int32_t userOf(const QString& userGuid, repository::DataServices& data, com::Dispatchable& project);
    // The project's first active administrator (GetAdministratorID), read once.
    int32_t administrator(repository::DataServices& data, com::Dispatchable& project);
    std::vector<com::Variant> startingValues(com::Dispatchable& project) const;

    ImportContext& m_context;
    InsOverflowInfo m_overflow;
    LookupCache m_lookups;
};

}  // namespace createprojfrombl
