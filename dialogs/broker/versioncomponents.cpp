/*
 * Builds the text report of the dialog components: it walks a fixed table, makes each component,
 * asks it for its ClassVersion and adds a line for it. A com::Error from either step is logged
 * under vl.broker and becomes a fixed phrase in the report, so one broken component does not keep
 * the rest from being listed. Each object is held only for its own turn of the loop.
 */
#include "versioncomponents.h"

#include "formatversion.h"
#include "guiservice.h"

#include "vlguiservices/classids.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"

#include <QLoggingCategory>

namespace vlguiservices {

namespace {
Q_LOGGING_CATEGORY(lcVersions, "vl.broker")

struct ComponentEntry {
    const char* displayName;
    const char16_t* progId;  // nullptr: this deliverable's own GUIService
};
constexpr ComponentEntry kComponents[] = {
    {"VlGUIServices.exe", nullptr},
    {"VlDiscussionGUI.dll", kProgIdDiscussionApplication},
    {"VlDocumentGUI.dll", kProgIdDocumentApplication},
    {"VlRequirementGUI.dll", kProgIdRequirementApplication},
};
}  // namespace

QString buildVersionComponents() {
    QString report;
    for (const ComponentEntry& entry : kComponents) {
        const QString name = QString::fromLatin1(entry.displayName);
        // Compares addresses, so the loop must bind entry by reference; a copy would never equal
        // the last array element.
        const bool last = &entry == &kComponents[std::size(kComponents) - 1];
        com::Ptr<com::Dispatchable> component;
        // The report says "Not Available"; why goes to the log.
        try {
            // A null progId makes the GUIService directly instead of activating a class by name.
            component = entry.progId ? com::createObject(entry.progId) : com::Ptr<com::Dispatchable>(com::makeObject<GUIService>());
        } catch (const com::Error& error) {
            qCWarning(lcVersions).noquote() << QStringLiteral("%1 is not available: %2 cannot be created (error %3: %4)")
                                                   .arg(name, QString::fromUtf16(entry.progId))
                                                   .arg(error.number())
                                                   .arg(error.description());
        }
        if (!component) {
            report += name + QStringLiteral(" - Component Not Available\r\n");
            continue;
        }
        // Stays empty when the property call fails and also when the formatted version is empty;
        // both read "Version Not Available".
        QString version;
        try {
            version = formatVersion(com::getProperty(*component, "ClassVersion").toString());
        } catch (const com::Error& error) {
            qCWarning(lcVersions).noquote() << QStringLiteral("%1 gives no version: %2").arg(name, error.description());
        }
        report += name + QStringLiteral(" - ") + (version.isEmpty() ? QStringLiteral("Version Not Available") : version);
        if (!last)
            report += QStringLiteral("\r\n");
    }
    return report;
}

}  // namespace vlguiservices
