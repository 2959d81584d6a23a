#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

namespace repository {

class Application;

// Veltra40.Errors: the application's error settings. ShowCallStack is kept; nothing reads it.
class Errors final : public ModelObject<Errors, IErrors> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Errors";
    static constexpr int32_t kClassId = 24;

    Errors() = default;
    // The application that holds this object; it calls forgetApplication() as it goes.
    explicit Errors(Application* application) : m_application(application) {}
    void forgetApplication() { m_application = nullptr; }

    bool showCallStack() const { return m_showCallStack; }
    void setShowCallStack(bool show) { m_showCallStack = show; }

    // The members the bridges reach. The model keeps no message log: the
    // counts are 0, the messages "", the message objects and the message service Nothing.
    com::Ptr<Application> application() const;
    QString lastConnectionString(const com::Variant&) const { return {}; }
    int32_t zeroCount() const { return 0; }
    QString noMessage() const { return {}; }
    com::Ptr<com::Dispatchable> noObject() const { return {}; }
    void clear() {}

    static const com::DispatchTable& dispatchTable();

private:
    Application* m_application = nullptr;
    bool m_showCallStack = false;
};

}  // namespace repository
