/*
 * Fills a linked project in one call, checks that a project file exists and opens both to
 * late-bound callers through a dispatch table. A path check coming in through the table passes
 * from the table's lambda to validateVlsFilePath and on to isVlsFilePathValid, and its results are
 * copied back to the caller only when the check fails.
 */
#include "refresh/reader/ylproject.h"

#include "refresh/reader/readermodule.h"

#include "notification/shared/xmlpositions.h"

namespace refresh::reader {

void YLProject::setYLProject(const QString& vlsPath, const QString& name, const QString& kaName,
                             const QString& userName, const QString& storedPassword) {
    m_vlsPath = vlsPath;
    m_name = name;
    m_kaName = kaName;
    m_userName = userName;
    m_storedPassword = storedPassword;
    // A clear password from an earlier setPassword would otherwise still win in password() over
    // the stored one given here.
    m_clearPassword.reset();
}

bool YLProject::isVlsFilePathValid(const QString& path) {
    return notification::fileExists(path);
}

bool YLProject::validateVlsFilePath(const QString& path, bool* valid, QString* status) const {
    if (isVlsFilePathValid(path))
        return true;
    // The outputs are touched only on failure, so a caller can run several checks over the same
    // pair and keep what earlier failures left.
    if (valid)
        *valid = false;
    if (status)
        *status += QStringLiteral("\r\n") + message(10011, {path});
    return false;
}

const com::DispatchTable& YLProject::dispatchTable() {
    using P = YLProject;
    // Built on the first call and shared by all objects of the class.
    static const auto table =
        com::DispatchTable::of<P>(QStringLiteral("YLProject"))
            .method("setYLProject", &P::setYLProject)
            .get("VLSFilePath", &P::vlsFilePath)
            .let("VLSFilePath", &P::setVlsFilePath)
            .get("Name", &P::name)
            .let("KAName", &P::setKaName)
            .get("KAName", &P::kaName)
            .let("Name", &P::setName)
            .get("UserName", &P::userName)
            .let("UserName", &P::setUserName)
            .get("Password", &P::password)
            .let("Password", &P::setPassword)
            .method("validateVlsFilePath",
                    +[](P& p, const QString& path, com::Variant& valid, com::Variant& status) {
                        // A missing argument starts as true or as empty text; a given one keeps
                        // its value, so new status text is added behind the old.
                        bool flag = valid.isMissing() ? true : valid.toBool();
                        QString text = status.isMissing() ? QString() : status.toString();
                        const bool passed = p.validateVlsFilePath(path, &flag, &text);
                        if (!passed) {
                            if (!valid.isMissing())
                                valid.assign(com::Variant(flag));
                            if (!status.isMissing())
                                status.assign(com::Variant(text));
                        }
                        return passed;
                    })
            .method("IsVlsFilePathValid_", +[](P&, const QString& path) { return P::isVlsFilePathValid(path); })
            .method("IsVlsFilePathValid", +[](P& p) { return p.isVlsFilePathValid(); })
            .method("Class_Terminate", +[](P&) { return com::Variant(); });
    return table;
}

}  // namespace refresh::reader
