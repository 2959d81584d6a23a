#pragma once

#include <QString>

#include <cstdint>

namespace plexorintegration {

// Main: runs once when the library is first used in a process, before its first object is
// made: the trace direction off and the trace on, and the texts 22300 to 22309 read.
void runMain();

// The schema names Main read (record types, fields, an action, a label and a custom type).
enum MainText : int32_t {
    kRepositoryProjectType = 22300,
    kRepositoryProjectNameField = 22301,
    kRepositoryProjectPathField = 22302,
    kProxyGuidField = 22304,
    kProxyRecordType = 22306,
    kProxyDeleteAction = 22307,
    kProxyAttributeLabel = 22308,
    kProxyCustomType = 22309,
};
// The text of one of 22300 to 22309 (after runMain).
const QString& mainText(int32_t id);

}  // namespace plexorintegration
