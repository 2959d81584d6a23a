#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/mailsettings.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

namespace repository {

class Application;
class Project;

// Veltra40.EMail: the state of discussion notification mail for a project.
class EMail final : public ModelObject<EMail, IEMail> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.EMail";
    static constexpr int32_t kClassId = 24;
    static constexpr int32_t kConfigured = 0;
    static constexpr int32_t kNotConfigured = 5;

    explicit EMail(com::Ptr<Project> project) : m_project(std::move(project)), m_settings(MailSettings::read()) {}

    // 0 when outbound mail is configured, 5 when it needs configuring.
    int32_t discussionEMailConfigurationStatus() const { return m_settings.configured() ? kConfigured : kNotConfigured; }
    void refresh() { m_settings = MailSettings::read(); }

    // The members the bridges reach. DiscussionEMailEnabledForProject is kept
    // in the object (False at first); nothing reads it.
    bool discussionEMailEnabledForProject() const { return m_enabledForProject; }
    void setDiscussionEMailEnabledForProject(bool enabled) { m_enabledForProject = enabled; }
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    MailSettings m_settings;
    bool m_enabledForProject = false;
};

}  // namespace repository
