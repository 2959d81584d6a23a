/*
 * Finds which of the components the wizard needs are not registered and words the command that
 * registers each one. A fixed table goes to the shared check, each entry that comes back becomes
 * one line, and the lines are set into a message for the terminal. Nothing is registered here.
 */
#include "componentcheck.h"

#include "requiredcomponents.h"

#include <QDir>
#include <QStringList>

namespace msprojectwiz {
namespace {

// The scheduling tool is a local server that registers itself.
const QString kToolProgId = QStringLiteral("MSProject.Application");
const QString kToolServer = QStringLiteral("vlmsproject");

// Must stay below the two constants that its last row copies, because variables of one file are
// initialized in order of definition.
const common::RequiredComponent kComponents[] = {
    {QStringLiteral("VlResourceServices.Resource"), QStringLiteral("VlResourceServices")},
    {QStringLiteral("Veltra40.Application"), QStringLiteral("Veltra")},
    {QStringLiteral("VlGeneralServices.Files"), QStringLiteral("VlGeneralServices")},
    {QStringLiteral("VlUtilities.GeneralUtilities"), QStringLiteral("VlUtilities")},
    {kToolProgId, kToolServer},
};

}  // namespace

QString unregisteredComponents(const QString& binFolder) {
    const QDir bin(binFolder);
    // cleanPath folds the "..", so that "/opt/app/bin" gives "/opt/app/lib" and not
    // "/opt/app/bin/../lib" in the printed command.
    const QString lib = QDir::cleanPath(bin.filePath(QStringLiteral("../lib")));
    QStringList lines;
    for (const common::RequiredComponent& c : common::unregisteredComponents(kComponents)) {
        const QString how = c.progId == kToolProgId
                                ? QStringLiteral("%1 -RegServer").arg(bin.filePath(kToolServer))
                                : QStringLiteral("%1 %2/%3.so").arg(bin.filePath(QStringLiteral("regsvr")), lib, c.library);
        // Both values go in with one arg call, so a "%2" that happens to stand in the first is not
        // replaced in turn.
        lines << QStringLiteral("  %1 is not registered: %2").arg(c.progId, how);
    }
    if (lines.isEmpty())
        return {};
    return QStringLiteral("VlMSProjectWiz cannot start: components it needs are not registered in this user's "
                          "registry.\n%1\nRegister them (the registry is the folder VL_REGISTRY_DIR names, else "
                          "~/.config/veltra/registry) and start the wizard again; `make run PROGRAM=VlMSProjectWiz` "
                          "runs it on a sample with everything registered.\n")
        .arg(lines.join(u'\n'));
}

}  // namespace msprojectwiz
