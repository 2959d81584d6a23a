/*
 * Builds the list texts of users and requirements from properties read by name from late-bound
 * objects.
 */
#include "listentries.h"

namespace vldiscussiongui {

QString userEntry(const dialogs::LateBound& user) {
    const QString name = user.get("Name").toString();
    const QString address = user.get("EMailAddress").toString();
    return address.isEmpty() ? name : name + QStringLiteral(" (") + address + u')';
}

QString requirementEntry(const dialogs::LateBound& requirement) {
    // The name decides the text: only when it is empty is the longer text read in its place.
    const QString name = requirement.get("Name").toString();
    return requirement.get("Tag", int32_t(2)).toString() + QStringLiteral(": ") +
           (name.isEmpty() ? requirement.get("Text").toString() : name);
}

}  // namespace vldiscussiongui
