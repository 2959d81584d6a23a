/*
 * Builds a new reader when none is kept or `renew` is set, else returns the kept one.
 */
#include "notification/config/notificationapplication.h"

namespace notification::config {

com::Ptr<reader::Application> NotificationApplication::get(bool renew) {
    if (!m_application || renew)
        m_application = com::makeObject<reader::Application>(m_folder);
    return m_application;
}

}  // namespace notification::config
