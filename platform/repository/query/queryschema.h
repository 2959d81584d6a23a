#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace repository {

// What the query texts name in a project: its requirement types, attributes with their list
// entries, and the projects it points into. Forms 1 and 3 of a query text name these by
// prefix, label, entry text or GUID; form 2 by key. Built by the object model from its type
// catalogue.
struct QuerySchema {
    struct Type {
        int32_t key = 0;
        QString prefix;
        QString guid;
        std::vector<int32_t> attrKeys;
    };
    struct Item {
        int32_t key = 0;
        QString text;
        QString guid;
    };
    struct Attr {
        int32_t key = 0;
        QString label;
        QString guid;
        int32_t dataType = 1;  // VLUSERDEFINEDFIELDS.DATATYPE
        std::vector<Item> items;
    };
    // A project this one points into (VLEXTERNALPROJECTS), by its pointer key.
    struct Related {
        int32_t pointerKey = 0;
        QString guid;
        QString prefix;
        std::shared_ptr<const QuerySchema> schema;  // empty when that project is not open
    };

    int32_t projectKey = 0;
    QString projectGuid;
    QString projectPrefix;
    std::vector<Type> types;
    std::vector<Attr> attrs;
    std::vector<Related> related;

    const Type* type(int32_t key) const;
    const Type* typeByPrefix(const QString& prefix) const;  // without regard to case
    const Type* typeByGuid(const QString& guid) const;      // without regard to case
    const Attr* attr(int32_t key) const;
    const Attr* attrByLabel(const QString& label) const;    // without regard to case
    const Attr* attrByGuid(const QString& guid) const;
    const Related* relatedByKey(int32_t pointerKey) const;
    const Related* relatedByPrefix(const QString& prefix) const;
    const Related* relatedByGuid(const QString& guid) const;
    // The schema a type selector with this pointer key names (0 = this project), or null.
    const QuerySchema* scope(int32_t pointerKey) const;

    static const Item* item(const Attr& attr, int32_t key);
    static const Item* itemByText(const Attr& attr, const QString& text);
    static const Item* itemByGuid(const Attr& attr, const QString& guid);
};

}  // namespace repository
