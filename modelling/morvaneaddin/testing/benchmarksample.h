#pragma once

// What the add-in's benchmarks share: the sample's main project with the three back-link
// attributes on every requirement type, and the floor of a run of versioned saves.
#include "modelling/shared/backlinkattrs.h"
#include "repository/database/database.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <utility>
#include <vector>

namespace morvaneaddin::testing {

// The back-link attributes added to the types (in name order, given back): label -> field id.
inline QHash<QString, int32_t> addBackLinkAttributes(repository::testing::SampleModel& sample, QStringList& types) {
    types = sample.main().requirementTypes.keys();
    types.sort();
    QHash<QString, int32_t> fields;
    for (const char* label : modelling::backlink::kLabels)
        fields.insert(QLatin1String(label), repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(),
                                                                                 QLatin1String(label), types));
    return fields;
}

// One requirement's versioned save: its key and the attribute values (field id, text) it writes.
struct SavedRows {
    int32_t key = 0;
    std::vector<std::pair<int32_t, QString>> values;
};

// The rows the saves write (each requirement's new version, its values, a history row), as
// plainly as the engine allows: prepared statements in one transaction.
inline void writeSavesRows(repository::Database& db, const std::vector<SavedRows>& saves) {
    repository::Transaction transaction(db);
    for (const SavedRows& save : saves) {
        const QString version = QString::number(
            db.scalar(QStringLiteral("SELECT VERSIONNUMBER FROM VLREQUIREMENTS WHERE ID = ?"), {save.key}).toDouble() + 1);
        db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET VERSIONNUMBER = ?, VERSIONDATETIME = ? WHERE ID = ?"),
               {version, QDateTime::currentDateTime(), save.key});
        for (const auto& [field, value] : save.values)
            db.run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDVALUES SET FIELDVALUE = ? WHERE REQUIREMENTID = ? AND FIELDID = ?"),
                   {value, save.key, field});
        db.run(QStringLiteral("INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, "
                              "VERSIONDATETIME, VERSIONREASON, FLAGS, OVERFLOWIND) VALUES (?, ?, '', 1, ?, '', 0, 0)"),
               {save.key, version + QStringLiteral(".floor"), QDateTime::currentDateTime()});
    }
    transaction.commit();
}

}  // namespace morvaneaddin::testing
