/*
 * Turns the program identifier into a class factory once, keeps that factory in a function-local
 * static and asks it for a fresh object on each call.
 */
#include "generalutilities.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "com/error.h"

namespace metrics {

namespace {
constexpr char16_t kProgId[] = u"VlUtilities.GeneralUtilities";
}  // namespace

com::Ptr<com::Dispatchable> newGeneralUtilities() {
    static com::Ptr<com::ClassFactory> factory;
    // The factory is stored only after both lookup steps succeed, so a failed call leaves it null
    // and the next call tries the lookup again.
    if (!factory) {
        const std::optional<com::Guid> clsid = com::clsidFromProgId(kProgId);
        if (!clsid)
            throw com::Error(com::kErrCantCreateObject, QString::fromUtf16(kProgId),
                             QStringLiteral("The general utilities (%1) are not registered: register VlUtilities.so with regsvr.")
                                 .arg(QString::fromUtf16(kProgId)));
        factory = com::getClassObject(*clsid);
    }
    // A null result is raised here as an error, so callers may dereference the pointer unchecked.
    com::Ptr<com::Dispatchable> utilities = factory->createInstance();
    if (!utilities)
        throw com::Error(com::kErrCantCreateObject, QString::fromUtf16(kProgId),
                         QStringLiteral("The general utilities (%1) gave no object.").arg(QString::fromUtf16(kProgId)));
    return utilities;
}

}  // namespace metrics
