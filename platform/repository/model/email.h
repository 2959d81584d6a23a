#pragma once

#include "repository/model/mailsettings.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

namespace repository {

class Project;

// Veltra40.EMail: the state of discussion notification mail for a project.
class EMail final : public ModelObject<EMail> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.EMail";
    static constexpr int32_t kClassId = 24;
    static constexpr int32_t kConfigured = 0;
    static constexpr int32_t kNotConfigured = 5;

    explicit EMail(com::Ptr<Project> project) : m_project(std::move(project)), m_settings(MailSettings::read()) {}

    // 0 when outbound mail is configured, 5 when it needs configuring.
    int32_t discussionEMailConfigurationStatus() const { return m_settings.configured() ? kConfigured : kNotConfigured; }
    void refresh() { m_settings = MailSettings::read(); }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    MailSettings m_settings;
};

}  // namespace repository
