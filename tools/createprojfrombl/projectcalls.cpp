/*
 * Reads members of late-bound objects by name and converts the results, with `get` beneath each
 * reader.
 */
#include "projectcalls.h"

#include "vb/conversions.h"

#include <QFileInfo>

namespace createprojfrombl::projectcalls {

int32_t getLong(com::Dispatchable& object, const char* member) {
    return vb::cLng(get(object, member));
}

QString getText(com::Dispatchable& object, const char* member) {
    return vb::cStr(get(object, member));
}

com::Ptr<com::Dispatchable> getObject(com::Dispatchable& object, const char* member) {
    return get(object, member).toObject();
}

QString folderOf(com::Dispatchable& project) {
    return QFileInfo(getText(project, "VLSFilepath")).absolutePath();
}

com::Ptr<repository::DataServices> dataServicesOf(com::Dispatchable& project) {
    // The route runs from the project to its Application, on to ServerInformation and its
    // Instance, which is the argument that DataServices needs.
    const com::Ptr<com::Dispatchable> server = getObject(*getObject(project, "Application"), "ServerInformation");
    const com::Variant services = com::callMethod(project, com::MemberName("DataServices"), get(*server, "Instance"));
    // `services` keeps the object alive while `data` is a bare pointer. A result that is no object
    // and an object of another class both end in the error below.
    auto* data = services.isObject() ? dynamic_cast<repository::DataServices*>(services.toObject().get()) : nullptr;
    if (!data)
        throw com::Error(91, QStringLiteral("VlCreateProjFromBL"), QStringLiteral("The project gave no data services."));
    return com::Ptr<repository::DataServices>(data);
}

}  // namespace createprojfrombl::projectcalls
