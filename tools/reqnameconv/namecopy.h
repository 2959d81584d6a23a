#pragma once

#include "namedecision.h"

#include <QString>

#include <cstdint>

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

// Copies the values of one text attribute into the names of the requirements of one type:
// read with SQL through the data services, each change saved through the model with a revision
// whose reason is `versionReason`. `ask` is asked before a set name is replaced.
CopyCounts copyAttributeToNames(repository::DataServices& data, repository::Project& project, int32_t typeKey,
                                int32_t attributeKey, const QString& versionReason, const NameDecision::Question& ask);

}  // namespace reqnameconv
