#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace repository {

class Database;

// Rights are bit sets: 1 read, 2 write, 4 create, 8 delete (3 = change, 7 = +create, 15 = all).
namespace right {
inline constexpr int32_t Read = 1;
inline constexpr int32_t Write = 2;
inline constexpr int32_t Create = 4;
inline constexpr int32_t Delete = 8;
inline constexpr int32_t All = 15;
inline constexpr bool grants(int32_t rights, int32_t access) { return (rights & access) == access; }
}  // namespace right

// The parts of a requirement that IsPermittedFor names by item code.
namespace rightitem {
inline constexpr int32_t Text = 2;          // the text held in the database
inline constexpr int32_t Traceability = 5;  // traces
inline constexpr int32_t DocumentText = 6;  // the text held in a document
inline constexpr int32_t NameTypePackage = 7;
}  // namespace rightitem

// The rights of one session's group in one project, read with six statements when the project
// opens (and again on Refresh). An object class without a row of the group falls back to the
// group's project rights. Administrators and projects without security have every right; a
// read-only open keeps only the read right.
class Rights {
public:
    struct Subject {
        int32_t projectKey = 0;
        int32_t groupKey = 0;
        bool administrator = false;
        bool securityEnabled = true;
        bool readOnly = false;
    };

    Rights() = default;
    static Rights load(Database& database, const Subject& subject);
    // Full rights (security off), masked by read-only.
    static Rights unrestricted(bool readOnly);

    int32_t project() const { return mask(m_project); }
    int32_t reqType(int32_t typeKey) const;
    // The right on one part of requirements of the type (item codes of rightitem).
    int32_t reqTypeItem(int32_t typeKey, int32_t item) const;
    // The right on an attribute; `fallback` when the group has no row for it.
    int32_t attr(int32_t attrKey, int32_t fallback) const;
    int32_t listItem(int32_t itemKey) const;
    int32_t docType(int32_t docTypeKey) const;
    // The rights a package grants on requirements it holds; 15 when the package sets none.
    int32_t packageRequirements(int32_t packageKey) const;
    int32_t packageItself(int32_t packageKey) const;
    bool readOnly() const { return m_readOnly; }

private:
    struct TypeRights {
        int32_t access = 0;
        int32_t text = -1;
        int32_t traceability = -1;
        int32_t name = -1;
    };
    int32_t mask(int32_t rights) const;

    bool m_all = false;
    bool m_readOnly = false;
    int32_t m_project = 0;
    std::map<int32_t, TypeRights> m_types;
    std::map<int32_t, int32_t> m_attrs;
    std::map<int32_t, int32_t> m_listItems;
    std::map<int32_t, int32_t> m_docTypes;
    std::map<int32_t, std::pair<int32_t, int32_t>> m_packages;  // package rights, requirement rights
};

}  // namespace repository
