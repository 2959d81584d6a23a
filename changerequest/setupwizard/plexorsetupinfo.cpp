/*
 * Normalises the wizard's choices as they are stored, so the getters can return the fields
 * unchanged; storing an already normalised URL again leaves it as it is.
 */
#include "plexorsetupinfo.h"

#include "dviaction.h"
#include "wizardmodule.h"

namespace setupwizard {
namespace {

QString withoutTrailingSlash(const QString& url) { return url.endsWith(u'/') ? url.chopped(1) : url; }

}  // namespace

void PlexorSetupInfo::setSetupType(int value) { m_setupType = value >= 0 && value <= 2 ? SetupType(value) : SetupType::None; }

void PlexorSetupInfo::setDunmoreURL(const QString& url) {
    const QString suffix = QStringLiteral("/Dunmore");
    // The suffix counts anywhere in the URL: "host/dunmore/x" stays as given, while "host/"
    // becomes "host/Dunmore".
    m_dunmoreUrl = url.isEmpty() || url.contains(suffix, Qt::CaseInsensitive) ? url : withoutTrailingSlash(url) + suffix;
}

void PlexorSetupInfo::setDVWebURL(const QString& url) {
    const QString suffix = QStringLiteral("/dvweb");
    // Empty stays empty and must not become a bare "/dvweb".
    if (url.isEmpty()) {
        m_dvWebUrl = url;
        return;
    }
    const qsizetype last = url.lastIndexOf(suffix, -1, Qt::CaseInsensitive);
    // Whatever follows the last suffix is cut and its letter case normalised: "host/DVWEB/login"
    // becomes "host/dvweb".
    m_dvWebUrl = (last >= 0 ? url.left(last) : withoutTrailingSlash(url)) + suffix;
}

QString PlexorSetupInfo::reviewAction(const DVIAction& action) {
    const QString association = action.ylReqTypePrefix() + u'.' + action.ylAttrLabel() + QStringLiteral(" <-> ")
                                + action.dvEntityDefName() + u'.' + action.dvReqListField();
    return appendLine(actionTypeText(action.actionType()), association, 1);
}

}  // namespace setupwizard
