/*
 * Asks the administration server which model belongs to a project, by turning the project's link
 * into an ".rsp" path and opening that file there.
 */
#include "adminmodel.h"

#include "addinhelpers.h"
#include "addinlog.h"

#include "com/activation.h"
#include "com/error.h"

namespace modelling {

namespace {

constexpr char kAdminExtension[] = ".rsp";
constexpr char16_t kAdminServer[] = u"Kadminserver.AdminServer";

}  // namespace

QString modelOfProject(const com::LateBound& project) {
    try {
        const com::LateBound server(com::createObject(kAdminServer));
        QString classId, first, second;
        // A link that does not parse gives "" without a log entry; only a com::Error is logged.
        if (!helpers::ParseClsidLink(project.get("VIZU").toString(), classId, first, second))
            return {};
        const QString extension = QLatin1String(kAdminExtension);
        // "C:\P" and "Demo" give "C:\P\Demo.rsp", while "C:\P\Demo.RSP" is taken whole, since the
        // ending is compared in lower case.
        const QString file = first.right(extension.size()).toLower() == extension ? first : first + u'\\' + second + extension;
        const com::LateBound admin = com::LateBound::of(server.call("OpenProject", file));
        return admin ? admin.object("Items").get("Item", 1).toString() : QString();
    } catch (const com::Error& e) {
        logFailure(QStringLiteral("The model look-up of the administration server ") + QString::fromUtf16(kAdminServer), e);
        return {};
    }
}

}  // namespace modelling
