#pragma once

#include "com/latebound.h"
#include "modelling/shared/desktopwait.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace morvaneaddin {

struct AddinContext;

// The add-in's per-user settings and the repository logon: the Windows user as the fallback
// logon, the path-map variables' names, the last user who logged on through the window, the logon
// loop that opens a project, and whether the bookmark-information dialog is shown. No state
// between calls; passwords are never written.
class AddinRegistryController {
public:
    static constexpr char kApplicationKey[] = "Software\\Sefton Software\\Veltra\\4.0\\Application";
    static constexpr char kLastLoginValue[] = "LastLoginID";
    static constexpr const char* kPreferencesKey = modelling::DesktopWait::kPreferencesKey;
    static constexpr char kBookmarkDialogValue[] = "DisplayTembuDialog";
    static constexpr char kPathMapKey[] = "Software\\Sefton Software\\Calder\\Virtual Path Map";

    explicit AddinRegistryController(AddinContext& context) : m_context(context) {}

    // The Windows user and an empty password; the logon window when that name is empty or the
    // window is asked for (OK takes its boxes). 1 when the window cannot be made.
    int16_t getUserProfile(QString& userName, QString& userPassword, bool showDialog);
    // Appends the variables' names (without "$") in the key's order; 0.
    int16_t GetCalderEnvVariablePaths(QStringList& names);
    // The last user who opened a project through the logon window; "" when none.
    QString GetRegProUser();
    // Asks for a logon until the project opens or the user cancels; Nothing after Cancel.
    com::LateBound LoginProject(QString& userName, QString& userPassword, const QString& projectPath);
    // Whether the bookmark-information dialog is shown; a missing value is written as 1.
    bool getDisplayNameBookmarkDialog();
    // True when the value was written.
    bool setDisplayNameBookmarkDialog(bool display);

private:
    void SetRegProUser(const QString& user);

    AddinContext& m_context;
};

}  // namespace morvaneaddin
