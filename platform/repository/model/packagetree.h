#pragma once

#include "repository/model/package.h"

#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace repository {

class Database;
class Project;

// Element kinds of packages (bits): 1 package, 2 document, 4 view, 8 requirement.
namespace elementkind {
inline constexpr int32_t Package = 1;
inline constexpr int32_t Document = 2;
inline constexpr int32_t View = 4;
inline constexpr int32_t Requirement = 8;
inline constexpr int32_t All = 15;
}  // namespace elementkind

// One element a package holds.
struct PackageElement {
    int32_t kind = 0;
    int32_t key = 0;
    int32_t packageKey = 0;  // the package holding it
    QString name;
    int32_t detail = 0;      // a document's offline state, a view's type
    int32_t visibility = 0;  // a view's visibility
};

// The packages of a project and the elements of some kinds they hold (of all its packages or of
// one), read with one statement per kind whatever their number: packages, documents, the views the session's user sees, and
// requirements that are not deleted. Elements of a package are in display order: packages,
// documents and views by name (views by type first), requirements by tag.
class PackageTree {
public:
    // With `onlyPackage` > 0 only that package, the packages right below it and its elements.
    PackageTree(Project& project, int32_t kindBits, int32_t onlyPackage = 0);

    // Reads the elements of the kinds not read yet (of every package of the project, for a tree
    // of the whole project).
    void addKinds(Project& project, int32_t kindBits);

    const PackageRow* package(int32_t key) const;
    // The direct elements of `kind` (one bit) of a package.
    const std::vector<PackageElement>& elementsOf(int32_t packageKey, int32_t kind) const;
    // The package and every package below it, depth first in display order.
    std::vector<int32_t> subtree(int32_t packageKey) const;
    // The lowest package holding a document, of any project (0: none); every document's read
    // with one statement on first use.
    int32_t documentPackage(Database& db, int32_t documentKey);

private:
    void addPackages(const std::vector<PackageRow>& rows);
    void addElements(Database& db, int32_t kind, const QString& sql, const std::vector<QVariant>& params);

    int32_t m_onlyPackage = 0;
    int32_t m_kinds = 0;  // the kinds read
    std::vector<PackageRow> m_packages;
    std::unordered_map<int32_t, size_t> m_byKey;
    // By kind bit index (0..3), then by holding package.
    std::unordered_map<int32_t, std::vector<PackageElement>> m_elements[4];
    std::optional<std::unordered_map<int32_t, int32_t>> m_documentPackages;
};

// FindPackageElements' name patterns: "*" any run of characters, "?" one character, every
// other character itself (so "%", "_" and "'" are literal); letter case is ignored.
class NamePattern {
public:
    explicit NamePattern(const QString& pattern);
    bool matches(const QString& name) const;

private:
    bool m_all = false;
    QRegularExpression m_expression;
};

}  // namespace repository
