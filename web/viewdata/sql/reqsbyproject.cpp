/*
 * Groups requirement records by external project key in one pass over the row or column list. The
 * first record met for a key creates its project record, which describeRelatedProject fills in
 * unless the key is 0, the base project's. Later records of that key only extend its key list.
 * Each requirement then copies prefix and GUID from its project, so the project has to be
 * described before the copy. The joined key lists are stored on the projects after the pass.
 */
#include "sql/reqsbyproject.h"

#include "builder/projelemdata.h"
#include "builder/reqelemdata.h"
#include "builder/viewbuilderdata.h"
#include "service/ipos.h"
#include "outside/services.h"

#include "vlipos/vlipos.h"

#include <QHash>

#include <utility>
#include <vector>

namespace vlipos {

namespace {

constexpr int32_t kLookupByKey = 1;

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString projectMessage(IPOS* ipos, int32_t id, const com::Variant& first, const com::Variant& second) {
    const Outside resources = ipos ? ipos->loadResources__() : Outside();
    return resources.call("ResourceStringP", id, QString(), first, second).toString();
}

// A related project's record: its location, and its project or the reason it has none.
void describeRelatedProject(ProjElemData& record, ViewBuilderData& data, int32_t key, const QString& baseName) {
    // Extern is the starting assumption: it stays when the internal list lacks the key and also
    // when the lookup raises a com::Error.
    int32_t location = eProjLocs_XProjExtern;
    try {
        if (data.getInternalRelatedProjectsList()->exists(QString::number(key)))
            location = eProjLocs_XProjIntern;
    } catch (const com::Error&) {
    }
    record.setLocation(location);
    // A com::Error while the context is looked up leaves this empty, which then counts as a
    // project no longer related.
    Outside context;
    try {
        context = data.getBaseProject().object("RelatedProjectContexts").object("Item", key, kLookupByKey);
    } catch (const com::Error&) {
    }
    if (!context) {
        // An empty base name is passed on as empty text, not as a bare pair of quotes.
        record.setMessage(projectMessage(data.getIPOS(), eMsg_ExternalProjectNoLongerRelated, key,
                                         baseName.isEmpty() ? QString() : quoted(baseName)));
        return;
    }
    record.setProject(context.object("ThisProject"));
    // Prefix, GUID and message are set here only when the context gives no project object;
    // otherwise the record gets just the project.
    if (!record.getProject()) {
        record.setGUID(context.get("GUID").toString());
        const QString prefix = context.get("Prefix").toString();
        record.setPrefix(prefix);
        record.setMessage(projectMessage(data.getIPOS(), eMsg_ProjectNotOpen,
                                         prefix.isEmpty() ? QStringLiteral("with unknown prefix") : prefix,
                                         quoted(context.get("FullPath").toString())));
    }
}

}  // namespace

com::Ptr<scripting::Dictionary> buildReqsByProjectList(ViewBuilderData& data, int32_t queryLocation) {
    try {
        const bool row = queryLocation == eQueryLoc_Row;
        const com::SafeArray records = (row ? data.getReqsList() : data.getColReqsList())->items();
        const com::Ptr<scripting::Dictionary> result = createDictionary();
        const Outside& base = data.getBaseProject();
        const QString baseName = base ? base.get("Name").toString() : QString();
        // Each project's key list, joined here and set once.
        std::vector<std::pair<com::Ptr<ProjElemData>, QString>> keyLists;
        // Maps a project key to its position in keyLists. A position stays valid when the vector
        // grows, where a reference would not.
        QHash<int32_t, size_t> listOf;
        for (const com::Variant& item : records.elements()) {
            const com::Ptr<ReqElemData> requirement = reqElemDataOf(item);
            if (!requirement)
                continue;
            const int32_t key = row ? requirement->getExtProjKey() : requirement->getColExtProjKey();
            const QString requirementKey = QString::number(requirement->getKey());
            com::Ptr<ProjElemData> project;
            // The search uses the key's decimal text while the record is added under
            // getDerivedKey(); both must agree, or a second requirement of the same project would
            // not find it.
            if (const com::Variant* found = result->find(QString::number(key)))
                project = projElemDataOf(*found);
            if (project) {
                // Requirements 5, 8 and 9 of one project give "5,8,9". The first key is stored
                // when the project is created, so a comma goes before each later one.
                QString& keys = keyLists[listOf.value(key)].second;
                keys += QLatin1Char(',');
                keys += requirementKey;
            } else {
                project = com::makeObject<ProjElemData>();
                project->setExtProjKey(key);
                project->setBuilderData(requirement->getBuilderData());
                if (key != 0) {
                    describeRelatedProject(*project, data, key, baseName);
                } else {
                    project->setLocation(eProjLocs_Base);
                    project->setProject(base);
                }
                // The size is taken before the pair is appended, so it equals the index the new
                // pair gets.
                listOf.insert(key, keyLists.size());
                keyLists.emplace_back(project, requirementKey);
                result->add(project->getDerivedKey(), com::Variant(project));
            }
            // The project's location bits are added to the requirement's own, and only when it
            // carries the related or the submitted bit.
            if (requirement->getLocation() & (eReqLocsModifier_Related | eReqLocsModifier_Submitted))
                requirement->setLocation(requirement->getLocation() | project->getLocation());
            requirement->setProjPrefix(project->getPrefix());
            requirement->setProjGUID(project->getGUID());
        }
        for (const auto& [project, keys] : keyLists)
            row ? project->setKeys(keys) : project->setColKeys(keys);
        return result;
    } catch (...) {
        reportCaught(data.getIPOS(), QStringLiteral("VlIPOS.modIPOS.buildReqsByProjectList"));
    }
}

}  // namespace vlipos
