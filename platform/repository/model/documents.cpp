/*
 * Reads the document rows of a project and hands them out as Document objects. The collection
 * loads its rows once, when it is built, and lookups and enumeration work on that copy. loadRows()
 * also serves Document::refresh(), which asks for a single key, and DocumentCreator, which checks
 * the names in use.
 */
#include "repository/model/documents.h"

#include "repository/database/database.h"
#include "repository/model/document.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/rowvalues.h"

namespace repository {

// A key above 0 limits the result to that document, and otherwise all documents of the project are
// read. A key the project does not hold gives an empty list, not an error.
std::vector<DocumentRow> Documents::loadRows(Project& project, int32_t key) {
    std::vector<QVariant> params{project.key()};
    // One document's package comes from the kept package contents when there are any: the
    // package elements have no index by document, so the subquery reads them all.
    const std::optional<int32_t> keptPackage = key > 0 ? project.keptDocumentPackage(key) : std::nullopt;
    QString sql = QStringLiteral(
        "SELECT D.ID, D.VLGUID, D.NAME, D.DESCRIPTION, D.DOCUMENTTYPEID, D.FILENAME, D.FILEEXTENSION, D.FILEDIRECTORY, "
        "D.OFFLINESTATUS, D.VERSIONNUMBER, D.VERSIONLABEL, D.VERSIONUSERID, D.VERSIONDATETIME, D.VERSIONREASON, ");
    // The literal 0 keeps the number of columns the same for both forms of the query. When a
    // document lies in several packages, the lowest package key is taken.
    sql += keptPackage ? QStringLiteral("0 ") : QStringLiteral("(SELECT MIN(PE.PACKAGEID) FROM VLPACKAGEELEMENTS PE WHERE PE.DOCUMENTID = D.ID) ");
    sql += QStringLiteral("FROM VLDOCUMENTS D JOIN VLPROJECTDOCUMENTS PD ON PD.DOCUMENTID = D.ID WHERE PD.PROJECTID = ?");
    if (key > 0) {
        sql += QStringLiteral(" AND D.ID = ?");
        // Must come after the project key, since the values are matched to the question marks in
        // order.
        params.push_back(key);
    }
    // The fixed order gives the lookup by position in item() a stable meaning.
    const ResultSet rows = project.database().run(sql + QStringLiteral(" ORDER BY D.ID"), params);
    std::vector<DocumentRow> result;
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        // The columns are read by position, so a change to the SELECT has to be repeated here at
        // the same place. The package column comes last and stays unread when the kept package is
        // used.
        RowReader r(rows, i);
        DocumentRow d;
        d.key = r.integer();
        d.guid = r.text();
        d.name = r.storedText();
        d.description = r.text();
        d.docTypeKey = r.integer();
        d.fileName = r.text();
        d.fileExtension = r.text();
        d.fileDirectory = r.text();
        d.offlineStatus = r.integer();
        d.versionNumber = r.text();
        d.versionLabel = r.text();
        d.versionUserKey = r.integer();
        d.versionDateTime = r.timestamp();
        d.versionReason = r.text();
        d.packageKey = keptPackage ? *keptPackage : r.integer();
        result.push_back(std::move(d));
    }
    return result;
}

// The rows are loaded through m_project, which therefore has to be declared before m_rows in the
// class.
Documents::Documents(com::Ptr<Project> project) : m_project(std::move(project)), m_rows(loadRows(*m_project)) {}

// The kind selects what the value is compared with. A name that is not found raises, while a key,
// position or GUID that matches nothing returns null, which callers must test for.
com::Ptr<Document> Documents::item(const com::Variant& value, int32_t kind) {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const DocumentRow& d = m_rows[i];
        bool match = false;
        switch (kind) {
        case 1: match = d.key == value.toLong(); break;
        // Positions count from 1, so the row at index 0 answers to the value 1.
        case 2: match = int32_t(i) + 1 == value.toLong(); break;
        case 3: match = d.name.compare(value.toString(), Qt::CaseInsensitive) == 0; break;
        case 7: match = d.guid.compare(value.toString(), Qt::CaseInsensitive) == 0; break;
        default: raiseBadLookupKind("Documents", "Item", kind);
        }
        if (match)
            return com::makeObject<Document>(m_project, d);
    }
    if (kind == 3)
        raiseModelError(modelerr::NotFound, "Documents", "Item",
                        QStringLiteral("No document is named \"%1\".").arg(value.toString()));
    return {};
}

// Builds an object for every row, so the Document constructor, with its check for a bring-online
// record, runs for each.
std::vector<com::Variant> Documents::entries() {
    std::vector<com::Variant> items;
    for (const DocumentRow& d : m_rows)
        items.emplace_back(com::makeObject<Document>(m_project, d));
    return items;
}

com::SafeArray Documents::newEnum() { return enumerationArray(entries()); }

const com::DispatchTable& Documents::dispatchTable() {
    // Starts from the members shared by cursor collections and adds the three that only this one
    // offers.
    static const auto table = cursorCollectionTable<Documents>("GetCurrentDocument")
        .method("DocNameExists", &Documents::docNameExists)
        .method("Refresh", &Documents::refresh)
        .method("Delete", &Documents::remove);
    return table;
}

}  // namespace repository
