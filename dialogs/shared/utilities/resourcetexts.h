#pragma once

#include "utilities/latebound.h"

#include "ui/textsource.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace dialogs {

// The tree-view font a resource library names.
struct ViewFont {
    QString name;
    bool bold = false;
    bool italic = false;
    int16_t size = 8;
};

// A component's resource object: the outside "VlResourceServices.Resource"
// bound to the component's resource library, called by name. Until one is
// bound every text raises 91 (object not set).
class ResourceTexts final : public ui::TextSource {
public:
    // Creates the resource object by programmatic identifier and binds it with
    // LoadResources(component, library); False when the catalogue did not load. A creation that
    // fails raises.
    bool bind(const QString& componentName, const QString& libraryPath);
    void release() { m_resource = LateBound(); }
    bool isBound() const { return bool(m_resource); }
    const LateBound& object() const { return m_resource; }

    // ResourceString(id).
    QString text(qint32 id) const override;
    // The text with its placeholders "%1".."%n" filled with the values in order.
    QString text(qint32 id, const QStringList& values) const;
    // A text continued over consecutive ids: a text ending in "_" goes on with
    // the next id, without the "_". `id` is left one past the last id read; a
    // text that cannot be read raises.
    QString joinedText(int16_t& id) const;
    // GetFontName(): "" means no font change.
    QString fontName() const;
    // GetViewFontName(bold, italic, size).
    ViewFont viewFont() const;

private:
    LateBound m_resource;
};

}  // namespace dialogs
