#pragma once

// The version file "<Filename>.<FileExtension>.ver.xml" beside a published
// page: the document's version and the state of its requirements the page
// shows, written through the XML DOM and checked before publishing again.

#include "applicationstate.h"

#include <cstdint>

namespace vlwebdoc {

class VersionFile {
public:
    // The requirement hash as the writer stores it: exact (64-bit) sum, the
    // name hash taken also for an empty name. The check applies the same rules.
    static int64_t requirementHash(const ObjectPtr& requirement, const ObjectPtr& tools);
    // The document's requirements as publishing and the check fetch them.
    static ObjectPtr documentRequirements(const ObjectPtr& document, bool forPublishing);

    // True when the page must be made again. Raises 20015.
    static bool isHTMLDocUpdateRequired(ApplicationState& state, const QString& htmlFolder, const ObjectPtr& document);
    // Writes `basePath` + ".ver.xml" (basePath: folder + Filename + "." +
    // FileExtension). Raises 20015.
    static bool writeDocXMLFile(ApplicationState& state, const QString& basePath, const ObjectPtr& document, const ObjectPtr& requirements);
};

}  // namespace vlwebdoc
