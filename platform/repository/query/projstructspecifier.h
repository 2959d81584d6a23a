/*
 * Wraps one ProjStructInfo and answers from it alone, without reading a database. The info is set
 * in the constructor and no member changes it afterwards, so the answers stay the same for the
 * object's life. Whether the type lies in the base project or in another one is decided by
 * projRelKey only.
 */
#pragma once

#include "repository/query/querydefinitiondata.h"
#include "repository/query/queryobject.h"

namespace repository {

// VlQueryEngine.ProjStructSpecifier: the project and requirement type a query or expression
// names. Members in the order of the engine's interface.
class ProjStructSpecifier final : public QueryObject<ProjStructSpecifier, IProjStructSpecifier> {
public:
    // QueryObject reads this for className() and names the dispatch table by the part after the
    // first dot, "ProjStructSpecifier".
    static constexpr const char16_t* kClassName = u"VlQueryEngine.ProjStructSpecifier";

    explicit ProjStructSpecifier(ProjStructInfo info) : m_info(std::move(info)) {}

    const ProjStructInfo& info() const { return m_info; }
    QString dbType() const { return m_info.dbType; }
    QString guid() const { return m_info.guid; }
    QString schema() const { return QString(); }
    QString projPrefix() const { return m_info.projPrefix; }
    QString projKey() const { return m_info.projKey; }
    QString structPrefix() const { return m_info.structPrefix; }
    QString structGuid() const { return m_info.structGuid; }
    QString structKey() const { return m_info.structKey; }
    QString completeKey() const;     // projKey.structKey
    QString completeRelKey() const;  // projRelKey.structKey, structKey for the base project
    QString completePrefix() const;  // projPrefix.structPrefix
    bool isExtProj() const { return !m_info.projRelKey.isEmpty(); }
    bool isBaseProjStruSpec() const { return !isExtProj(); }
    // structInfoOf leaves structKey empty for type key 0, so a specifier made that way names a
    // project but no type, and this is false.
    bool isProjStructElem() const { return !m_info.structKey.isEmpty(); }
    QString extProjFilePath() const { return m_info.extProjFilePath; }
    QString projRelKey() const { return m_info.projRelKey; }
    // Only the project's GUID counts: a specifier with a GUID and no type is still valid.
    bool isInvalid() const { return m_info.guid.isEmpty(); }
    QString databaseName() const { return m_info.databaseName; }
    QString serverName() const { return m_info.serverName; }
    QString databaseVersion() const { return m_info.databaseVersion; }

    static const com::DispatchTable& dispatchTable();

private:
    ProjStructInfo m_info;
};

}  // namespace repository
