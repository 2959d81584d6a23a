/*
 * Gives the query list its cursor members, enumeration and edits. The cursor supplies an index
 * into m_rows, from which the current query or its key is taken. Both add and remove leave the
 * database work and its checks to Query, then read m_rows again so that counts, positions and
 * lookups match the table.
 */
#include "repository/model/queries.h"

#include "repository/model/application.h"
#include "repository/model/elementlookup.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/projectquery.h"
#include "repository/query/querywriter.h"

#include "com/enumerator.h"

#include <algorithm>

namespace repository {

com::Ptr<Application> Queries::application() const { return m_project->application(); }

bool Queries::isInKeyset(int32_t key) const {
    return std::any_of(m_rows.begin(), m_rows.end(), [key](const QueryRow& r) { return r.key == key; });
}

com::Ptr<Query> Queries::itemCurrent() {
    const std::optional<int32_t> at = currentIndex();
    return at ? com::makeObject<Query>(m_project, m_rows[size_t(*at)]) : com::Ptr<Query>();
}

int32_t Queries::currentKey() const {
    const std::optional<int32_t> at = currentIndex();
    return at ? m_rows[size_t(*at)].key : 0;
}

void Queries::revert(bool) { m_rows = Query::loadRows(*m_project); }

std::vector<com::Variant> Queries::entries() {
    std::vector<com::Variant> items;
    for (const QueryRow& row : m_rows)
        items.emplace_back(com::makeObject<Query>(m_project, row));
    return items;
}

com::Variant Queries::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<Query> Queries::add(const QString& name, int32_t baseType, const QString& description, QString& text, int32_t& form,
                             const QString& reason) {
    // Only the working copy is defaulted, so a bad form is reported as the caller gave it.
    const int32_t given = form == 0 ? 2 : form;
    if (given < 1 || given > 3)
        raiseBadLookupKind("Queries", "Add", form);
    const QString source = errorSource("Queries", "Add");
    QString stored = text;
    // Blank text skips the parser and is stored as it is.
    if (!text.trimmed().isEmpty()) {
        const ProjectQuery parsed = ProjectQuery::parse(*m_project, text, QueryForm(given), source);
        // Text already in form 2 is parsed only to reject bad input and is kept as typed; forms 1
        // and 3 are rewritten from the parse.
        if (given != 2)
            stored = writeQueryText(parsed.text, QueryForm::Stored, *parsed.schema);
    }
    const com::Ptr<Query> made = Query::create(m_project, QueryRow{0, {}, name, description, baseType, stored}, reason);
    m_rows = Query::loadRows(*m_project);
    // The caller's text and form change only after the query is stored, so a raise leaves both as
    // they were.
    text = stored;
    form = 2;
    return made;
}

void Queries::remove(const com::Variant& value, int32_t kind) {
    const com::Ptr<Query> found = item(value, kind);
    if (!found)
        raiseModelError(modelerr::NotFound, "Queries", "Delete", QStringLiteral("The project has no such query."));
    // Raises when a view uses the query or the right is lacking, and the list is then not read
    // again.
    found->remove();
    m_rows = Query::loadRows(*m_project);
}

}  // namespace repository
