/*
 * Fetches a component's texts and fonts by calling its resource object by member name. bind has to
 * come first, as every reading method goes through the object it stores; joinedText builds on the
 * single-id text.
 */
#include "utilities/resourcetexts.h"

#include "com/activation.h"
#include "com/safearray.h"

namespace dialogs {

bool ResourceTexts::bind(const QString& componentName, const QString& libraryPath) {
    LateBound resource(com::createObject(u"VlResourceServices.Resource"));
    const bool loaded = resource.call("LoadResources", componentName, libraryPath).toBool();
    // Stored even when loading reported false. If creation or loading raises, the earlier object
    // stays bound.
    m_resource = std::move(resource);
    return loaded;
}

QString ResourceTexts::text(qint32 id) const {
    return m_resource.call("ResourceString", int32_t(id)).toString();
}

QString ResourceTexts::text(qint32 id, const QStringList& values) const {
    // One value goes as a plain string; none or several go as an array.
    if (values.size() == 1)
        return m_resource.call("ResourceStringS", int32_t(id), values.front()).toString();
    std::vector<com::Variant> items(values.begin(), values.end());
    return m_resource.call("ResourceStringV", int32_t(id), com::SafeArray::fromVector(std::move(items))).toString();
}

QString ResourceTexts::joinedText(int16_t& id) const {
    QString result;
    bool continued = true;
    while (continued) {
        const QString part = text(id);
        continued = part.endsWith(u'_');
        result += continued ? part.chopped(1) : part;
        // Also runs after the closing part, which leaves the id one past the last read.
        ++id;
    }
    return result;
}

QString ResourceTexts::fontName() const {
    return m_resource.call("GetFontName").toString();
}

ViewFont ResourceTexts::viewFont() const {
    com::Variant bold(false);
    com::Variant italic(false);
    com::Variant size(int16_t(0));
    ViewFont font;
    // The call fills the three variants, so they are read only afterwards.
    font.name = m_resource.call("GetViewFontName", com::Variant::byRef(bold), com::Variant::byRef(italic),
                                com::Variant::byRef(size)).toString();
    font.bold = bold.toBool();
    font.italic = italic.toBool();
    font.size = size.toInteger();
    return font;
}

}  // namespace dialogs
