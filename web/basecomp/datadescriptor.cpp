/*
 * Exposes the fields of a BaselineRequest to late-bound callers without a handwritten accessor
 * pair for each. Two templates take a member pointer and become the getter and setter of that
 * field, and the dispatch table ties each pair to its public name. Callers fill the record through
 * these names, and C++ code reads the same storage through values().
 */
#include "basecomp/datadescriptor.h"

namespace basecomp {

namespace {

// The Let (or Set) and Get of one field of the record.
template <auto Field>
auto fieldOf(const DataDescriptor& d) {
    // The auto return type drops the reference, so the caller gets a copy and cannot change the
    // record through it.
    return d.values().*Field;
}
// V is spelled out at each use because it fixes the argument type the table sees: storing Label
// uses storeIn<&R::label, QString>.
template <auto Field, class V>
void storeIn(DataDescriptor& d, V value) {
    d.values().*Field = std::move(value);
}

}  // namespace

const com::DispatchTable& DataDescriptor::dispatchTable() {
    using R = BaselineRequest;
    using D = DataDescriptor;
    // Object fields are registered with set and plain values with let. VeltraProject takes any
    // Dispatchable, while BaseCompProject requires an IProject.
    static const auto table = com::DispatchTable::of<D>(QStringLiteral("DataDescriptor"))
        .let("History", &storeIn<&R::history, bool>).get("History", &fieldOf<&R::history>)
        .let("Discussion", &storeIn<&R::discussion, bool>).get("Discussion", &fieldOf<&R::discussion>)
        .let("Traceability", &storeIn<&R::traceability, bool>).get("Traceability", &fieldOf<&R::traceability>)
        .let("CPT", &storeIn<&R::cpt, bool>).get("CPT", &fieldOf<&R::cpt>)
        .let("Label", &storeIn<&R::label, QString>).get("Label", &fieldOf<&R::label>)
        .let("Location", &storeIn<&R::location, QString>).get("Location", &fieldOf<&R::location>)
        .let("BaselineDesc", &storeIn<&R::baselineDesc, QString>).get("BaselineDesc", &fieldOf<&R::baselineDesc>)
        .let("ElementGUID", &storeIn<&R::elementGuid, QString>).get("ElementGUID", &fieldOf<&R::elementGuid>)
        .let("ElementName", &storeIn<&R::elementName, QString>).get("ElementName", &fieldOf<&R::elementName>)
        .let("ElementKey", &storeIn<&R::elementKey, int32_t>).get("ElementKey", &fieldOf<&R::elementKey>)
        .let("ElementType", &storeIn<&R::elementType, enumElementType>).get("ElementType", &fieldOf<&R::elementType>)
        .let("UserName", &storeIn<&R::userName, QString>).get("UserName", &fieldOf<&R::userName>)
        .let("UserPassword", &storeIn<&R::userPassword, QString>).get("UserPassword", &fieldOf<&R::userPassword>)
        .let("VLSFilePath", &storeIn<&R::vlsFilePath, QString>).get("VLSFilePath", &fieldOf<&R::vlsFilePath>)
        .set("VeltraProject", &storeIn<&R::veltraProject, com::Ptr<com::Dispatchable>>)
        .get("VeltraProject", &fieldOf<&R::veltraProject>)
        .set("BaseCompProject", &storeIn<&R::baseCompProject, com::Ptr<IProject>>)
        .get("BaseCompProject", &fieldOf<&R::baseCompProject>);
    return table;
}

}  // namespace basecomp
