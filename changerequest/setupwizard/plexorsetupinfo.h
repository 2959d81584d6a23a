#pragma once

#include "wizardflow.h"

#include <QString>

namespace setupwizard {

class DVIAction;

// The administrator's choices: the setup type and the two web client URLs, kept normalised.
class PlexorSetupInfo {
public:
    SetupType setupType() const { return m_setupType; }
    // A value outside 0 to 2 stores None.
    void setSetupType(int value);

    QString dunmoreURL() const { return m_dunmoreUrl; }
    // Without "/Dunmore" (letter case aside): one trailing "/" dropped and "/Dunmore" appended.
    void setDunmoreURL(const QString& url);
    QString dvWebURL() const { return m_dvWebUrl; }
    // Cut before the last "/dvweb" (letter case aside), else one trailing "/" dropped; then
    // "/dvweb" appended.
    void setDVWebURL(const QString& url);

    // The action type's text, then a tab and "prefix.label <-> record type.field".
    static QString reviewAction(const DVIAction& action);

private:
    SetupType m_setupType = SetupType::None;
    QString m_dunmoreUrl;
    QString m_dvWebUrl;
};

}  // namespace setupwizard
