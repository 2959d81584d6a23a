/*
 * Copies the values of one attribute into the names of the requirements of one type, and counts
 * the rows such a run will go through. Both functions build their query on the same join and
 * condition, so the count matches the number of visited calls as long as the data does not change
 * in between. NameDecision settles for each matching row whether the name changes and to what,
 * putting questions to the caller through a callback.
 */
#include "namecopy.h"

#include "opendatabase.h"

#include "repository/dataservices/datarecordset.h"
#include "repository/dataservices/dataservices.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"

using namespace Qt::StringLiterals;

namespace reqnameconv {
namespace {

constexpr int32_t kByKey = 1;

QString text(repository::DataRecordset& rows, const char16_t* field) {
    com::Variant status;
    const com::Variant value = rows.fieldValue(com::Variant(QString::fromUtf16(field)), status);
    // A null field becomes an empty string, as happens for the value columns of a requirement that
    // has no values.
    return value.isNull() ? QString() : value.toString();
}

// "(R LEFT JOIN V ON (R.ID=V.REQUIREMENTID)) WHERE R.REQUIREMENTTYPEID=<type>"
QString requirementsWithValues(int32_t typeKey) {
    const QString r = kTableMarker + u"VLREQUIREMENTS"_s;
    const QString v = kTableMarker + u"VLUSERDEFINEDFIELDVALUES"_s;
    // The left join keeps requirements without values as one row each, and gives one row per value
    // otherwise. A requirement with three values thus counts as three rows.
    return u"("_s + r + u" LEFT JOIN "_s + v + u" ON ("_s + r + u".ID="_s + v + u".REQUIREMENTID)) WHERE "_s + r
           + u".REQUIREMENTTYPEID="_s + QString::number(typeKey);
}

}  // namespace

CopyCounts copyAttributeToNames(repository::DataServices& data, repository::Project& project, int32_t typeKey,
                                int32_t attributeKey, const QString& versionReason, const NameQuestion& ask,
                                const RowVisited& visited) {
    const QString r = kTableMarker + u"VLREQUIREMENTS"_s;
    const QString v = kTableMarker + u"VLUSERDEFINEDFIELDVALUES"_s;
    const QString sql = u"SELECT "_s + r + u".ID, "_s + r + u".REQUIREMENTNAME, "_s + r + u".REQUIREMENTTEXT, "_s + v
                        + u".FIELDID, "_s + v + u".FIELDVALUE  FROM "_s + requirementsWithValues(typeKey) + u" ORDER BY "_s + r
                        + u".ID"_s;
    com::Variant status;
    const auto rows = data.getRecordset(sql, status, com::Variant(), com::Variant());
    QString requirementText;
    // The callback reads requirementText by reference, so the loop must set it before calling
    // decide, or the question would show an earlier requirement's text. One decision object serves
    // the whole run.
    NameDecision decision([&](const QString& currentName, const QString& value) { return ask(currentName, requirementText, value); });
    CopyCounts counts;
    const QString attribute = QString::number(attributeKey);
    for (; !rows->eof(); rows->moveNext()) {
        // The attribute is filtered here and not in the SQL, so rows of other attributes still
        // reach visited. Keys are compared as text; a null field id reads as empty and never
        // matches.
        if (text(*rows, u"fieldid") == attribute) {
            requirementText = text(*rows, u"RequirementText");
            const auto outcome = decision.decide(text(*rows, u"RequirementName"), text(*rows, u"fieldvalue"));
            if (outcome.update) {
                const auto requirement =
                    project.getRequirement(com::Variant(text(*rows, u"Id").toInt()), kByKey, 1, com::Variant(0));
                requirement->setName(outcome.name);
                requirement->setVersionReason(versionReason);
                requirement->save();
                // Counted only after save returns. An exception from it ends the loop, and the
                // caller gets no counts.
                ++counts.updated;
                if (outcome.truncated)
                    ++counts.truncated;
            }
        }
        // Called for skipped rows as well, to keep step with countCopyRows; the callback may be
        // empty.
        if (visited)
            visited();
    }
    return counts;
}

int32_t countCopyRows(repository::DataServices& data, int32_t typeKey) {
    com::Variant status;
    const auto rows = data.getRecordset(u"SELECT COUNT(*) FROM "_s + requirementsWithValues(typeKey), status, com::Variant(),
                                        com::Variant());
    return rows->eof() ? 0 : int32_t(rows->value(0).toLong());
}

}  // namespace reqnameconv
