#pragma once

// A model's profiles: tag sets and their tag definitions, as the model file stores them.

#include <QString>

#include <cstdint>
#include <vector>

namespace morvane {

struct TagDefinition {
    QString name;
    QString typeName;
    int32_t resourceId = 0;
    int32_t secondResourceId = 0;
    bool internal = false;
    bool enabled = true;
    QString defaultValue;

    bool operator==(const TagDefinition&) const = default;
};

struct TagSet {
    QString name;
    // The metaclass names the tag set applies to, comma-separated.
    QString baseClasses;
    bool needsUpgrade = false;
    std::vector<TagDefinition> definitions;

    bool operator==(const TagSet&) const = default;
};

struct Profile {
    QString name;
    QString version;
    QString resourceLibrary;
    bool unavailable = false;
    std::vector<TagSet> tagSets;

    bool operator==(const Profile&) const = default;
};

}  // namespace morvane
