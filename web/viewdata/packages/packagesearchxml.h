#pragma once

#include "outside/outside.h"

#include "com/variant.h"

#include <QString>

namespace vlipos {

class PackageBuilderData;

// The search text: the declaration, the stream's open tag, the found elements and the close tag.
void writeSearchHeader(const Outside& buffer);
void writeElementsOpen(const Outside& buffer);
void writeElementsClose(const Outside& buffer);
// One found element by its kind's number (4 a view, 2 a document, any other the four common
// attributes); nothing when the name is empty.
void writeSearchElement(const QString& name, const QString& key, const QString& kind, const QString& packageName,
                        const Outside& buffer, const QString& viewType, const QString& offlineState, const QString& visibility);

// The escaped search text of an answer of FindPackageElements: fields (0 key, 1 kind, 2 to 5 by kind) by element.
QString writePackageSearchXML(const PackageBuilderData& data, const com::Variant& answer);

}  // namespace vlipos
