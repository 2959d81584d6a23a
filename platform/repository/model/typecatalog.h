#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace repository {

class Database;

// Attribute data types (VLUSERDEFINEDFIELDS.DATATYPE).
namespace datatype {
inline constexpr int32_t SingleList = 0;
inline constexpr int32_t Text = 1;
inline constexpr int32_t Integer = 2;
inline constexpr int32_t Real = 3;
inline constexpr int32_t Date = 4;
inline constexpr int32_t Time = 5;
inline constexpr int32_t MultiList = 10;
inline bool isList(int32_t type) { return type == SingleList || type == MultiList; }
QString name(int32_t type);
}  // namespace datatype

struct ListItemDef {
    int32_t key = 0;
    int32_t fieldKey = 0;
    int32_t rank = 0;
    QString text;
    QString guid;
};

struct AttrDef {
    int32_t key = 0;
    QString label;
    int32_t rank = 0;
    bool autoSuspect = false;
    bool required = false;
    int32_t dataType = datatype::Text;
    QString defaultValue;
    int32_t flags = 0;  // bit 1: hidden
    QString description;
    QString guid;
    QString fieldProperties;  // custom type: the plug-in's programmatic identifier
    std::vector<ListItemDef> listItems;  // in rank order

    bool hidden() const { return flags & 1; }
    bool isCustom() const { return !fieldProperties.trimmed().isEmpty(); }
    // The custom type's programmatic identifier: the value of "ProgID=" in FIELDPROPERTIES
    // (up to the next ";"), or the whole text when it names no keys; its "Name=" likewise.
    QString customProgId() const;
    QString customTypeName() const;
    const ListItemDef* listItem(int32_t itemKey) const;
};

struct ReqTypeDef {
    int32_t key = 0;
    QString guid;
    QString name;
    QString description;
    QString prefix;
    int32_t style = 0;
    int32_t color = 0;
    QString mustContain;
    int32_t initialNumber = 1;  // LASTREQNUMBER is not kept: ReqType::lastReqNumber reads it
    bool allowExternalReferences = false;
    std::vector<int32_t> attrKeys;  // in rank order
};

struct DocTypeDef {
    int32_t key = 0;
    QString guid;
    QString name;
    QString description;
    QString extension;
    int32_t defaultReqTypeKey = 0;
    QString templateFileName;
};

// The requirement types, attributes, list entries and document types of one project, read
// with four statements and shared by every object made from it. Dropped and read again by
// Project::DropObjects, and by Project::Refresh when the database's catalogue stamp is no
// longer the one read with it.
class TypeCatalog {
public:
    static std::shared_ptr<const TypeCatalog> load(Database& database, int32_t projectKey);

    // Whether the tables it was read from are unchanged since: the stamp that every write of them
    // renews is still the one read before them.
    bool isCurrent(Database& database) const;

    const std::vector<ReqTypeDef>& reqTypes() const { return m_reqTypes; }  // in the project's order
    const std::vector<DocTypeDef>& docTypes() const { return m_docTypes; }
    const ReqTypeDef* reqType(int32_t key) const;
    const AttrDef* attr(int32_t key) const;
    const DocTypeDef* docType(int32_t key) const;
    // The attributes of a type in rank order.
    std::vector<const AttrDef*> attrsOf(int32_t reqTypeKey) const;
    // The type holding an attribute (0 for none).
    int32_t reqTypeKeyOf(int32_t attrKey) const;

private:
    static QString stampOf(Database& database);

    QString m_stamp;
    std::vector<ReqTypeDef> m_reqTypes;
    std::map<int32_t, AttrDef> m_attrs;
    std::vector<DocTypeDef> m_docTypes;
};

}  // namespace repository
