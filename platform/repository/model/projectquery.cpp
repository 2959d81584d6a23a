#include "repository/model/projectquery.h"

#include "repository/model/application.h"
#include "repository/model/keyfilter.h"
#include "repository/model/project.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/model/typecatalog.h"
#include "repository/query/querydef.h"
#include "repository/query/queryevaluator.h"
#include "repository/query/queryparser.h"
#include "repository/query/requirementcriteria.h"

#include "repository/database/database.h"

#include "com/safearray.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace repository {

namespace {

// Each key after its parent when both are in the list; otherwise the order stays.
std::vector<int32_t> parentsBeforeChildren(Database& database, const std::vector<int32_t>& keys) {
    if (keys.empty())
        return keys;
    std::vector<QVariant> parameters;
    const QString in = KeyFilter::ofKeys(keys, database.engine()).condition(QStringLiteral("H.TOID"), parameters);
    const ResultSet rows = database.run(QStringLiteral("SELECT H.TOID, H.REQUIREMENTID FROM VLTORELATIONSHIPS H WHERE H.TYPE = 1 "
                                                       "AND H.EXTERNALPROJECTID = 0 AND H.EXTERNALPROJECTTOID = 0 AND ") + in,
                                        parameters);
    std::unordered_map<int32_t, int32_t> parentOf;
    for (qsizetype i = 0; i < rows.rowCount(); ++i)
        parentOf.emplace(rows.at(i, 0).toInt(), rows.at(i, 1).toInt());
    const std::unordered_set<int32_t> selected(keys.begin(), keys.end());
    std::unordered_set<int32_t> placed;
    std::vector<int32_t> out;
    out.reserve(keys.size());
    for (const int32_t key : keys) {
        std::vector<int32_t> chain;  // the key and its selected ancestors not placed yet
        for (int32_t k = key; selected.count(k) && !placed.count(k);) {
            chain.push_back(k);
            const auto p = parentOf.find(k);
            if (p == parentOf.end() || std::find(chain.begin(), chain.end(), p->second) != chain.end())
                break;
            k = p->second;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (placed.insert(*it).second)
                out.push_back(*it);
    }
    return out;
}

}  // namespace

std::shared_ptr<const QuerySchema> querySchemaOf(Project& project, bool withRelated) {
    auto schema = std::make_shared<QuerySchema>();
    schema->projectKey = project.key();
    schema->projectGuid = project.guid();
    schema->projectPrefix = project.prefix();
    const std::shared_ptr<const TypeCatalog> catalog = project.catalog();
    for (const ReqTypeDef& t : catalog->reqTypes()) {
        schema->types.push_back({t.key, t.prefix, t.guid, t.attrKeys});
        for (const int32_t attrKey : t.attrKeys) {
            if (schema->attr(attrKey))
                continue;
            const AttrDef* a = catalog->attr(attrKey);
            if (!a)
                continue;
            QuerySchema::Attr attr{a->key, a->label, a->guid, a->dataType, {}};
            for (const ListItemDef& i : a->listItems)
                attr.items.push_back({i.key, i.text, i.guid});
            schema->attrs.push_back(std::move(attr));
        }
    }
    if (withRelated) {
        for (const RelatedContextRow& row : RelatedProjectContexts::loadRows(project)) {
            QuerySchema::Related related{row.externalKey, row.guid, row.prefix, {}};
            if (const com::Ptr<Project> open = project.application()->findOpenProject(row.guid); open && open.get() != &project)
                related.schema = querySchemaOf(*open, false);
            schema->related.push_back(std::move(related));
        }
    }
    return schema;
}

ProjectQuery ProjectQuery::parse(Project& project, const QString& text, QueryForm form, const QString& source, bool checkTypes) {
    ProjectQuery q;
    q.schema = querySchemaOf(project);
    q.text = parseQueryText(text, form, *q.schema, source, checkTypes);
    q.subject = com::Ptr<Project>(&project);
    if (q.text.type && q.text.type->pointerKey != 0) {
        const QuerySchema::Related* related = q.schema->relatedByKey(q.text.type->pointerKey);
        q.subject = project.application()->findOpenProject(related->guid);
    }
    return q;
}

RequirementCriteria ProjectQuery::criteria() const {
    const QuerySchema* scope = schema->scope(text.type ? text.type->pointerKey : 0);
    return RequirementCriteria::compile(text, *scope);
}

std::vector<int32_t> ProjectQuery::keys(bool parentsFirst) const {
    std::vector<int32_t> result = evaluateQuery(subject->database(), subject->key(), criteria());
    return parentsFirst ? parentsBeforeChildren(subject->database(), result) : result;
}

com::Ptr<com::Dispatchable> makeQueryDef(const ProjectQuery& query) {
    auto data = std::make_shared<QueryDefinitionData>();
    data->text = query.text;
    data->schema = query.schema;
    const Project& subject = *query.subject;
    ProjStructInfo& spec = data->spec;
    spec.dbType = subject.database().engine() == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    spec.guid = subject.guid();
    spec.projPrefix = subject.prefix();
    spec.projKey = QString::number(subject.key());
    spec.databaseName = subject.name();
    if (query.text.type) {
        data->spec = structInfoOf(*data, *query.text.type);
        if (query.text.type->pointerKey != 0) {
            data->spec.projRelKey = QString::number(query.text.type->pointerKey);
            data->spec.extProjFilePath = subject.vlsFilePath();
        }
    }
    return com::makeObject<QueryDef>(std::move(data));
}

com::Variant keyTable(const std::vector<int32_t>& keys) {
    com::SafeArray table(com::VarType::Long, {com::Bounds{0, 0}, com::Bounds{0, int32_t(keys.size()) - 1}});
    for (size_t i = 0; i < keys.size(); ++i)
        table.put({0, int32_t(i)}, com::Variant(keys[i]));
    return com::Variant(std::move(table));
}

}  // namespace repository
