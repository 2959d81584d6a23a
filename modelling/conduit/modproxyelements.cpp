// ModProxy: operations on one element (unique id, documentation, enclosing package,
// modifiability, a new external document).
#include "modproxy.h"

#include "modcommon.h"
#include "morvaneexternaldocument.h"
#include "morvanepkg.h"
#include "uniqueidreader.h"

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

constexpr int32_t kExternalDocumentMetaclass = 172;
constexpr int32_t kHeldUnitState = 2;
constexpr int32_t kReadOnlyWriteFlag = 1;

}  // namespace

// Any failure leaves here as an error with resource string 110 as its message and the caught
// failure as detail; a null element ends the same way.
QString ModProxy::GetUniqueID(const Ptr<com::Unknown>& element) {
    try {
        return UniqueIdReader().of(element);
    } catch (...) {
        ModCommon::RaiseError(sourceOf("ModProxy", "GetUniqueID"), resourceString(110), describeCurrentFailure());
    }
}

QString ModProxy::getDocumentation(const Ptr<com::Unknown>& element) {
    try {
        return as<TessikElement>(element)->documentation();
    } catch (...) {
        ModCommon::RaiseError(sourceOf("ModProxy", "getDocumentation"), describeCurrentFailure(), QString());
    }
}

void ModProxy::setDocumentation(const QString& text, const Ptr<com::Unknown>& element) {
    try {
        const Ptr<TessikElement> typed = as<TessikElement>(element);
        // Writes only when the text differs, so storing the same documentation again leaves the
        // element untouched.
        if (typed->documentation() != text) {
            typed->setDocumentation(text);
        }
    } catch (...) {
        ModCommon::RaiseError(sourceOf("ModProxy", "setDocumentation"), describeCurrentFailure(), QString());
    }
}

Ptr<MorvanePkg> ModProxy::getParentPackage(const Ptr<com::Unknown>& element) {
    // No try block is needed around this call: parentPackageOf has already given its error the
    // source name getParentPackage. An element without an enclosing package gives Nothing, not an
    // error.
    const Ptr<TessikPackage> package = parentPackageOf(element);
    if (!package) {
        return {};
    }
    const Ptr<MorvanePkg> wrapper = com::makeObject<MorvanePkg>();
    wrapper->setElementRef(package);
    return wrapper;
}

// The search starts at the owner, so a package passed in is never its own answer. Failure is
// treated in two ways: if the first owner cannot be read, an error is raised, but a failure
// further up the chain ends the climb and returns Nothing.
Ptr<TessikPackage> ModProxy::parentPackageOf(const Ptr<com::Unknown>& element) {
    Ptr<TessikElement> owner;
    try {
        owner = as<TessikNavigator>(element)->owner();
    } catch (...) {
        ModCommon::RaiseError(sourceOf("ModProxy", "getParentPackage"), describeCurrentFailure(), QString());
    }
    try {
        while (owner) {
            // The first owner that offers the package interface wins. With a class inside package
            // B inside package A, the result is B.
            if (Ptr<TessikPackage> package = owner.query<TessikPackage>()) {
                return package;
            }
            owner = as<TessikNavigator>(owner)->owner();
        }
    } catch (...) {
    }
    return {};
}

bool ModProxy::IsModfiable(const Ptr<com::Unknown>& element) {
    try {
        const Ptr<TessikNavigator> navigator = as<TessikNavigator>(element);
        const Ptr<TessikControllableUnit> unit = navigator->controllableUnit();
        // No unit of its own: it is stored in the model's file, which can be modified when the
        // model can be saved (not open read-only because another program holds it).
        if (!unit) {
            const Ptr<TessikModel> model = navigator->model();
            // An element with neither a unit nor a model counts as modifiable.
            return !model || model->canSave();
        }
        // Either condition alone blocks changes: state 2 with write flag 0 gives false, and so
        // does state 0 with write flag 1.
        return !(unit->state() == kHeldUnitState || unit->writeFlag() == kReadOnlyWriteFlag);
    } catch (...) {
        ModCommon::RaiseError(sourceOf("ModProxy", "IsModfiable"), resourceString(130), describeCurrentFailure());
    }
}

Ptr<MorvaneExternalDocument> ModProxy::NewExternalDocument(const QString& path, const Ptr<com::Unknown>& element) {
    Ptr<TessikElement> created;
    // The new element comes back through the last argument. Should that stay null, the next line
    // raises 91. There is no try block here, so errors reach the caller without a ModProxy source
    // name.
    as<TessikElement>(element)->ownedElements()->createElement(kExternalDocumentMetaclass, 0, created);
    as<TessikExternalDocument>(created)->setLocation(path);
    const Ptr<TessikDocumentLink> link = as<TessikDocumentLink>(created);
    link->setName(path);
    link->setPath(path);
    const Ptr<MorvaneExternalDocument> document = com::makeObject<MorvaneExternalDocument>();
    document->setElementRef(link);
    return document;
}

}  // namespace vlmorvaneconduit
