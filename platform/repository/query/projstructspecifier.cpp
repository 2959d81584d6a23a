/*
 * Joins the stored parts of a project and requirement type into dotted names, and publishes the
 * getters to automation callers by name. The joined forms are built again at each call from the
 * specifier's own copy of the info. The table binds names to member functions, so a call by name
 * and a direct C++ call run the same code.
 */
#include "repository/query/projstructspecifier.h"

namespace repository {

QString ProjStructSpecifier::completeKey() const {
    // The dot is written whatever the parts hold, so an empty structKey leaves the project key
    // followed by a dot.
    return m_info.projKey + u'.' + m_info.structKey;
}

QString ProjStructSpecifier::completeRelKey() const {
    // With projRelKey "7" and structKey "12" this gives "7.12"; for the base project it gives
    // "12", without a leading dot.
    return isExtProj() ? m_info.projRelKey + u'.' + m_info.structKey : m_info.structKey;
}

QString ProjStructSpecifier::completePrefix() const {
    return m_info.projPrefix + u'.' + m_info.structPrefix;
}

// The "Correct" members give the values as they are now: the same as the others here, since a
// specifier is made from the project as it is.
const com::DispatchTable& ProjStructSpecifier::dispatchTable() {
    using P = ProjStructSpecifier;
    // Built at the first call and shared by all instances: the entries are member pointers and
    // hold nothing of a single object.
    static const auto t = table()
        .get("DBType", &P::dbType)
        .get("GUID", &P::guid)
        .get("Schema", &P::schema)
        .get("ProjPrefix", &P::projPrefix)
        .get("ProjKey", &P::projKey)
        .get("StructPrefix", &P::structPrefix)
        .get("StructGUID", &P::structGuid)
        .get("StructKey", &P::structKey)
        .get("ClassName", &P::className)
        .get("ClassVersion", &P::classVersion)
        .get("CorrectKey", &P::structKey)
        .get("CorrectRelKey", &P::projRelKey)
        .get("CorrectPrefix", &P::structPrefix)
        .get("CorrectGUID", &P::structGuid)
        .method("IsBaseProjStruSpec", &P::isBaseProjStruSpec)
        .method("IsProjStructElem", &P::isProjStructElem)
        .get("ExtProjFilePath", &P::extProjFilePath)
        .get("ProjRelKey", &P::projRelKey)
        .method("IsExtProj", &P::isExtProj)
        .get("CompleteKey", &P::completeKey)
        .get("CompleteRelKey", &P::completeRelKey)
        .get("CompletePrefix", &P::completePrefix)
        .method("IsInvalid", &P::isInvalid)
        .get("DatabaseName", &P::databaseName)
        .get("ServerName", &P::serverName)
        .get("DatabaseVersion", &P::databaseVersion);
    return t;
}

}  // namespace repository
