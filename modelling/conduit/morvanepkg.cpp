/*
 * Answers questions about one package, and adds use cases and tagged values to it, by running
 * small lambdas against the element behind elementRef(). A lambda goes to reporting with a
 * transaction kind, the member's name and a message, or to quiet with an empty result in place of
 * the message; IsRoot alone uses neither. The collection queries are passed on to ModProxy
 * together with the element, and nothing is cached here, so a repeated call queries again.
 */
#include "morvanepkg.h"

#include "collections.h"
#include "modproxy.h"
#include "transaction.h"

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

// AddUseCase gives this to createElement and then asks the result for TessikUseCase, so the number
// and that interface have to match.
constexpr int32_t kUseCaseMetaclass = 175;
// Shared by GetAllPackages and Packages, so only the source name tells their failures apart.
constexpr int32_t kPackagesMessage = 410;

QString source(const char* member) { return sourceOf("MorvanePkg", member); }

}  // namespace

QString MorvanePkg::Name() {
    return reporting(Tx::Read, source("Name"), 400, [&] { return as<TessikElement>(elementRef())->name(); });
}

QString MorvanePkg::GetUniqueID() {
    // Asks for ReadJoining where the other lookups that go through reporting or quiet ask for
    // Read; mind the difference when copying the pattern.
    return reporting(Tx::ReadJoining, source("GetUniqueID"), 405, [&] { return ModProxy::GetUniqueID(elementRef()); });
}

Ptr<IMorvanePackageCollection> MorvanePkg::GetAllPackages() {
    return reporting(Tx::Read, source("GetAllPackages"), kPackagesMessage, [&]() -> Ptr<IMorvanePackageCollection> {
        return ModProxy::GetAllPackagesByQuery(elementRef(), QString());
    });
}

Ptr<IMorvanePackageCollection> MorvanePkg::Packages() {
    return reporting(Tx::Read, source("Packages"), kPackagesMessage, [&]() -> Ptr<IMorvanePackageCollection> {
        // The package's own id is what sets this query apart from GetAllPackages, which passes an
        // empty string in its place.
        return ModProxy::GetAllPackagesByQuery(elementRef(), as<TessikElementReference>(elementRef())->uniqueID());
    });
}

bool MorvanePkg::AddUseCase(const QString& useCase) {
    return reporting(Tx::Write, source("AddUseCase"), 415, [&] {
        Ptr<TessikElement> created;
        // The new element comes back through the third argument and gets its name only in the next
        // step, so both steps stay in one Tx::Write lambda.
        as<TessikPackage>(elementRef())->ownedElements()->createElement(kUseCaseMetaclass, 0, created);
        as<TessikElement>(as<TessikUseCase>(created))->setName(useCase);
        // True is the only value returned here; a failed creation or naming can show itself only
        // as an exception.
        return true;
    });
}

Ptr<IMorvaneDiagramCollection> MorvanePkg::Diagrams() {
    return reporting(Tx::Read, source("Diagrams"), 420,
                     [&]() -> Ptr<IMorvaneDiagramCollection> { return ModProxy::GetAllDiagramsByQuery(elementRef()); });
}

bool MorvanePkg::CreateProperty(PropertyName property, const QString& value) {
    // Worked out ahead of the call because two lambdas capture it: the one that builds the message
    // naming the tag, and the one that stores the value.
    const QString tag = ModProxy::PropertyNameText(property);
    return reporting(Tx::Write, source("CreateProperty"), [&] { return resourceStringS(315, tag); }, [&] {
        return ModProxy::createPropertyByExtElement(QString::fromLatin1(kProfileName), tag, value, elementRef(),
                                                    QString::fromLatin1(kPackageTagSet));
    });
}

QString MorvanePkg::GetPropertyValue(PropertyName property) {
    // quiet gets an empty string where reporting would get a message number, so no message is
    // chosen here for a failed read.
    return quiet(Tx::Read, source("GetPropertyValue"), QString(), [&] {
        return ModProxy::GetPropValueByExtElement(QString::fromLatin1(kProfileName), ModProxy::PropertyNameText(property),
                                                  elementRef());
    });
}

bool MorvanePkg::IsModfiable() {
    return reporting(Tx::Read, source("IsModfiable"), 425, [&] { return ModProxy::IsModfiable(elementRef()); });
}

bool MorvanePkg::TopLevel() {
    return reporting(Tx::Read, source("TopLevel"), 430, [&] { return as<TessikPackage>(elementRef())->isTopLevel(); });
}

Ptr<IMorvaneItemCollection> MorvanePkg::UseCases() {
    // Hands quiet a null collection, whereas GetAllUseCases goes through reporting with message
    // 435. Callers should be ready for null from this one.
    return quiet(Tx::Read, source("UseCases"), Ptr<IMorvaneItemCollection>(), [&]() -> Ptr<IMorvaneItemCollection> {
        return ModProxy::GetAllUseCasesByQuery(elementRef(), as<TessikElementReference>(elementRef())->uniqueID());
    });
}

Ptr<IMorvaneItemCollection> MorvanePkg::GetAllItems() {
    return reporting(Tx::Read, source("GetAllItems"), 440,
                     [&]() -> Ptr<IMorvaneItemCollection> { return ModProxy::GetAllItemsByQuery(elementRef()); });
}

bool MorvanePkg::IsRoot() {
    try {
        // The element is the root when it also offers TessikUmlModel. No transaction kind is named
        // and nothing is reported: a query that throws counts as "not root".
        return bool(elementRef().query<TessikUmlModel>());
    } catch (...) {
        return false;
    }
}

Ptr<IMorvanePkg> MorvanePkg::ParentPackage() {
    return reporting(Tx::Read, source("ParentPackage"), 445,
                     [&]() -> Ptr<IMorvanePkg> { return ModProxy::getParentPackage(elementRef()); });
}

Ptr<IMorvaneItemCollection> MorvanePkg::GetAllUseCases() {
    return reporting(Tx::Read, source("GetAllUseCases"), 435, [&]() -> Ptr<IMorvaneItemCollection> {
        return ModProxy::GetAllUseCasesByQuery(elementRef(), QString());
    });
}

bool MorvanePkg::IsControlled() {
    return reporting(Tx::Read, source("IsControlled"), 450, [&] { return as<TessikElementReference>(elementRef())->isUnitRoot(); });
}

const com::DispatchTable& MorvanePkg::dispatchTable() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. A new member needs an entry here before it can be called by name.
    static const auto table = com::DispatchTable::of<MorvanePkg>(QStringLiteral("MorvanePkg"))
                                  .get("Name", &MorvanePkg::Name)
                                  .method("GetUniqueID", &MorvanePkg::GetUniqueID)
                                  .method("GetAllPackages", &MorvanePkg::GetAllPackages)
                                  .method("Packages", &MorvanePkg::Packages)
                                  .method("AddUseCase", &MorvanePkg::AddUseCase)
                                  .method("Diagrams", &MorvanePkg::Diagrams)
                                  .method("CreateProperty", &MorvanePkg::CreateProperty)
                                  .method("GetPropertyValue", &MorvanePkg::GetPropertyValue)
                                  .method("IsModfiable", &MorvanePkg::IsModfiable)
                                  .method("TopLevel", &MorvanePkg::TopLevel)
                                  .method("UseCases", &MorvanePkg::UseCases)
                                  .method("GetAllItems", &MorvanePkg::GetAllItems)
                                  .method("IsRoot", &MorvanePkg::IsRoot)
                                  .method("ParentPackage", &MorvanePkg::ParentPackage)
                                  .method("GetAllUseCases", &MorvanePkg::GetAllUseCases)
                                  .method("IsControlled", &MorvanePkg::IsControlled);
    return table;
}

}  // namespace vlmorvaneconduit
