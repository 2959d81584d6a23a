/*
 * Opens the picker through the project's application object and turns lists of keys into
 * requirement objects. requirementsOfKeys cuts its keys into chunks, has requirementKeyQuery write
 * the criteria for each, and gathers the items of the returned collections in one vector.
 */
#include "requirementpicker.h"

#include <QStringList>

#include <algorithm>

namespace vldiscussiongui {

using dialogs::LateBound;

LateBound openRequirementPicker(const LateBound& project) {
    const LateBound gui = project.object("Application").object("GUI");
    // Lookup by key (1), display mode 2 (unshown), display type 0 (a picker).
    return LateBound::of(gui.call("Display", project.ptr(), QStringLiteral("VlRequirementGUI.ReqBrowser"), int32_t(1), int32_t(2),
                                  int32_t(0)));
}

QString requirementKeyQuery(const std::vector<int32_t>& keys) {
    QStringList texts;
    for (const int32_t key : keys)
        texts << QString::number(key);
    return QStringLiteral("Requirement.Criteria(-1 in ") + texts.join(u',') + u')';
}

std::vector<LateBound> requirementsOfKeys(const LateBound& project, const std::vector<int32_t>& keys) {
    std::vector<LateBound> found;
    // With 600 keys the chunks start at 0, 254 and 508, and std::min ends the last one at 600, so
    // it holds 92 keys. An empty list runs no query.
    for (size_t start = 0; start < keys.size(); start += kKeysPerRequirementQuery) {
        const std::vector<int32_t> chunk(keys.begin() + qsizetype(start),
                                         keys.begin() + qsizetype(std::min(keys.size(), start + kKeysPerRequirementQuery)));
        const LateBound requirements = project.object("GetRequirements", requirementKeyQuery(chunk), int32_t(4), int32_t(1),
                                                      int32_t(0), int32_t(1000), int32_t(2));
        // A chunk without a collection adds nothing; the later chunks are still asked for.
        if (!requirements)
            continue;
        const int32_t count = requirements.get("Count").toLong();
        for (int32_t i = 1; i <= count; ++i)
            if (const LateBound requirement = requirements.object("Item", i, int32_t(3)))
                found.push_back(requirement);
    }
    return found;
}

}  // namespace vldiscussiongui
