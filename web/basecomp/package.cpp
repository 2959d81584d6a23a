/*
 * Tells whether a repository package has child packages and collects them, through late-bound
 * calls on the wrapped object. Both getters ask the repository for the count again, so no state is
 * kept between calls, and a failure leaves through reporting with the getter's own message.
 */
#include "basecomp/package.h"

#include "basecomp/modcommon.h"
#include "basecomp/packages.h"

namespace basecomp {

namespace {

constexpr int32_t kPackageElements = 1;

int32_t childCount(const WrappedObject& package) {
    return com::callMethod(package.wrapped(), u"CountWithChildren", kPackageElements, false).toLong();
}

}  // namespace

bool Package::hasChildPackages() const {
    return reporting(sourceOf("Package", "HasChildPackages"), 2001, [&] { return childCount(*this) > 0; });
}

com::Ptr<Packages> Package::childPackages() const {
    return reporting(sourceOf("Package", "ChildPackages"), 2002, [&] {
        auto children = com::makeObject<Packages>();
        const int32_t count = childCount(*this);
        // Positions run from 1 to count. An entry that yields no object is skipped, so the
        // collection can be shorter than count.
        for (int32_t i = 1; i <= count; ++i) {
            const com::Ptr<com::Dispatchable> child = com::getProperty(wrapped(), u"Item", i, 3, 1).toObject();
            if (child)
                children->add(child);
        }
        return children;
    });
}

const com::DispatchTable& Package::dispatchTable() {
    static const auto table = std::move(NamedItemMembers<Package>::table("Package")
        .get("HasChildPackages", &Package::hasChildPackages)
        .get("ChildPackages", &Package::childPackages));
    return table;
}

}  // namespace basecomp
