#pragma once

// Relationships, content types and the package parts of our own.

#include "office/documentcontent.h"

#include <map>

namespace office {

// Our part for macro project items and command bars (names only).
inline constexpr char kProjectItemsPart[] = "word/vlProjectItems.xml";
inline constexpr char kProjectItemsType[] = "application/vnd.veltra.project-items+xml";
inline constexpr char kProjectItemsRelation[] = "urn:veltra:relationships:project-items";

// Id -> target of a relationships part (external targets as written).
std::map<QString, QString> readRelations(const DocumentContent& content, const QString& relsPart);
// A target relative to the folder of its source part, as a part name.
QString partPath(const QString& folder, const QString& target);
// The start tag of a part's root element, namespace declarations included.
QByteArray rootStartTag(const QByteArray& part);

// Writes the relationships part from the entries (id, type, target, external).
struct Relation {
    QString id, type, target;
    bool external = false;
};
std::vector<Relation> relationsOf(const DocumentContent& content, const QString& relsPart);
QByteArray writeRelations(const std::vector<Relation>& relations);
// Makes sure the content types name `part` (an Override) with `type`.
void setContentType(DocumentContent& content, const QString& part, const QString& type);
void removeContentType(DocumentContent& content, const QString& part);

}  // namespace office
