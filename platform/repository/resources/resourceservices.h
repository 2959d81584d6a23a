#pragma once

#include "repository/resources/resourcecatalog.h"

#include "com/dispatch.h"
#include "com/lateboundinterface.h"
#include "com/variant.h"

#include <optional>

namespace repository {

// The two arguments of LoadResources, as distinct types, so that code cannot swap them.
struct ComponentName {
    QString value;
};
struct LibraryPath {
    QString value;
};

// The interface the Java bridge asks the resource object for.
using IResource = com::LateBoundInterface<"{FFF30CDE-E14C-498F-BBF1-2EAC2A608B54}">;

// VlResourceServices.Resource: the texts and fonts of one component's resource library.
//
// Before a library is loaded every text member raises 0x80004005 and IsInitialized is False;
// an unknown id raises 0x80070057 naming the id and the library. ResourceStringS, V and P fill
// the text's placeholders "%1".."%n" with the values in order (a placeholder without a value
// becomes ""). Late-bound LoadResources takes its two texts in either order: the library is the
// one that ends in ".dll" or holds a path separator.
class ResourceServices final : public com::AutomationObject<ResourceServices, IResource> {
public:
    ResourceServices() = default;

    // Typed API.
    bool load(const ComponentName& component, const LibraryPath& library);
    bool isInitialized() const { return m_catalog.has_value(); }
    QString text(int32_t id) const;
    QString text(int32_t id, const QStringList& values) const { return fillPlaceholders(text(id), values); }
    // A text continued over several ids: a text that ends in "_" goes on with the next id
    // (without the "_"). `id` is left one past the last id read.
    QString joinedText(int32_t& id) const;

    // Late-bound members.
    bool loadResources(const QString& first, const QString& second);
    QString resourceString(const com::Variant& id, const com::Variant& unused) const;
    QString resourceStringS(const com::Variant& id, const com::Variant& values, const com::Variant& separator,
                            const com::Variant& flag) const;
    QString resourceStringV(const com::Variant& id, const com::Variant& values, const com::Variant& unused) const;
    QString resourceStringP(const com::Variant& id, const com::Variant& defaultText, const com::Variant& p1,
                            const com::Variant& p2, const com::Variant& p3, const com::Variant& p4, const com::Variant& p5,
                            const com::Variant& p6, const com::Variant& p7, const com::Variant& p8) const;
    QString getFontName() const;
    QString getViewFontName(bool& bold, bool& italic, int16_t& size) const;

    QString className() const { return QStringLiteral("VlResourceServices.Resource"); }
    QString classVersion() const { return QStringLiteral("4.0.0"); }
    QString resourceFile() const { return m_library; }
    void setResourceFile(const QString& library);
    QString applicationName() const { return m_component; }
    void setApplicationName(const QString& name) { m_component = name; }
    void clear();
    int32_t messageMin() const;
    QString messageMax() const;
    bool isValidIndex(int32_t id) const;
    QString version() const { return classVersion(); }
    QString languageName() const;
    bool isLanguageSupported(const QString& language) const;
    void setCurrentLanguage(const QString&) {}
    com::Variant metaData() const { return com::Variant(); }
    // No metadata is kept: every lookup answers "" with found False; the values are left as given.
    com::Variant metaDataValueV(const com::Variant& key, com::Variant& found) const;
    QString metaDataValueP(com::Variant& found, com::Variant& values) const;
    QString metaDataValueS(const com::Variant& section, const com::Variant& key, com::Variant& found) const;
    int32_t classId() const { return 0; }

    // Texts as "R<id>" followed by "[v1|v2...]" in every new object, for tests of callers
    // that check ids and values rather than wording (also switched on by VL_RESOURCE_ECHO=1).
    static void setEchoMode(bool on);

    static const com::DispatchTable& dispatchTable();

private:
    static int32_t idOf(const com::Variant& id);
    QString filled(const com::Variant& id, const QStringList& values) const;
    const ResourceCatalog& catalog() const;

    QString m_component;
    QString m_library;
    std::optional<ResourceCatalog> m_catalog;
    bool m_echo = false;
};

}  // namespace repository
