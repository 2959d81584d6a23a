/*
 * Converts between the forms in which requirement keys travel: tags, comma-separated key text and
 * arrays. keyListToArray builds on takeFirstKey, which shortens the list it is given by one key
 * per call.
 */
#include "requirementkeys.h"

#include "errorbox.h"

#include "com/safearray.h"

namespace vldiscussiongui {

QString resolveReqKeys(const QString& tags, const dialogs::LateBound& project) {
    QStringList keys;
    const bool resolved = reportFailure(QStringLiteral("frmDiscussFilter - ResolveReqKeys"), [&] {
        QString rest = tags;
        // For "A, B" the first pass looks up "A" and leaves "B", trimmed after the comma. Tags
        // without a requirement are skipped, and a failure discards the keys found so far.
        while (!rest.isEmpty()) {
            const qsizetype comma = rest.indexOf(u',');
            const QString tag = comma < 0 ? rest : rest.left(comma);
            const dialogs::LateBound requirement = project.object("GetRequirement", tag, int32_t(2), int32_t(2), int32_t(0));
            if (requirement)
                keys << QString::number(requirement.get("Key").toLong());
            if (comma < 0)
                break;
            rest = rest.mid(comma + 1).trimmed();
        }
    });
    return resolved ? keys.join(u',') : QString();
}

int32_t takeFirstKey(QString& keys) {
    int32_t key = 0;
    reportFailure(QStringLiteral("modDiscuss - GetKeys"), [&] {
        const qsizetype comma = keys.indexOf(u',');
        // Converted before the list is shortened, so if the conversion throws, the list stays as
        // it was and 0 is returned.
        key = com::Variant(comma < 0 ? keys : keys.left(comma)).toLong();
        keys = comma < 0 ? QString() : keys.mid(comma + 1);
    });
    return key;
}

com::Variant keyListToArray(const QString& keys) {
    // "4,7,9" has two commas, giving the bounds 0 to 2. An empty text still gives one element,
    // which the loop leaves unassigned.
    const int32_t last = int32_t(keys.count(u','));
    com::SafeArray array(com::VarType::Long, {com::Bounds{0, last}});
    QString rest = keys;
    for (int32_t i = 0; !rest.isEmpty() && i <= last; ++i)
        array.put({i}, com::Variant(takeFirstKey(rest)));
    return com::Variant(std::move(array));
}

std::vector<int32_t> pickedRequirementKeys(const com::Variant& requirementKeys) {
    std::vector<int32_t> keys;
    const com::Variant& value = requirementKeys.value();
    if (!value.isArray())
        return keys;
    const com::SafeArray& array = value.toArray();
    if (array.rank() == 1) {
        for (int32_t i = array.lowerBound(1); i <= array.upperBound(1); ++i)
            keys.push_back(array.get(i).toLong());
    } else if (array.rank() == 2) {
        const com::Bounds rows = array.bounds(1);
        const com::Bounds columns = array.bounds(2);
        // One row with three columns gives three keys read across; three rows with two columns
        // give the three keys of the first column.
        if (rows.count() == 1 && columns.count() > 1) {
            for (int32_t c = columns.lower; c <= columns.upper; ++c)
                keys.push_back(array.get(rows.lower, c).toLong());
        } else {
            for (int32_t r = rows.lower; r <= rows.upper; ++r)
                keys.push_back(array.get(r, columns.lower).toLong());
        }
    }
    return keys;
}

}  // namespace vldiscussiongui
