/*
 * Stands in for the dialog broker in the test process and logs the arguments it is called with. A
 * call to Init is recorded first; if it asks for the requirement picker, the requirement component
 * is created and its browser opened by late-bound calls. The log is static, so tests can read it
 * without holding the broker instance that was called.
 */
#include "testbroker.h"

#include "utilities/latebound.h"

#include "com/activation.h"
#include "com/classfactory.h"

namespace vldiscussiongui::testing {

namespace {

std::vector<TestBroker::Call>& recordedCalls() {
    static std::vector<TestBroker::Call> calls;
    return calls;
}

constexpr com::Guid kClsidTestBroker = com::Guid::literal("{0E6F3A2B-7C41-4D8E-9B52-6A1C3D4E5F02}");

}  // namespace

const std::vector<TestBroker::Call>& TestBroker::calls() { return recordedCalls(); }
void TestBroker::reset() { recordedCalls().clear(); }

com::Ptr<com::Dispatchable> TestBroker::init(com::Variant& project, com::Variant& lookupValue, int32_t& lookupType,
                                             int32_t& displayMode, int32_t& displayType, com::Variant&) {
    recordedCalls().push_back({lookupValue.toString(), lookupType, displayMode, displayType});
    // The name is compared in upper case, so its spelling may differ in case. Other lookups return
    // null but are already in the log.
    if (lookupType != 1 || lookupValue.toString().toUpper() != u"VLREQUIREMENTGUI.REQBROWSER")
        return {};
    const dialogs::LateBound component(com::createObject(u"VlRequirementGUI.Application"));
    component.set("OwningObject", com::Ptr<com::Dispatchable>(this));
    // DisplayBrowser receives references to these locals, so a mode or type it writes back does
    // not reach the arguments of Init.
    com::Variant localProject = project.value();
    com::Variant mode(displayMode);
    com::Variant type(displayType);
    const com::Variant picker =
        component.call("DisplayBrowser", com::Variant::byRef(localProject), com::Variant::byRef(mode), com::Variant::byRef(type));
    return dialogs::LateBound::of(picker).ptr();
}

const com::DispatchTable& TestBroker::dispatchTable() {
    static const auto table = com::DispatchTable::of<TestBroker>(QStringLiteral("GUIService")).method("Init", &TestBroker::init);
    return table;
}

void registerTestBroker() {
    // The initializer of a function-local static runs once, so later calls register nothing.
    static const bool registered = [] {
        com::registerClassObject(kClsidTestBroker, QStringLiteral("VlGUIServices.GUIService"), com::makeClassFactory<TestBroker>());
        return true;
    }();
    (void)registered;
}

}  // namespace vldiscussiongui::testing
