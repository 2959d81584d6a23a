#include "resourcemodule.h"

#include "com/activation.h"

namespace common {

ResourceModule::ResourceModule(QString folder, QString library, QString set)
    : m_folder(std::move(folder)), m_library(std::move(library)), m_set(std::move(set)) {}

com::Ptr<com::Dispatchable> ResourceModule::get() {
    if (m_object && !com::getProperty(*m_object, u"IsInitialized").toBool())
        m_object = {};
    if (!m_object) {
        com::Ptr<com::Dispatchable> created = com::createObject(u"VlResourceServices.Resource");
        com::callMethod(*created, u"LoadResources", m_folder + QLatin1Char('\\') + m_library, m_set);
        m_object = std::move(created);
    }
    return m_object;
}

}  // namespace common
