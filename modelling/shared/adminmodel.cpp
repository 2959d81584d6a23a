#include "adminmodel.h"

#include "addinhelpers.h"

#include "com/activation.h"
#include "com/error.h"

namespace modelling {

namespace {

constexpr char kAdminExtension[] = ".rsp";

}  // namespace

QString modelOfProject(const com::LateBound& project) {
    try {
        const com::LateBound server(com::createObject(u"Kadminserver.AdminServer"));
        QString classId, first, second;
        if (!helpers::ParseClsidLink(project.get("VIZU").toString(), classId, first, second))
            return {};
        const QString extension = QLatin1String(kAdminExtension);
        const QString file = first.right(extension.size()).toLower() == extension ? first : first + u'\\' + second + extension;
        const com::LateBound admin = com::LateBound::of(server.call("OpenProject", file));
        return admin ? admin.object("Items").get("Item", 1).toString() : QString();
    } catch (const com::Error&) {
        return {};
    }
}

}  // namespace modelling
