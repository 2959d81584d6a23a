#include "namecopy.h"

#include "repository/dataservices/datarecordset.h"
#include "repository/dataservices/dataservices.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"

using namespace Qt::StringLiterals;

namespace reqnameconv {
namespace {

const QString kTableMarker = u"\u0005\u0001\u0006"_s;
constexpr int32_t kByKey = 1;

QString text(repository::DataRecordset& rows, const char16_t* field) {
    com::Variant status;
    const com::Variant value = rows.fieldValue(com::Variant(QString::fromUtf16(field)), status);
    return value.isNull() ? QString() : value.toString();
}

}  // namespace

CopyCounts copyAttributeToNames(repository::DataServices& data, repository::Project& project, int32_t typeKey,
                                int32_t attributeKey, const QString& versionReason, const NameDecision::Question& ask) {
    const QString r = kTableMarker + u"VLREQUIREMENTS"_s;
    const QString v = kTableMarker + u"VLUSERDEFINEDFIELDVALUES"_s;
    const QString sql = u"SELECT "_s + r + u".ID, "_s + r + u".REQUIREMENTNAME, "_s + v + u".FIELDID, "_s + v
                        + u".FIELDVALUE FROM ("_s + r + u" LEFT JOIN "_s + v + u" ON ("_s + r + u".ID="_s + v
                        + u".REQUIREMENTID)) WHERE "_s + r + u".REQUIREMENTTYPEID="_s + QString::number(typeKey);
    com::Variant status;
    const auto rows = data.getRecordset(sql, status, com::Variant(), com::Variant());
    NameDecision decision(ask);
    CopyCounts counts;
    for (; !rows->eof(); rows->moveNext()) {
        if (text(*rows, u"fieldid") != QString::number(attributeKey))
            continue;
        const auto outcome = decision.decide(text(*rows, u"RequirementName"), text(*rows, u"fieldvalue"));
        if (!outcome.update)
            continue;
        const auto requirement = project.getRequirement(com::Variant(text(*rows, u"Id").toInt()), kByKey, 1, com::Variant(0));
        requirement->setName(outcome.name);
        requirement->setVersionReason(versionReason);
        requirement->save();
        ++counts.updated;
        if (outcome.truncated)
            ++counts.truncated;
    }
    return counts;
}

}  // namespace reqnameconv
