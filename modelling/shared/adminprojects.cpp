#include "adminprojects.h"

#include "com/error.h"
#include "com/latebound.h"
#include "com/activation.h"

namespace modelling {

QString administrationProjectOf(const QString& modelName) {
    const QString wanted = modelName.toUpper();
    try {
        const com::LateBound server(com::createObject(u"Kadminserver.AdminServer"));
        const com::LateBound projects = server.object("Projects");
        const int32_t projectCount = projects.get("Count").toLong();
        for (int32_t p = 1; p <= projectCount; ++p) {
            const com::LateBound project = projects.object("Item", p);
            const com::LateBound items = project.object("Items");
            const int32_t itemCount = items.get("Count").toLong();
            for (int32_t i = 1; i <= itemCount; ++i) {
                if (items.get("Item", i).toString().toUpper() == wanted)
                    return project.get("VeltraProjectPath").toString();
            }
        }
    } catch (const com::Error&) {
    }
    return QString();
}

}  // namespace modelling
