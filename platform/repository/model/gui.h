#pragma once

#include "repository/model/application.h"
#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

namespace repository {

class Application;
class Project;

// Veltra40.GUI: the gateway to the dialog components. Display hands the request, arguments in
// the same order and by reference, to the dialog broker "VlGUIServices.GUIService" (its Init),
// and returns the dialog object the broker returns. The broker's failures (a component that
// cannot be created, a display method that fails) reach the caller unchanged.
class GUI final : public ModelObject<GUI, IGUI> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.GUI";
    static constexpr int32_t kClassId = 24;

    explicit GUI(com::Ptr<Application> application) : m_application(std::move(application)) {}

    // Display(project, lookupValue, lookupType 1 key / 2 object, displayMode 1 show / 2 unshown,
    // displayType 0 picker / 1 read-only / 2 edit / 3 new, [guiLookupValue]); the broker may
    // replace the project and the other by-reference arguments.
    com::Ptr<com::Dispatchable> display(com::Ptr<Project>& project, com::Variant& lookupValue, int32_t& lookupType,
                                        int32_t& displayMode, int32_t& displayType, com::Variant& guiLookupValue);

    // The members the bridges reach (guiedits.cpp). DisplayGUI hands its eight arguments to the
    // broker's Init as they are; nothing is stored for the last context, user or the
    // application's files (Nothing, "").
    com::Ptr<Application> application() const { return m_application; }
    com::Ptr<com::Dispatchable> lastProjectContext() const { return {}; }
    QString noText() const { return {}; }
    com::Ptr<com::Dispatchable> displayGui(const com::Variant& project, const com::Variant& lookupValue, int32_t lookupType,
                                           int32_t displayMode, int32_t displayType, const com::Variant& guiLookupValue,
                                           int32_t guiLookupType, const com::Variant& data);

    static const com::DispatchTable& dispatchTable();

private:
    static com::Ptr<com::Dispatchable> callBroker(std::span<com::Variant> args);

    com::Ptr<Application> m_application;
};

}  // namespace repository
