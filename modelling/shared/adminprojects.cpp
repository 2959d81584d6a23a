/*
 * Finds the administration project that holds a model by walking the server's projects and their
 * items in order, up to the first match.
 */
#include "adminprojects.h"

#include "addinlog.h"

#include "com/error.h"
#include "com/latebound.h"
#include "com/activation.h"

namespace modelling {

namespace {
constexpr char16_t kAdminServer[] = u"Kadminserver.AdminServer";
}  // namespace

QString administrationProjectOf(const QString& modelName) {
    // Both sides of the comparison are put in upper case, so "Sales.mdl" matches "SALES.MDL".
    const QString wanted = modelName.toUpper();
    try {
        const com::LateBound server(com::createObject(kAdminServer));
        const com::LateBound projects = server.object("Projects");
        const int32_t projectCount = projects.get("Count").toLong();
        // The server's collections count from 1, so both loops run up to and including Count.
        for (int32_t p = 1; p <= projectCount; ++p) {
            const com::LateBound project = projects.object("Item", p);
            const com::LateBound items = project.object("Items");
            const int32_t itemCount = items.get("Count").toLong();
            for (int32_t i = 1; i <= itemCount; ++i) {
                if (items.get("Item", i).toString().toUpper() == wanted)
                    return project.get("VeltraProjectPath").toString();
            }
        }
    } catch (const com::Error& e) {
        // The try block encloses both loops, so one failing project ends the whole search, and
        // projects after it are not looked at.
        logFailure(QStringLiteral("The look-up of the model %1 in the administration server %2")
                       .arg(modelName, QString::fromUtf16(kAdminServer)),
                   e);
    }
    return QString();
}

}  // namespace modelling
