/*
 * Fetches the type's permissions from the project first, then lets that project's application's
 * ServerInformation judge them, reading the answer as a Boolean.
 */
#include "typerights.h"

namespace modelling {

bool serverGrants(const com::LateBound& project, const char* question, const char* permissionsMember,
                  const com::Variant& typeKey) {
    const com::Variant permissions = project.call(permissionsMember, typeKey);
    return project.object("Application").object("ServerInformation").call(question, permissions).toBool();
}

}  // namespace modelling
