#pragma once

#include "repository/model/keyfilter.h"

#include <QString>

namespace xml {
class Node;
}

namespace repository {

class ExportContext;

// Appends one Req element per requirement of `requirements` (deleted ones left out) to
// `parent`, parents before their children: its row, document position, attribute values,
// resources, and with the settings' options its history and its traces to and from other
// requirements (cross-project ones with CrossProjectTraces). A constant number of statements
// whatever the number of requirements. With a `resourceFolder`, each resource is also written
// there as "<GUID>.XML".
void writeRequirements(ExportContext& context, xml::Node& parent, const KeyFilter& requirements,
                       const QString& resourceFolder = {});

}  // namespace repository
