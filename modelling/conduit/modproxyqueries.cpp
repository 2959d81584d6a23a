// ModProxy: the packages, elements, diagrams and use cases under a query host.
#include "modproxy.h"

#include "collections.h"
#include "modcommon.h"
#include "morvanepkg.h"
#include "uniqueidreader.h"

#include "win/textkey.h"

#include <array>

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

constexpr int32_t kQueryKind = 1;
constexpr int32_t kQueryMode = 3;
constexpr int32_t kPackageMetaclass = 114;
constexpr int32_t kDiagramMetaclass = 52;
constexpr int32_t kUseCaseMetaclass = 175;
// Packages, classifiers, attributes, diagrams and operations, in this order.
constexpr std::array<int32_t, 5> kItemMetaclasses = {114, 30, 16, 52, 113};

// Shared by the queries below. The host must offer TessikQueryHost: Nothing raises 91 and any
// other object 13, which callers with a try block then turn into their own error. Results are
// counted from 1, hence the loops running from 1 to count inclusive.
template <size_t N>
Ptr<TessikQueryResults> run(const Ptr<com::Unknown>& host, bool deep, const std::array<int32_t, N>& metaclasses) {
    const Ptr<TessikQueryHost> queryHost = as<TessikQueryHost>(host);
    const Ptr<TessikMetaclassQuery> query = as<TessikMetaclassQuery>(queryHost->newQuery(kQueryKind, deep));
    for (const int32_t metaclass : metaclasses) {
        query->addMetaclass(metaclass, kQueryMode, 0);
    }
    return as<TessikQueryResults>(queryHost->execute(query));
}

// Meant to be called from a catch block, since it describes the failure being handled at that
// moment. Being noreturn, it lets functions with a result end in their handler without a return
// statement.
[[noreturn]] void raiseOwn(const char* member) {
    ModCommon::RaiseError(sourceOf("ModProxy", member), describeCurrentFailure(), QString());
}

}  // namespace

Ptr<MorvanePackageCollection> ModProxy::GetAllPackagesByQuery(const Ptr<com::Unknown>& host, const QString& scope) {
    try {
        const Ptr<MorvanePackageCollection> packages = com::makeObject<MorvanePackageCollection>();
        // The scope also decides the depth: an empty one searches deep, while a given one asks for
        // a query that is not deep.
        const Ptr<TessikQueryResults> results = run(host, scope.isEmpty(), std::array<int32_t, 1>{kPackageMetaclass});
        const int32_t count = results->count();
        for (int32_t i = 1; i <= count; ++i) {
            const Ptr<TessikElement> found = results->item(i);
            // Leaves out the package whose id equals the scope, so a host passed with its own id
            // does not list itself. The comparison is case-sensitive, unlike the one in
            // FindPackageByQuery.
            if (as<TessikElementReference>(found)->uniqueID() != scope) {
                packages->add(as<TessikPackage>(found));
            }
        }
        return packages;
    } catch (...) {
        raiseOwn("GetAllPackagesByQuery");
    }
}

Ptr<MorvanePkg> ModProxy::FindPackageByQuery(const Ptr<com::Unknown>& host, const QString& packageId) {
    const QString wanted = win::caseFoldedKey(packageId);
    Ptr<TessikPackage> found;
    try {
        const Ptr<TessikQueryResults> results = run(host, true, std::array<int32_t, 1>{kPackageMetaclass});
        const UniqueIdReader ids;
        const int32_t count = results->count();
        // Stops at the first match. An empty packageId skips the loop altogether, so it can never
        // match an element whose id reads as empty, and the method ends in error 5.
        for (int32_t i = 1; i <= count && !found && !wanted.isEmpty(); ++i) {
            const Ptr<TessikElement> element = results->item(i);
            if (win::caseFoldedKey(ids.of(element)) == wanted) {
                found = as<TessikPackage>(element);
            }
        }
    } catch (...) {
        raiseOwn("FindPackageByQuery");
    }
    // Thrown outside the try block on purpose of reach: the caller gets plain error 5 for "not
    // found", while a failing query arrives through raiseOwn.
    if (!found) {
        throw com::Error(com::kErrInvalidProcedureCall);
    }
    const Ptr<MorvanePkg> package = com::makeObject<MorvanePkg>();
    package->setElementRef(found);
    return package;
}

Ptr<MorvaneItemCollection> ModProxy::GetAllItemsByQuery(const Ptr<com::Unknown>& host) {
    try {
        const Ptr<MorvaneItemCollection> items = com::makeObject<MorvaneItemCollection>();
        // One query carries all five metaclasses, so items are added in the order the results give
        // them, whatever their kind.
        const Ptr<TessikQueryResults> results = run(host, true, kItemMetaclasses);
        const int32_t count = results->count();
        for (int32_t i = 1; i <= count; ++i) {
            items->add(results->item(i));
        }
        return items;
    } catch (...) {
        raiseOwn("GetAllItemsByQuery");
    }
}

bool ModProxy::HoldsElementTiedTo(const QString& guid) {
    // This check must come first. GetPropValueByExtElement returns an empty string for an element
    // without the tag, so an empty guid would match the first untagged element.
    if (guid.isEmpty()) {
        return false;
    }
    // The tag names are resolved once, before the loops, because they are compared against every
    // element of each open model.
    const QString tags[] = {PropertyNameText(VELTRAREQUIREMENTID), PropertyNameText(VELTRADOCUMENTGUID)};
    const Ptr<TessikModelCollection> models = GetSession()->openModels();
    const int32_t modelCount = models->count();
    for (int32_t m = 1; m <= modelCount; ++m) {
        // Searches whole models from their roots, not just the current one. No try block surrounds
        // this, so a model that cannot be queried raises to the caller instead of counting as "not
        // tied".
        const Ptr<TessikQueryResults> results = run(models->item(m)->rootElement(), true, kItemMetaclasses);
        const int32_t count = results->count();
        for (int32_t i = 1; i <= count; ++i) {
            const Ptr<TessikElement> element = results->item(i);
            for (const QString& tag : tags) {
                // A tag that cannot be read gives an empty string and simply does not match. A
                // stored "AB-1" matches the guid "ab-1", and either of the two tags is enough.
                if (GetPropValueByExtElement(QString::fromLatin1(kProfileName), tag, element).compare(guid, Qt::CaseInsensitive) == 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

Ptr<MorvaneDiagramCollection> ModProxy::GetAllDiagramsByQuery(const Ptr<com::Unknown>& host) {
    try {
        const Ptr<MorvaneDiagramCollection> diagrams = com::makeObject<MorvaneDiagramCollection>();
        const Ptr<TessikQueryResults> results = run(host, true, std::array<int32_t, 1>{kDiagramMetaclass});
        const int32_t count = results->count();
        for (int32_t i = 1; i <= count; ++i) {
            diagrams->add(as<TessikDiagram>(results->item(i)));
        }
        return diagrams;
    } catch (...) {
        raiseOwn("GetAllDiagramsByQuery");
    }
}

Ptr<MorvaneItemCollection> ModProxy::GetAllUseCasesByQuery(const Ptr<com::Unknown>& host, const QString& scope) {
    try {
        const Ptr<MorvaneItemCollection> useCases = com::makeObject<MorvaneItemCollection>();
        const Ptr<TessikQueryResults> results = run(host, true, std::array<int32_t, 1>{kUseCaseMetaclass});
        const int32_t count = results->count();
        for (int32_t i = 1; i <= count; ++i) {
            const Ptr<TessikElement> found = results->item(i);
            const Ptr<TessikPackage> package = parentPackageOf(found);
            // A use case without an enclosing package fails the whole query, even when the scope
            // is empty. The error thrown here is caught below and leaves with resource string 120
            // as its message.
            if (!package) {
                throw com::Error(com::kErrObjectNotSet);
            }
            // Only the nearest package is compared. If package A holds package B and B holds the
            // use case, scope B returns it and scope A does not, although the query itself runs
            // deep.
            if (scope.isEmpty() || as<TessikElementReference>(package)->uniqueID() == scope) {
                useCases->add(found);
            }
        }
        return useCases;
    } catch (...) {
        ModCommon::RaiseError(sourceOf("ModProxy", "GetAllUseCasesByQuery"), resourceString(120), describeCurrentFailure());
    }
}

}  // namespace vlmorvaneconduit
