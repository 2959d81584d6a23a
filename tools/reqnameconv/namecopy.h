#pragma once

#include "namedecision.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace repository {
class DataServices;
class Project;
}

namespace reqnameconv {

// The counts of one conversion run (32-bit).
struct CopyCounts {
    int32_t updated = 0;
    int32_t truncated = 0;
};

// Asked before a set name is replaced: the current name, the requirement's text and the whole
// attribute value.
using NameQuestion =
    std::function<NameAnswer(const QString& currentName, const QString& requirementText, const QString& value)>;
// Told after each row of the type's query, converted or not.
using RowVisited = std::function<void()>;

// Copies the values of one text attribute into the names of the requirements of one type:
// read with SQL through the data services, each change saved through the model with a revision
// whose reason is `versionReason`.
CopyCounts copyAttributeToNames(repository::DataServices& data, repository::Project& project, int32_t typeKey,
                                int32_t attributeKey, const QString& versionReason, const NameQuestion& ask,
                                const RowVisited& visited = {});

// The rows copyAttributeToNames visits for a type: one per stored value of any attribute, and
// one for each requirement without a stored value.
int32_t countCopyRows(repository::DataServices& data, int32_t typeKey);

}  // namespace reqnameconv
