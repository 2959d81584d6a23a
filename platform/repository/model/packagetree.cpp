/*
 * Reads a project's packages and the elements they hold into maps keyed by holding package, and
 * turns wildcard patterns into regular expressions. The constructor loads the package rows first
 * and then hands the other kinds to addKinds, which runs one statement for each kind not yet
 * recorded as read. Lookups and the subtree walk work from memory, so a kind has to be read before
 * elementsOf can return its elements. The map from document to package is separate and is filled
 * on first use.
 */
#include "repository/model/packagetree.h"

#include "repository/database/database.h"
#include "repository/model/project.h"
#include "repository/model/rowvalues.h"

#include <algorithm>
#include <bit>

namespace repository {

namespace {

// The position of the set bit is the slot in m_elements: Package (1) gives 0 and Requirement (8)
// gives 3. The kind must be exactly one of the four bits, since 0 would give 32, past the end of
// the array.
int kindIndex(int32_t kind) {
    return std::countr_zero(uint32_t(kind));
}

// Takes the parameters by value, so the user key is added to a copy and the caller's list still
// fits the statements without a user placeholder.
std::vector<QVariant> withUser(std::vector<QVariant> params, int32_t userKey) {
    params.push_back(userKey);
    return params;
}

// Lets elementsOf return a reference for a package without elements; being static, it outlives the
// call.
const std::vector<PackageElement>& noElements() {
    static const std::vector<PackageElement> none;
    return none;
}

}  // namespace

PackageTree::PackageTree(Project& project, int32_t kindBits, int32_t onlyPackage) : m_onlyPackage(onlyPackage) {
    // One package's elements of other kinds need no package rows.
    if (onlyPackage <= 0 || (kindBits & elementkind::Package))
        addPackages(Package::loadRows(project, onlyPackage, true));
    // Has to be set before addKinds runs: packages come from addPackages, and addKinds has no
    // statement for them.
    m_kinds = kindBits & elementkind::Package;
    addKinds(project, kindBits);
}

void PackageTree::addKinds(Project& project, int32_t kindBits) {
    // Drops the kinds already read, because addElements appends and a second read would list
    // elements twice. With m_kinds at 1, a request for 15 leaves 14, which is three statements;
    // repeating it leaves 0 and returns.
    kindBits &= ~m_kinds;
    if (kindBits == 0)
        return;
    m_kinds |= kindBits;
    std::vector<QVariant> projectOnly{project.key()};
    QString inProject = QStringLiteral("JOIN VLPACKAGES P ON P.ID = PE.PACKAGEID AND P.PROJECTID = ? ");
    // Documents and views are a few of the package elements: read by a scan of the elements
    // that skips the others, not the elements of every package through the package index
    // (the "+ 0" keeps the planners off it).
    QString fewInProject = QStringLiteral("JOIN VLPACKAGES P ON P.ID = PE.PACKAGEID + 0 AND P.PROJECTID = ? ");
    if (m_onlyPackage > 0) {
        inProject += QStringLiteral("AND P.ID = ? ");
        fewInProject = inProject;  // one package's elements come through the index
        // Parameters bind by position: project key, then package key, then the user key that the
        // view statement needs in its WHERE clause.
        projectOnly.push_back(m_onlyPackage);
    }
    if (kindBits & elementkind::Document)
        addElements(project.database(), elementkind::Document, QStringLiteral(
            "SELECT PE.PACKAGEID, D.ID, D.NAME, D.OFFLINESTATUS, 0 FROM VLPACKAGEELEMENTS PE ") + fewInProject +
            QStringLiteral("JOIN VLDOCUMENTS D ON D.ID = PE.DOCUMENTID WHERE PE.DOCUMENTID IS NOT NULL ORDER BY D.NAME, D.ID"),
            projectOnly);
    if (kindBits & elementkind::View)
        addElements(project.database(), elementkind::View, QStringLiteral(
            "SELECT PE.PACKAGEID, V.ID, V.VIEWNAME, V.VIEWTYPE, V.VISIBILITY FROM VLPACKAGEELEMENTS PE ") + fewInProject +
            QStringLiteral("JOIN VLVIEWS V ON V.ID = PE.VIEWID WHERE PE.VIEWID IS NOT NULL AND "
                           "(COALESCE(V.VISIBILITY, 0) = 0 OR V.VIEWUSERID = ?) ORDER BY V.VIEWTYPE, V.VIEWNAME, V.ID"),
            withUser(projectOnly, project.userKey()));
    if (kindBits & elementkind::Requirement)
        addElements(project.database(), elementkind::Requirement, QStringLiteral(
            "SELECT PE.PACKAGEID, R.ID, R.REQUIREMENTNAME, 0, 0 FROM VLPACKAGEELEMENTS PE ") + inProject +
            QStringLiteral("JOIN VLREQUIREMENTS R ON R.ID = PE.REQUIREMENTID "
                           "LEFT JOIN VLREQUIREMENTTYPES T ON T.ID = R.REQUIREMENTTYPEID WHERE COALESCE(R.DELETED, 0) = 0 "
                           "ORDER BY T.REQUIREMENTPREFIX, R.LONGTAGNUMBER, R.ID"), projectOnly);
}

void PackageTree::addPackages(const std::vector<PackageRow>& rows) {
    m_packages = rows;
    // Sorting comes before the loop because m_byKey stores positions in the sorted vector. The
    // child lists are filled in this order too, which gives them their display order. Names
    // differing only in case keep the order of the rows.
    std::stable_sort(m_packages.begin(), m_packages.end(),
                     [](const PackageRow& a, const PackageRow& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    auto& children = m_elements[kindIndex(elementkind::Package)];
    for (size_t i = 0; i < m_packages.size(); ++i) {
        const PackageRow& p = m_packages[i];
        m_byKey.emplace(p.key, i);
        // A parent key of 0 marks a package without a parent: it can be found by key but is in no
        // child list.
        if (p.parentKey != 0)
            children[p.parentKey].push_back({elementkind::Package, p.key, p.parentKey, p.name, 0, 0});
    }
}

void PackageTree::addElements(Database& db, int32_t kind, const QString& sql, const std::vector<QVariant>& params) {
    const ResultSet rows = db.run(sql, params);
    auto& byPackage = m_elements[kindIndex(kind)];
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        // The reads follow the column order of the SELECT lists: package, key, name, detail,
        // visibility. Kinds lacking the last two select 0 in their place, so one loop serves all
        // three statements.
        RowReader r(rows, i);
        PackageElement e;
        e.kind = kind;
        e.packageKey = r.integer();
        e.key = r.integer();
        e.name = r.storedText();
        e.detail = r.integer();
        e.visibility = r.integer();
        byPackage[e.packageKey].push_back(std::move(e));
    }
}

const PackageRow* PackageTree::package(int32_t key) const {
    const auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : &m_packages[it->second];
}

const std::vector<PackageElement>& PackageTree::elementsOf(int32_t packageKey, int32_t kind) const {
    const auto& byPackage = m_elements[kindIndex(kind)];
    const auto it = byPackage.find(packageKey);
    return it == byPackage.end() ? noElements() : it->second;
}

// Walks with an explicit stack, pushing children in reverse so that the first is popped first. If
// 1 holds A and B, and A holds C, the result is 1, A, C, B. The size check ends the walk when
// parent links form a cycle, after at most one entry more than there are packages.
std::vector<int32_t> PackageTree::subtree(int32_t packageKey) const {
    std::vector<int32_t> result;
    std::vector<int32_t> stack{packageKey};
    while (!stack.empty() && result.size() <= m_packages.size()) {
        const int32_t key = stack.back();
        stack.pop_back();
        result.push_back(key);
        const std::vector<PackageElement>& children = elementsOf(key, elementkind::Package);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(it->key);
    }
    return result;
}

int32_t PackageTree::documentPackage(Database& db, int32_t documentKey) {
    // The optional tells "not read yet" from "read, but no document found", so an empty result is
    // not queried again.
    if (!m_documentPackages) {
        const ResultSet rows = db.run(QStringLiteral(
            "SELECT DOCUMENTID, MIN(PACKAGEID) FROM VLPACKAGEELEMENTS WHERE DOCUMENTID IS NOT NULL GROUP BY DOCUMENTID"));
        std::unordered_map<int32_t, int32_t> packages;
        for (qsizetype i = 0; i < rows.rowCount(); ++i) {
            RowReader r(rows, i);
            // Read into a local first: C++ leaves the evaluation order of function arguments open,
            // and the columns must be read left to right.
            const int32_t document = r.integer();
            packages.emplace(document, r.integer());
        }
        m_documentPackages = std::move(packages);
    }
    const auto it = m_documentPackages->find(documentKey);
    return it == m_documentPackages->end() ? 0 : it->second;
}

NamePattern::NamePattern(const QString& pattern) {
    // An empty pattern is excluded because all_of is true for an empty range; it would otherwise
    // match every name instead of the empty one.
    m_all = !pattern.isEmpty() && std::all_of(pattern.begin(), pattern.end(), [](QChar c) { return c == u'*'; });
    QString expression;
    for (const QChar c : pattern)
        expression += c == u'*' ? QStringLiteral(".*") : c == u'?' ? QStringLiteral(".") : QRegularExpression::escape(QString(c));
    // Anchoring makes the pattern cover the whole name, so "a?b", turned into "a.b", does not
    // match "xaxb". The dot option lets wildcards match line breaks as well.
    m_expression = QRegularExpression(QRegularExpression::anchoredPattern(expression),
                                      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption |
                                          QRegularExpression::UseUnicodePropertiesOption);
}

bool NamePattern::matches(const QString& name) const {
    return m_all || m_expression.match(name).hasMatch();
}

}  // namespace repository
