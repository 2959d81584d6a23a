#pragma once

#include "repository/model/ivlcustomtype.h"

#include "com/dispatch.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vlreqemailsubscribe {

// "VlReqEmailSubscribe.Application": the custom type of the attribute that lists the users who
// get change mail of a requirement. The current user adds or removes only his or her own name,
// in the dialog or silently; a typed value is checked for inactive or unknown users and names
// listed twice. Keeps no state between calls.
class Application final : public com::AutomationObject<Application, vlinterfaces::IVlCustomType> {
public:
    QString className() override { return QStringLiteral("VlReqEmailSubscribe"); }
    QString classVersion() override { return QString(); }
    QString classDescription() override { return QString(); }
    int32_t classId() override { return 0; }
    QString classFilename() override { return QString(); }
    QString classPath() override { return QString(); }
    // Resource text 10010, "User Name" when it is empty.
    QString name() override;
    int32_t datatype() override { return 1; }
    bool isValidationRequired() override { return true; }
    int32_t getValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left, int32_t mode,
                     const com::Variant& extra, QString& returnValue, QString& error) override;
    int32_t validateValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left, int32_t mode,
                          const com::Variant& extra, const QString& proposedValue, QString& error) override;
    void notify(const com::Ptr<com::Dispatchable>&, int32_t) override {}
    void unload() override {}

    static const com::DispatchTable& dispatchTable();

private:
    enum class Action { Add = 1, Remove = 2 };
    // The value's list with the action applied to the current user, written to its Text.
    QString applied(com::Dispatchable& value, Action action);
    int32_t dialogEdit(com::Dispatchable& value, int32_t top, int32_t left, bool withAction, QString& returnValue);
};

}  // namespace vlreqemailsubscribe
