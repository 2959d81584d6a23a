#pragma once

// The copy of a document for online editing: the plain copy (documentcopy.h)
// with the 25 online variables (the web tier's page addresses for the
// document and the session, user, project and document data) and the online
// macros.

#include "applicationstate.h"

#include <utility>
#include <vector>

namespace vlwebdoc {

class OnlineCopy {
public:
    using Variables = std::vector<std::pair<QString, QString>>;
    // Raises 20201.
    static bool prepare(ApplicationState& state, const ObjectPtr& document, const QString& destDir, const QString& sessionId,
                        const QString& baseUrl, const QString& userId);
    // The variables in the order they are written.
    static Variables variables(const ObjectPtr& document, const QString& sessionId, const QString& baseUrl, const QString& userId);
    // <?xml ...?><RequirementType><RequirementType Key=".." .../>...</RequirementType>,
    // the attribute values escaped for XML.
    static QString requirementTypes(const ObjectPtr& project);
};

}  // namespace vlwebdoc
