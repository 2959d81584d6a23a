/*
 * Checks whether a query definition has a single relation expression with typed conditions, and
 * runs each of those conditions as a query on the project. The check turns a com::Error into
 * false, while the fetch lets errors reach its caller. The build data receives the results only
 * after the last query has returned, so a failure midway leaves its earlier results in place.
 */
#include "builder/relationfilters.h"

#include "builder/viewbuilderdata.h"
#include "outside/services.h"

#include "com/error.h"

namespace vlipos {

namespace {
constexpr int32_t kCriteriaForm = 2;

int32_t countOf(const Outside& collection) {
    return collection.get("Count").toLong();
}
}  // namespace

// Type 5 with criteria X gives "ReqType.Key(5) 5.Criteria(X)".
QString relFilterQueryText(int32_t typeKey, const QString& criteria) {
    const QString type = QString::number(typeKey);
    return QStringLiteral("ReqType.Key(") + type + QStringLiteral(") ") + type + QStringLiteral(".Criteria(") + criteria +
           QLatin1Char(')');
}

bool hasRelTypedComplexExpression_(const Outside&, const Outside& queryDef) {
    if (!queryDef)
        return false;
    try {
        const Outside rels = queryDef.object("RelExpressions");
        if (countOf(rels) != 1)
            return false;
        return countOf(rels.object("Item", int32_t(1)).object("TypedComplexExpressions")) > 0;
    } catch (const com::Error&) {
        return false;
    }
}

void fetchRelFilterQueryResults_(const Outside& project, ViewBuilderData& data) {
    const Outside& queryDef = data.getQueryDef();
    const Outside rels = queryDef.object("RelExpressions");
    if (countOf(rels) != 1)
        return;
    const com::Ptr<scripting::Dictionary> results = createDictionary();
    for (int32_t i = 1; i <= countOf(rels); ++i) {
        const Outside typed = rels.object("Item", i).object("TypedComplexExpressions");
        for (int32_t j = 1; j <= countOf(typed); ++j) {
            const Outside expression = typed.object("Item", j);
            const int32_t type = expression.get("TypeKey").toLong();
            // Made anew for each condition, because it is passed by reference and the call can
            // write to it.
            com::Variant form(kCriteriaForm);
            const QString criteria = expression.call("QueryString", com::Variant::byRef(form)).toString();
            com::Variant text(relFilterQueryText(type, criteria));
            com::Variant definition;
            com::Variant keys;
            project.call("QueryFetch", int32_t(1), int32_t(2), com::Variant::byRef(text), com::Variant::byRef(definition),
                         com::Variant::byRef(keys));
            // The count before the add, plus one, numbers the entries "1", "2", "3" in the order
            // of the conditions.
            results->add(QString::number(results->count() + 1), keys);
        }
    }
    data.setRelFilterQuerryResults(Outside(results));
}

}  // namespace vlipos
