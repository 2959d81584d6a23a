/*
 * Answers questions about a controllable unit by way of its root element, loading the unit first
 * if necessary. Name, IsModfiable and IsModfied go through loadedRoot inside a read transaction
 * set up by reporting, which also ties a failure to a message number. IdentifyClass manages its
 * own transaction and gives UNKNOWN instead of raising.
 */
#include "morvanecontrollableunit.h"

#include "modproxy.h"
#include "transaction.h"

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

QString source(const char* member) { return sourceOf("MorvaneControllableUnit", member); }

// Translates the tool's numeric metaclass ids into the interface's kinds. An id without a case
// becomes UNKNOWN, so a new kind needs a line here before callers can see it.
ControllableUnitKind unitKindOfMetaclass(int32_t metaclassId) {
    switch (metaclassId) {
    case 7: return ControllableUnitKind::UML_ACTOR;
    case 29: return ControllableUnitKind::UML_CLASS;
    case 35: return ControllableUnitKind::UML_COMPONENT;
    case 52: return ControllableUnitKind::UML_DIAGRAM;
    case 90: return ControllableUnitKind::UML_INTERFACE;
    case 106: return ControllableUnitKind::UML_NODE;
    case 114: return ControllableUnitKind::UML_PACKAGE;
    case 135: return ControllableUnitKind::UML_SIGNAL;
    case 154: return ControllableUnitKind::UML_SUBSYSTEM;
    case 175: return ControllableUnitKind::UML_USECASE;
    case 9: return ControllableUnitKind::UML_ARTIFACT;
    case 60: return ControllableUnitKind::UML_ENUMERATION;
    default: return ControllableUnitKind::UNKNOWN;
    }
}

// The check keeps a unit that is already in memory from being loaded again. Even a plain query
// such as Name can therefore trigger a load.
void loadWhenNeeded(const Ptr<TessikControllableUnit>& unit) {
    if (!unit->isLoaded()) {
        unit->load();
    }
}

}  // namespace

Ptr<TessikElementReference> MorvaneControllableUnit::loadedRoot() {
    const Ptr<TessikControllableUnit> unit = as<TessikControllableUnit>(elementRef());
    loadWhenNeeded(unit);
    return as<TessikElementReference>(unit->rootElement());
}

// UNKNOWN has two meanings here: the root has a metaclass outside the table, or something threw on
// the way.
ControllableUnitKind MorvaneControllableUnit::IdentifyClass() {
    try {
        const Ptr<TessikControllableUnit> unit = as<TessikControllableUnit>(elementRef());
        const Ptr<TessikElementReference> root = as<TessikElementReference>(unit->rootElement());
        // Needs a name: an unnamed Transaction would be destroyed at the end of this statement,
        // before the load and the metaclass read.
        const Transaction transaction(Tx::Read, source("IdentifyClass"));
        loadWhenNeeded(unit);
        return unitKindOfMetaclass(root->metaclassId());
    } catch (...) {
        return ControllableUnitKind::UNKNOWN;
    }
}

QString MorvaneControllableUnit::Name() {
    return reporting(Tx::Read, source("Name"), 155, [&] { return loadedRoot()->name(); });
}

bool MorvaneControllableUnit::IsModfiable() {
    return reporting(Tx::Read, source("IsModfiable"), 160, [&] { return ModProxy::IsModfiable(loadedRoot()); });
}

bool MorvaneControllableUnit::IsModfied() {
    return reporting(Tx::Read, source("IsModfied"), 165, [&] {
        const Ptr<TessikElementReference> root = loadedRoot();
        // A root that heads a unit takes its state from that unit; otherwise the element's own
        // flag is used.
        return root->isUnitRoot() ? root->controllableUnit()->isModified() : root->isModified();
    });
}

const com::DispatchTable& MorvaneControllableUnit::dispatchTable() {
    // Name is entered as a property getter, the other members as methods.
    static const auto table = com::DispatchTable::of<MorvaneControllableUnit>(QStringLiteral("MorvaneControllableUnit"))
                                  .method("IdentifyClass", &MorvaneControllableUnit::IdentifyClass)
                                  .get("Name", &MorvaneControllableUnit::Name)
                                  .method("IsModfiable", &MorvaneControllableUnit::IsModfiable)
                                  .method("IsModfied", &MorvaneControllableUnit::IsModfied);
    return table;
}

}  // namespace vlmorvaneconduit
