#pragma once

// The back link on a requirement: three hidden text attributes of its type naming the model
// element, the model file and the element kind. One label comparison, letter case ignored, for
// reading, writing, clearing and the mapped test.

#include "com/latebound.h"

#include <QString>

#include <array>

namespace modelling::backlink {

inline constexpr char kItemId[] = "CalderItemID";
inline constexpr char kModelPath[] = "CalderModelPath";
inline constexpr char kType[] = "CalderType";
inline constexpr std::array<const char*, 3> kLabels{kItemId, kModelPath, kType};

// The requirement's TableFlag bits of a written link; clearing takes off the first, sets the second.
inline constexpr int32_t kLinkedFlag = 8;
inline constexpr int32_t kChangedFlag = 4;

// Whether the label names that attribute (letter case ignored).
bool isLabel(const QString& label, const char* wanted);
// Whether the label is one of the three.
bool isBackLinkLabel(const QString& label);

// The text of the requirement's first attribute value with that label after refreshing it with
// `refresh`; "" when there is none.
QString read(const com::LateBound& requirement, const char* label, int32_t refresh);
// Whether a write first reads the requirement again, or takes it as just fetched from its project.
enum class Reading { Refresh, AsFetched };
// Writes the three values (the id only when not empty: an empty one writes nothing at all), sets
// TableFlag bits 8 and 4 and saves. False when the requirement has no attribute values.
bool write(const com::LateBound& requirement, const QString& itemId, const QString& modelPath, const QString& type,
           Reading reading = Reading::Refresh);
// Empties the three values, takes bit 8 off TableFlag, sets bit 4 and saves. False without values.
bool clear(const com::LateBound& requirement, int32_t refresh);

// Whether the requirement type has all three attributes.
bool typeHasAttrs(const com::LateBound& reqType);
// Adds the three attributes, hidden, to the type (an error on one is passed over).
void addAttrs(const com::LateBound& reqType);

// A document's back link: an entry of its CalderItems for the element of that model file.
void addDocumentLink(const com::LateBound& document, const QString& modelPath, const QString& elementId);
// Removes the document's entry of the element; False when the repository refused, with the
// reason in the add-ins' log.
bool removeDocumentLink(const com::LateBound& document, const QString& elementId);

}  // namespace modelling::backlink
