// ModProxy: operations on one element (unique id, documentation, enclosing package,
// modifiability, a new external document).
#include "modproxy.h"

#include "modcommon.h"
#include "morvaneexternaldocument.h"
#include "morvanepkg.h"

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

constexpr int32_t kAlternativeIdProfileText = 912;
constexpr int32_t kAlternativeIdTagText = 914;
constexpr int32_t kExternalDocumentMetaclass = 172;
constexpr int32_t kHeldUnitState = 2;
constexpr int32_t kReadOnlyWriteFlag = 1;

}  // namespace

QString ModProxy::GetUniqueID(const Ptr<com::Unknown>& element) {
    try {
        const QString profile = sharedUiString(kAlternativeIdProfileText);
        const QString tag = sharedUiString(kAlternativeIdTagText);
        if (!profile.isEmpty() && !tag.isEmpty()) {
            const QString alternative = GetPropValueByExtElement(profile, tag, element);
            if (!alternative.isEmpty() && alternative != QLatin1String("0")) {
                return alternative;
            }
        }
        return as<TessikElementReference>(element)->uniqueID();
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
        if (typed->documentation() != text) {
            typed->setDocumentation(text);
        }
    } catch (...) {
        ModCommon::RaiseError(sourceOf("ModProxy", "setDocumentation"), describeCurrentFailure(), QString());
    }
}

Ptr<MorvanePkg> ModProxy::getParentPackage(const Ptr<com::Unknown>& element) {
    Ptr<TessikElement> owner;
    try {
        owner = as<TessikNavigator>(element)->owner();
    } catch (...) {
        ModCommon::RaiseError(sourceOf("ModProxy", "getParentPackage"), describeCurrentFailure(), QString());
    }
    try {
        while (owner) {
            if (const Ptr<TessikPackage> package = owner.query<TessikPackage>()) {
                const Ptr<MorvanePkg> wrapper = com::makeObject<MorvanePkg>();
                wrapper->setElementRef(package);
                return wrapper;
            }
            owner = as<TessikNavigator>(owner)->owner();
        }
    } catch (...) {
    }
    return {};
}

bool ModProxy::IsModfiable(const Ptr<com::Unknown>& element) {
    try {
        const Ptr<TessikControllableUnit> unit = as<TessikNavigator>(element)->controllableUnit();
        // No unit of its own (the model itself): nothing reports it cannot be modified.
        if (!unit) {
            return true;
        }
        return !(unit->state() == kHeldUnitState || unit->writeFlag() == kReadOnlyWriteFlag);
    } catch (...) {
        ModCommon::RaiseError(sourceOf("ModProxy", "IsModfiable"), resourceString(130), describeCurrentFailure());
    }
}

Ptr<MorvaneExternalDocument> ModProxy::NewExternalDocument(const QString& path, const Ptr<com::Unknown>& element) {
    Ptr<TessikElement> created;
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
