/*
 * Fetches texts from a late-bound resource object that is created on demand and then reused. Every
 * public call here goes through one accessor, which creates the object and loads the library and
 * set into it. Errors are caught at each call and turned into a return value, so a failing service
 * does not interrupt the caller.
 */
#include "notification/shared/resourcetexts.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/safearray.h"

namespace notification {

// The returned pointer is borrowed from m_service. A failed creation leaves that member null,
// which is what makes the next call try again.
com::Dispatchable* ResourceTexts::service() {
    if (!m_service) {
        try {
            m_service = com::createObject(u"VlResourceServices.Resource");
        } catch (const com::Error&) {
            return nullptr;
        }
        if (m_service) {
            // Loading runs once, right after creation. If it throws, the object is still kept and
            // later calls do not load again.
            try {
                com::callMethod(*m_service, "LoadResources", m_library, m_set);
            } catch (const com::Error&) {
            }
        }
    }
    return m_service.get();
}

// Asking may itself create the service; true means the object exists, not that its resources
// loaded.
bool ResourceTexts::available() {
    return service() != nullptr;
}

QString ResourceTexts::fontName() {
    com::Dispatchable* resource = service();
    if (!resource)
        return {};
    // Both failures give an empty name here, so the failure sentence is never taken for a font.
    try {
        return com::callMethod(*resource, "GetFontName").toString();
    } catch (const com::Error&) {
        return {};
    }
}

QString ResourceTexts::text(int32_t id) {
    com::Dispatchable* resource = service();
    if (!resource)
        return QString::fromUtf16(kFailedText);
    try {
        return com::callMethod(*resource, "ResourceString", id, 0).toString();
    } catch (const com::Error&) {
        return {};
    }
}

QString ResourceTexts::text(int32_t id, const QString& values, const QString& separator) {
    com::Dispatchable* resource = service();
    if (!resource)
        return QString::fromUtf16(kFailedText);
    try {
        return com::callMethod(*resource, "ResourceStringS", id, values, separator, 0).toString();
    } catch (const com::Error&) {
        return {};
    }
}

QString ResourceTexts::text(int32_t id, const QStringList& values) {
    com::Dispatchable* resource = service();
    if (!resource)
        return QString::fromUtf16(kFailedText);
    std::vector<com::Variant> array;
    for (const QString& value : values)
        array.emplace_back(value);
    try {
        // Each value is its own array element, so {"a,b", "c"} arrives as two values without any
        // separator to choose.
        return com::callMethod(*resource, "ResourceStringV", id, com::SafeArray::fromVector(std::move(array)), 0)
            .toString();
    } catch (const com::Error&) {
        return {};
    }
}

}  // namespace notification
