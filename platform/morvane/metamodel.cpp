/*
 * Answers lookups between numeric metaclass ids, the names model files store, event kinds and the
 * braced id texts of subscriptions and events. Two constant tables carry the data: the metaclass
 * lookups search the first, and the event functions walk the second in one direction or the other.
 * Metaclass and slot id texts are computed from the numbers instead, through hex. Nothing here
 * changes at run time, so the calls need no order, and a lookup that finds nothing gives false or
 * nullopt rather than raising.
 */
#include "morvane/metamodel.h"

#include <algorithm>
#include <utility>

namespace morvane {

namespace {

struct MetaclassEntry {
    int32_t id;
    const char* name;
    bool classifier;
};

// An id without an entry cannot be an element's metaclass: kClassifier (30) has none, so
// isElementMetaclass(30) is false and Model::createElement refuses it. A new metaclass needs its
// entry here before a model file can name it.
constexpr std::array kMetaclasses{
    MetaclassEntry{metaclass::kActor, "Actor", true},
    MetaclassEntry{metaclass::kArtifact, "Artifact", true},
    MetaclassEntry{metaclass::kAttribute, "Attribute", false},
    MetaclassEntry{metaclass::kClass, "Class", true},
    MetaclassEntry{metaclass::kComponent, "Component", true},
    MetaclassEntry{metaclass::kDataType, "DataType", true},
    MetaclassEntry{metaclass::kDiagram, "Diagram", false},
    MetaclassEntry{metaclass::kEnumeration, "Enumeration", true},
    MetaclassEntry{metaclass::kInterface, "Interface", true},
    MetaclassEntry{metaclass::kModel, "Model", false},
    MetaclassEntry{metaclass::kNode, "Node", true},
    MetaclassEntry{metaclass::kOperation, "Operation", false},
    MetaclassEntry{metaclass::kPackage, "Package", false},
    MetaclassEntry{metaclass::kSignal, "Signal", true},
    MetaclassEntry{metaclass::kSubsystem, "Subsystem", true},
    MetaclassEntry{metaclass::kUseCase, "UseCase", true},
    MetaclassEntry{metaclass::kExternalDocument, "ExternalDocument", false},
};

const MetaclassEntry* findMetaclass(int32_t id) {
    const auto found = std::find_if(kMetaclasses.begin(), kMetaclasses.end(),
                                    [id](const MetaclassEntry& entry) { return entry.id == id; });
    return found == kMetaclasses.end() ? nullptr : &*found;
}

// Kind and the four hex digits that tell the event types' ids apart.
constexpr std::array<std::pair<EventKind, const char*>, 11> kEventTypes{{
    {EventKind::ModelOpened, "F304"},
    {EventKind::WholeModel, "F305"},
    {EventKind::ModelClosed, "F306"},
    {EventKind::SlotChanged, "F30E"},
    {EventKind::ElementAdded, "F314"},
    {EventKind::ElementDeleted, "F315"},
    {EventKind::ElementRestored, "F316"},
    {EventKind::Undo, "F324"},
    {EventKind::Redo, "F325"},
    {EventKind::Saved, "F330"},
    {EventKind::SavedAs, "F331"},
}};

constexpr char kEventTypePrefix[] = "{6E1B";
constexpr char kEventTypeSuffix[] = "-6090-11D3-B05B-000086315500}";
constexpr int kHexWidth = 4;
constexpr int kHexBase = 16;

// The width is a minimum: 29 gives "001D", while a value above 65535 would give five digits and
// make its group of the id text too long.
QString hex(int32_t value) { return QStringLiteral("%1").arg(value, kHexWidth, kHexBase, QLatin1Char('0')).toUpper(); }

}  // namespace

bool isElementMetaclass(int32_t id) { return findMetaclass(id) != nullptr && id != metaclass::kModel; }

bool isClassifier(int32_t id) {
    const MetaclassEntry* entry = findMetaclass(id);
    return entry != nullptr && entry->classifier;
}

bool isPackageLike(int32_t id) {
    return id == metaclass::kPackage || id == metaclass::kSubsystem || id == metaclass::kModel;
}

std::optional<QString> metaclassName(int32_t id) {
    const MetaclassEntry* entry = findMetaclass(id);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return QString::fromLatin1(entry->name);
}

std::optional<int32_t> metaclassOfName(const QString& name) {
    for (const MetaclassEntry& entry : kMetaclasses) {
        if (name == QLatin1String(entry.name)) {
            return entry.id;
        }
    }
    return std::nullopt;
}

// The digits looked up are F3 followed by the kind in hex: kind 20 is 0x14, hence "F314".
std::optional<QString> eventTypeIdText(EventKind kind) {
    for (const auto& [eventKind, digits] : kEventTypes) {
        if (eventKind == kind) {
            return QLatin1String(kEventTypePrefix) + QLatin1String(digits) + QLatin1String(kEventTypeSuffix);
        }
    }
    return std::nullopt;
}

std::optional<EventKind> eventKindOfIdText(const QString& text) {
    for (const auto& [eventKind, digits] : kEventTypes) {
        // The dereference holds because the kind comes from the very table eventTypeIdText
        // searches. Letter case is ignored, but the braces must be present.
        if (text.compare(*eventTypeIdText(eventKind), Qt::CaseInsensitive) == 0) {
            return eventKind;
        }
    }
    return std::nullopt;
}

QString metaclassIdText(int32_t metaclassId) {
    return QStringLiteral("{4D430000-0000-11D3-B05B-00000000%1}").arg(hex(metaclassId));
}

// Metaclass 29 and slot 238 give "{534C0000-001D-11D3-B05B-0000000000EE}".
QString slotIdText(int32_t metaclassId, int32_t slotId) {
    return QStringLiteral("{534C0000-%1-11D3-B05B-00000000%2}").arg(hex(metaclassId), hex(slotId));
}

QString nullIdText() { return QStringLiteral("{00000000-0000-0000-0000-000000000000}"); }

}  // namespace morvane
