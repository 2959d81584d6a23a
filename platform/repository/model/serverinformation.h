#pragma once

#include "repository/model/application.h"
#include "repository/model/modelobject.h"

namespace repository {

class Application;

// Veltra40.ServerInformation: the server instance text handed back to Project::DataServices,
// and the rights bit tests.
class ServerInformation final : public ModelObject<ServerInformation> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ServerInformation";
    static constexpr int32_t kClassId = 24;

    explicit ServerInformation(com::Ptr<Application> application);

    // "default" for the embedded database; "<host>:<port>/<database>" when the most recently
    // opened project lives on a server.
    QString instance() const;
    bool okToRead(int32_t permission) const { return permission & 1; }
    bool okToWrite(int32_t permission) const { return permission & 2; }
    bool okToCreate(int32_t permission) const { return permission & 4; }
    // A multi-line report of the versions of the model and what it runs on (lines end in CR LF).
    QString versionComponents() const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Application> m_application;
};

}  // namespace repository
