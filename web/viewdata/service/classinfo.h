#pragma once

#include "vlipos/vlipos.h"

#include "com/dispatch.h"
#include "com/oledate.h"

#include <QString>

namespace vlipos {

// _IClassInfo: what a component tells about its library and the machine it runs on.
class ClassInfo : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = kIidIClassInfo;

    virtual QString getName() const = 0;
    virtual QString getDescription() const = 0;
    virtual QString getVersion() const = 0;
    virtual QString getPath() const = 0;
    virtual QString getFilename() const = 0;
    virtual QString getComment() const = 0;
    virtual QString getMachineName() const = 0;
    virtual QString getUserName() const = 0;
    virtual com::Date getTime(com::Optional<bool> useGmt) const = 0;
    virtual double getLongTime(com::Optional<bool> useGmt) const = 0;
    virtual int32_t getTimeZoneBias() const = 0;
};

// VlIPOS.IClassInfo: the class that only declares the interface; every member fails with E_NOTIMPL.
class IClassInfo final : public com::AutomationObject<IClassInfo, ClassInfo> {
public:
    QString getName() const override { notImplemented(); }
    QString getDescription() const override { notImplemented(); }
    QString getVersion() const override { notImplemented(); }
    QString getPath() const override { notImplemented(); }
    QString getFilename() const override { notImplemented(); }
    QString getComment() const override { notImplemented(); }
    QString getMachineName() const override { notImplemented(); }
    QString getUserName() const override { notImplemented(); }
    com::Date getTime(com::Optional<bool>) const override { notImplemented(); }
    double getLongTime(com::Optional<bool>) const override { notImplemented(); }
    int32_t getTimeZoneBias() const override { notImplemented(); }

    static const com::DispatchTable& dispatchTable();

private:
    [[noreturn]] static void notImplemented();
};

// VlIPOS.IIPOSDataDefs: carries the public types of the type library; no members.
class IIPOSDataDefs final : public com::AutomationObject<IIPOSDataDefs> {
public:
    static const com::DispatchTable& dispatchTable();
};

// The members of _IClassInfo in its order, for the table of a class that implements it.
template <class T>
com::DispatchTable::Builder<T>& addClassInfoMembers(com::DispatchTable::Builder<T>& builder) {
    return builder.method("getName", &T::getName)
        .method("getDescription", &T::getDescription)
        .method("getVersion", &T::getVersion)
        .method("getPath", &T::getPath)
        .method("getFilename", &T::getFilename)
        .method("getComment", &T::getComment)
        .method("getMachineName", &T::getMachineName)
        .method("getUserName", &T::getUserName)
        .method("getTime", &T::getTime)
        .method("getLongTime", &T::getLongTime)
        .method("getTimeZoneBias", &T::getTimeZoneBias);
}

}  // namespace vlipos
