/*
 * Requirement members that mostly answer by delegating to the project or to the requirement's own
 * collections. The exception is removeHierarchy, which gathers the whole subtree before it removes
 * anything.
 */
#include "repository/model/requirement.h"

#include "repository/model/application.h"
#include "repository/model/discussions.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/relationship.h"
#include "repository/model/relationships.h"
#include "repository/model/reqtype.h"
#include "repository/model/revision.h"
#include "repository/model/revisions.h"

#include <QLocale>

namespace repository {

// Any type other than the hierarchy one gives the traces, without an error.
com::Ptr<Relationships> Requirement::relationshipsOfType(int32_t type) {
    return type == kHierarchyRelationship ? children() : tracesTo();
}

com::Ptr<com::Dispatchable> Requirement::revision(const com::Variant& value, int32_t kind) {
    return com::Ptr<com::Dispatchable>(revisions()->item(value, kind));
}

com::Ptr<Relationship> Requirement::child(const com::Variant& value, int32_t kind) {
    return children()->item(value, kind);
}

com::Ptr<Discussions> Requirement::getDiscussions() {
    return m_project->getDiscussions(QStringLiteral("discussion.criteria(\"requirementkey\" in %1)").arg(key()), 13);
}

com::Ptr<Application> Requirement::application() const { return m_project->application(); }

int32_t Requirement::permissions() const { return m_project->permissionsForReqType(reqTypeKey()); }

int32_t Requirement::permissionsFor(int32_t& item) const { return m_project->permissionsForAttrType(reqTypeKey(), item); }

// Option 0 removes the requirement with all its descendants; any other option removes the
// requirement alone. The remaining arguments are ignored.
void Requirement::removeHierarchy(int32_t childOption, const com::Variant&, int32_t) {
    if (childOption == 0) {
        // Deepest first, so that no child is made top-level on the way.
        std::vector<com::Ptr<Requirement>> order{com::Ptr<Requirement>(this)};
        // Indexed, because push_back grows the vector during the walk and would invalidate
        // iterators. Parents precede their children: for A with children B and C, and D under B,
        // the order is A, B, C, D.
        for (size_t i = 0; i < order.size(); ++i)
            for (const RelationshipRow& row : order[i]->relationships(kHierarchyRelationship, true))
                if (const com::Ptr<Requirement> c = m_project->getRequirement(row.toKey, 1))
                    order.push_back(c);
        // Walks backwards and stops short of the first element, which is this requirement: D, C
        // and B go here, and A goes by the remove() below.
        for (auto it = order.rbegin(); it + 1 != order.rend(); ++it)
            (*it)->remove();
    }
    remove();
}

// Hands back the present tag and 0; no number is changed.
int16_t Requirement::renumberSimple(QString& tag, const QString&) const {
    tag = this->tag();
    return 0;
}

// Answers whether the requirement already has the given type. The requirement itself isn't
// modified, and an unknown type gives False.
com::Variant Requirement::changeReqType(const com::Variant& type, int32_t kind) {
    const com::Ptr<ReqType> wanted = m_project->reqType(type, kind);
    return wanted && wanted->key() == reqTypeKey();
}

// Gives the pattern of the default locale, not a formatted date; formatTime does the same for
// times.
QString Requirement::formatDate() const { return QLocale().dateFormat(QLocale::ShortFormat); }

QString Requirement::formatTime() const { return QLocale().timeFormat(QLocale::LongFormat); }

QString Requirement::packageStructure(const QString& separator) const {
    const com::Ptr<Package> owner = package();
    if (!owner)
        return {};
    const QString path = owner->getHierarchyPathName();
    // An empty separator leaves the backslashes in place. With "/" a path "A\B" becomes "A/B".
    return separator.isEmpty() ? path : QString(path).replace(u'\\', separator);
}

}  // namespace repository
