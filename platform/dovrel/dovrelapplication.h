#pragma once

#include "dovrel/dovrelstore.h"

#include "com/dispatch.h"
#include "com/guid.h"

#include <variant>

namespace dovrel {

inline constexpr com::Guid kClsidDovrelApplication = com::Guid::literal("{5875C020-D936-4EEA-B5F5-204BAADE2D2E}");

struct Credentials;
class DovrelSession;

// "Dovrel.Application2": logs users on to a database of a database set.
class DovrelApplication final : public com::AutomationObject<DovrelApplication> {
public:
    DovrelApplication();

    // (ignored, user, password, database, database set, database set when 5 is empty, ignored,
    // no dialog). Without the dialog a refused logon raises E_FAIL; with it the logon window
    // asks until the credentials open a session, and Cancel gives Nothing.
    com::Ptr<com::Dispatchable> logon(const com::Variant& unused1, const com::Variant& user, const com::Variant& password,
                                      const com::Variant& database, const com::Variant& databaseSet,
                                      const com::Variant& connection, const com::Variant& unused7,
                                      const com::Variant& noDialog);

    static const com::DispatchTable& dispatchTable();

    // A session, or the message saying why there is none (never which of user and password failed).
    static std::variant<com::Ptr<DovrelSession>, QString> tryLogon(const QString& databaseSet, const Credentials& credentials);
};

}  // namespace dovrel
