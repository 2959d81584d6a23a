#pragma once

// Identifiers of the model services' metamodel: metaclasses, slots, event kinds and their
// id texts, as listeners subscribe and as events report them.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace morvane {

namespace metaclass {
inline constexpr int32_t kActor = 7;
inline constexpr int32_t kArtifact = 9;
inline constexpr int32_t kAttribute = 16;
inline constexpr int32_t kClass = 29;
// Not an element's own metaclass: a query for it finds every classifier.
inline constexpr int32_t kClassifier = 30;
inline constexpr int32_t kComponent = 35;
inline constexpr int32_t kDataType = 46;
inline constexpr int32_t kDiagram = 52;
inline constexpr int32_t kEnumeration = 60;
inline constexpr int32_t kInterface = 90;
inline constexpr int32_t kModel = 102;
inline constexpr int32_t kNode = 106;
inline constexpr int32_t kOperation = 113;
inline constexpr int32_t kPackage = 114;
inline constexpr int32_t kSignal = 135;
inline constexpr int32_t kTaggedValue = 145;
inline constexpr int32_t kSubsystem = 154;
inline constexpr int32_t kTagDefinition = 160;
inline constexpr int32_t kTagSet = 163;
inline constexpr int32_t kExternalDocument = 172;
inline constexpr int32_t kUseCase = 175;
}  // namespace metaclass

// The metaclasses an element of a model may have (the model's root is kModel).
bool isElementMetaclass(int32_t id);
// Use case, actor, class, interface, component, node, signal, data type, enumeration,
// artifact and subsystem.
bool isClassifier(int32_t id);
// Elements that offer the package interface: packages, subsystems and the model's root.
bool isPackageLike(int32_t id);
// The metaclass's name as model files store it ("UseCase", ...); nullopt for an unknown id.
std::optional<QString> metaclassName(int32_t id);
std::optional<int32_t> metaclassOfName(const QString& name);

namespace slot {
inline constexpr int32_t kTaggedValues = 188;
inline constexpr int32_t kDocumentation = 236;
inline constexpr int32_t kName = 238;
inline constexpr int32_t kExternalDocuments = 244;
}  // namespace slot

enum class EventKind : int32_t {
    ModelOpened = 4,
    WholeModel = 5,
    ModelClosed = 6,
    SlotChanged = 14,
    SlotValueAdded = 15,
    SlotValueRemoved = 17,
    ElementAdded = 20,
    ElementDeleted = 21,
    ElementRestored = 22,
    Undo = 36,
    Redo = 37,
    Saved = 48,
    SavedAs = 49,
};

// The event type's id text ("{6E1BF304-6090-11D3-B05B-000086315500}" for kind 4, ...);
// kinds 15 and 17 have none of their own.
std::optional<QString> eventTypeIdText(EventKind kind);
std::optional<EventKind> eventKindOfIdText(const QString& text);

// The id texts listener subscriptions name a metaclass and a slot of one metaclass by.
QString metaclassIdText(int32_t metaclassId);
QString slotIdText(int32_t metaclassId, int32_t slotId);
// "{00000000-0000-0000-0000-000000000000}": any source, or no slot.
QString nullIdText();

// The metamodel's name as the registry gives it.
inline constexpr char kMetamodelName[] = "UML 7.0";

}  // namespace morvane
