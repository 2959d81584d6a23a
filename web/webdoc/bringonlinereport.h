#pragma once

// The bring-online report: the returned file's requirement bookmarks against
// the document's repository requirements (new, changed text, changed name,
// deleted, missing name bookmark), with the permission checks for each kind
// of change, and the getters the web tier reads the report through. The
// returned file is read through a private copy and never changed.

#include "applicationstate.h"

#include "com/variant.h"

#include <QHash>
#include <QList>

#include <utility>

namespace vlwebdoc {

class BringOnlineReport {
public:
    static bool getBringOnlineReport(ApplicationState& state, const ObjectPtr& document, const QString& path);
    static bool isNewReqCreated(ApplicationState& state, const ObjectPtr& document, const ObjectPtr& bookmarks);
    static bool isReqModified(ApplicationState& state, const ObjectPtr& requirement, const ObjectPtr& bookmark, QString& text);
    static bool isReqNameModified(ApplicationState& state, const ObjectPtr& requirement, const ObjectPtr& bookmark, QString& name);
    static com::Variant releaseGetBringOnlineReportData(ApplicationState& state);

    // The document's requirements (criteria -7), or those with pending
    // repository changes (criteria -19 = false as well).
    static ObjectPtr documentRequirements(const ObjectPtr& document, bool pendingOnly = false);
    // The requirements (walked from the first, left at the first) whose
    // bookmark in `bookmarks` shows as its hidden tag the tag of another of
    // them: (the requirement's tag, the tag shown), in the walk's order.
    // `shown` holds tags already read from the unchanged document, by
    // bookmark name in upper case.
    static QList<std::pair<QString, QString>> foreignTags(const ApplicationState& state, const ObjectPtr& requirements, const ObjectPtr& bookmarks,
                                                          const QHash<QString, QString>& shown = {});
    // The repository text or name and the document's, normalised as compared.
    static QString normalised(QString text, QChar postfix, bool trim);
};

}  // namespace vlwebdoc
