#pragma once

// Publishing a repository requirement document as an HTML page whose
// requirements link to their pages, with its version file. The work happens
// in a private folder inside the destination; page, picture folder and
// document copy are moved into place only when everything succeeded, then
// the version file. A failure leaves the destination as it was.

#include "applicationstate.h"

namespace vlwebdoc {

class HtmlPublisher {
public:
    // GenerateHTMLDoc (resourcesOnly false) and GenerateDocHtmlResources.
    static void publish(ApplicationState& state, const ObjectPtr& document, const QString& sourceDir, const QString& destDir,
                        const QString& reqBaseUrl, bool resourcesOnly);
};

}  // namespace vlwebdoc
