#pragma once

// A recorded change of model data, enough to undo and redo it.

#include "morvane/element.h"
#include "morvane/profile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace morvane {

enum class TextField { Name, Documentation, Location, LinkName, LinkPath };

struct TextChange {
    QString elementId;
    TextField field;
    QString before;
    QString after;
};

struct TaggedValueChange {
    QString elementId;
    QString profile;
    QString tag;
    std::optional<QString> before;
    std::optional<QString> after;
};

struct TagSetReferencesChange {
    QString elementId;
    QStringList before;
    QStringList after;
};

// Undo takes the element out and keeps it here for a redo.
struct ElementCreated {
    QString ownerId;
    int index = 0;
    QString elementId;
    int32_t metaclassId = 0;
    std::unique_ptr<Element> undone;
};

// The removed element is kept here for an undo.
struct ElementRemoved {
    QString ownerId;
    int index = 0;
    QString elementId;
    int32_t metaclassId = 0;
    std::unique_ptr<Element> removed;
};

struct ProfilesChange {
    QString appliedBefore;
    QString appliedAfter;
    std::vector<Profile> before;
    std::vector<Profile> after;
    bool upgradeBefore = false;
    bool upgradeAfter = false;
};

using Change = std::variant<TextChange, TaggedValueChange, TagSetReferencesChange, ElementCreated, ElementRemoved,
                            ProfilesChange>;

}  // namespace morvane
