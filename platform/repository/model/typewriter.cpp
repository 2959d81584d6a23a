/*
 * Adds requirement types and attributes to a project's tables. An add checks the structure right
 * first, then the input, then duplicates against the project's catalogue, and only then opens a
 * transaction, so a refused call writes nothing. The transaction draws a new key and inserts two
 * rows: the definition, and the link to its owner. The project is told of the change only after
 * the commit, when a catalogue read again can include the new entry.
 */
#include "repository/model/typewriter.h"

#include "com/guid.h"
#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/typecatalog.h"

#include <algorithm>

namespace repository {

namespace {

// Case and spaces at either end do not count, so " Fuel " equals "fuel". The inserts store names,
// prefixes and labels trimmed too, so padding cannot make a second entry.
bool sameText(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

// className and member serve only to name the failing call in the error, so callers pass the names
// their own clients see.
void TypeWriter::requireStructureRight(const char* className, const char* member) const {
    m_project.requireWritable(className, member);
    if (!right::grants(m_project.rights().project(), right::Write))
        raiseModelError(modelerr::WriteRefused, className, member,
                        QStringLiteral("You may not change the structure of the project %1.").arg(m_project.name()));
}

int32_t TypeWriter::addReqType(const NewReqType& type) {
    requireStructureRight("ReqTypes", "Add");
    if (type.name.trimmed().isEmpty() || type.prefix.trimmed().isEmpty())
        throw com::Error(com::kErrInvalidProcedureCall, errorSource("ReqTypes", "Add"),
                         QStringLiteral("A requirement type needs a name and a prefix."));
    // One match is enough: a new name with a prefix already in use is refused as well.
    for (const ReqTypeDef& t : m_project.catalog()->reqTypes())
        if (sameText(t.name, type.name) || sameText(t.prefix, type.prefix))
            raiseModelError(modelerr::AlreadyExists, "ReqTypes", "Add",
                            QStringLiteral("The project already has the requirement type %1 (%2).").arg(t.name, t.prefix));
    Database& db = m_project.database();
    Transaction transaction(db);
    const int32_t key = db.nextKey(QStringLiteral("RequirementType"));
    // LASTREQNUMBER starts one below the initial number but not below 0: an initial 100 stores 99,
    // an initial 1 or 0 stores 0.
    db.run(QStringLiteral(
        "INSERT INTO VLREQUIREMENTTYPES (ID, VLGUID, NAME, DESCRIPTION, REQUIREMENTPREFIX, REQUIREMENTSTYLE, REQUIREMENTCOLOR, "
        "REQUIREMENTMUSTCONTAIN, INITIALREQNUMBER, LASTREQNUMBER, ALLOWEXTERNALREFERENCES) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {key, com::Guid::create().toString(), type.name.trimmed(), type.description, type.prefix.trimmed(), type.style, type.color,
         type.mustContain, type.initialNumber, std::max(0, type.initialNumber - 1), type.allowExternalReferences ? 1 : 0});
    // Ties the type to the project; in the same transaction, so a type is not stored without its
    // project.
    db.run(QStringLiteral("INSERT INTO VLPROJECTREQUIREMENTTYPES (PROJECTID, REQUIREMENTTYPEID) VALUES (?, ?)"),
           {m_project.key(), key});
    transaction.commit();
    m_project.noteStructureChange();
    return key;
}

int32_t TypeWriter::addAttr(int32_t reqTypeKey, const NewAttr& attr) {
    requireStructureRight("Attrs", "Add");
    if (attr.label.trimmed().isEmpty())
        throw com::Error(com::kErrInvalidProcedureCall, errorSource("Attrs", "Add"), QStringLiteral("An attribute needs a label."));
    // Held for the whole call, because the pointers attrsOf returns point into this catalogue.
    const auto catalog = m_project.catalog();
    if (!catalog->reqType(reqTypeKey))
        raiseModelError(modelerr::NotFound, "Attrs", "Add", QStringLiteral("The requirement type %1 is not of the project.").arg(reqTypeKey));
    const std::vector<const AttrDef*> existing = catalog->attrsOf(reqTypeKey);
    // Labels need to differ only within one requirement type; another type may use the same label.
    for (const AttrDef* a : existing)
        if (sameText(a->label, attr.label))
            raiseModelError(modelerr::AlreadyExists, "Attrs", "Add",
                            QStringLiteral("The requirement type already has the attribute %1.").arg(a->label));
    int32_t lastRank = 0;
    for (const AttrDef* a : existing)
        lastRank = std::max(lastRank, a->rank);
    // A rank of 0 or less means last: after ranks 1, 2 and 5 the new one gets 6, and the first
    // attribute of a type gets 1. A positive rank is stored as given, even if another attribute
    // has it.
    const int32_t rank = attr.rank > 0 ? attr.rank : lastRank + 1;
    Database& db = m_project.database();
    Transaction transaction(db);
    const int32_t key = db.nextKey(QStringLiteral("UserDefinedField"));
    // FLAGS 0 makes the attribute visible, and the empty FIELDPROPERTIES makes AttrDef::isCustom
    // false.
    db.run(QStringLiteral(
        "INSERT INTO VLUSERDEFINEDFIELDS (ID, LABEL, RANK, AUTOSUSPECT, REQUIRED, DATATYPE, DEFAULTVALUE, FLAGS, DESCRIPTION, VLGUID, "
        "FIELDPROPERTIES) VALUES (?, ?, ?, ?, ?, ?, ?, 0, '', ?, '')"),
        {key, attr.label.trimmed(), rank, attr.autoSuspect ? 1 : 0, attr.required ? 1 : 0, attr.dataType, attr.defaultText,
         com::Guid::create().toString()});
    db.run(QStringLiteral("INSERT INTO VLREQUIREMENTTYPEFIELDS (REQUIREMENTTYPEID, USERDEFINEDFIELDID) VALUES (?, ?)"),
           {reqTypeKey, key});
    transaction.commit();
    m_project.noteStructureChange();
    return key;
}

}  // namespace repository
