#pragma once

#include "repository/database/database.h"
#include "repository/sample/samplebuilder.h"

#include <QString>

#include <cstdint>

namespace repository::testing {

// Keys of the sample project's types, attributes and list entries by name, for query texts.
struct SampleKeys {
    const sample::SampleProject& project;
    Database& database;

    int32_t type(const char* prefix) const { return project.requirementTypes.value(QString::fromLatin1(prefix)); }
    int32_t attr(const char* label) const { return project.attributes.value(QString::fromLatin1(label)); }
    int32_t item(const char* label, const char* text) const {
        return database
            .scalar(QStringLiteral("SELECT ITEMID FROM VLUSERDEFINEDLISTITEMS WHERE FIELDID = ? AND ITEMTEXT = ?"),
                    {attr(label), QString::fromLatin1(text)})
            .toInt();
    }
};

}  // namespace repository::testing
