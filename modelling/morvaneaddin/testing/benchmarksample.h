#pragma once

// What the add-in's benchmarks share: the sample's main project with the three back-link
// attributes on every requirement type.
#include "modelling/shared/backlinkattrs.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"

#include <QHash>
#include <QStringList>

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

}  // namespace morvaneaddin::testing
