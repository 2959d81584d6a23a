/*
 * Implements the package lookup by name and builds the late-binding table of the wrapper
 * collections. A table starts from the shared tableBuilder, takes the extra methods of its class,
 * if there are some, and is closed by finishTable.
 */
#include "collections.h"

#include <limits>

namespace vlmorvaneconduit {

Ptr<IMorvanePkg> MorvanePackageCollection::GetFirst(const QString& name) {
    // Positions are counted in 16 bits, so a collection of 32,768 packages raises overflow before
    // a package is read.
    if (size() > static_cast<size_t>(std::numeric_limits<int16_t>::max())) {
        throw com::Error(com::kErrOverflow);
    }
    const auto count = static_cast<int16_t>(size());
    Ptr<IMorvanePkg> package;
    for (int16_t i = 1; i <= count; ++i) {
        package = GetAt(i);
        if (package->Name() == name) {
            return package;
        }
    }
    return package;
}

// The extra arguments are pasted as statements between tableBuilder and finishTable; without them
// an empty statement remains. The static local runs the lambda once, on the first call.
#define VL_COLLECTION_TABLE(Class, ...)                                    \
    const com::DispatchTable& Class::dispatchTable() {                     \
        static const auto table = [] {                                     \
            auto builder = tableBuilder(#Class);                           \
            __VA_ARGS__;                                                   \
            finishTable(builder);                                          \
            return builder;                                                \
        }();                                                               \
        return table;                                                      \
    }

VL_COLLECTION_TABLE(MorvaneItemCollection)
VL_COLLECTION_TABLE(MorvanePackageCollection, builder.method("GetFirst", &MorvanePackageCollection::GetFirst))
VL_COLLECTION_TABLE(MorvaneUseCaseCollection)
VL_COLLECTION_TABLE(MorvaneDiagramCollection)
VL_COLLECTION_TABLE(MorvaneExternalDocumentCol)
VL_COLLECTION_TABLE(MorvaneControllableUnitCol)

}  // namespace vlmorvaneconduit
