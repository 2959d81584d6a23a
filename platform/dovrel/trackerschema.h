#pragma once

#include <QString>

namespace dovrel {

class DovrelStore;

// The schema callers of the tracker rely on: "Requirement" proxies (searched by "Req_GUID"),
// integration setups ("PlexorSetup"), repository projects ("KAProject", "repoproject"),
// change requests ("Defect", "EnhancementRequest", ID = database name + 8 digits), "users";
// the packages "Repository" and "Veltra".
namespace trackerschema {

inline const QString kRequirement = QStringLiteral("Requirement");
inline const QString kSetup = QStringLiteral("PlexorSetup");
inline const QString kRepositoryProject = QStringLiteral("KAProject");
inline const QString kDefect = QStringLiteral("Defect");
inline const QString kEnhancementRequest = QStringLiteral("EnhancementRequest");
inline const QString kUsers = QStringLiteral("users");

void write(DovrelStore& store);
// An account with a salted verifier of `password`, and its "users" record.
void addUser(DovrelStore& store, const QString& login, const QString& password, bool superUser);

}  // namespace trackerschema
}  // namespace dovrel
