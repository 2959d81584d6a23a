#include "requirementcriteria.h"

#include "repository/query/querywriter.h"

namespace modelling {

QString requirementsByAttributeCriteria(int32_t typeKey, int32_t attribute, const QString& value) {
    const QString key = QString::number(typeKey);
    return QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 = %3)")
        .arg(key, QString::number(attribute), repository::quoteQueryLiteral(value));
}

}  // namespace modelling
