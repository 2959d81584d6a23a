#pragma once

#include "notification/xmlreader/application.h"

#include <QString>

namespace notification::config {

// The tool's shared settings object over the project list in one folder:
// kept until renewed (each scheduler round reads the settings afresh) or
// released.
class NotificationApplication {
public:
    explicit NotificationApplication(QString configFolder) : m_folder(std::move(configFolder)) {}

    const QString& configFolder() const { return m_folder; }
    com::Ptr<reader::Application> get(bool renew = false);
    void release() { m_application = nullptr; }

private:
    QString m_folder;
    com::Ptr<reader::Application> m_application;
};

}  // namespace notification::config
