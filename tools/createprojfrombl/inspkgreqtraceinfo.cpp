/*
 * Imports the traces between requirements, both inside the project and to other projects, and the
 * views of the packages. CopyXMLPkgTraceInfo runs the step: it opens the parking file, reads the
 * requirement IDs, resolves what the open external projects had parked for this baseline, and then
 * walks the package tree. A trace whose external project has no mapping yet is parked in an XML
 * file in the project's folder. When that other project is imported with this one open,
 * resolveParkedTraces writes the waiting rows. m_parked, m_currentReq and the two flags carry
 * parked traces from CopyCPTInfo up to CopyXMLReqTraces.
 */
#include "inspkgreqtraceinfo.h"

#include "commitbatches.h"
#include "guidmapfile.h"
#include "importdata.h"
#include "insviewinfo.h"
#include "modwizard.h"
#include "packagefiles.h"
#include "projectcalls.h"
#include "xmlvalues.h"

#include "xml/nodelist.h"

#include "repository/database/database.h"

#include "scripting/fileoperations.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace createprojfrombl {
namespace {

constexpr int32_t kViewsFailed = 20064;
constexpr int32_t kImportingTraces = 20066;
constexpr int32_t kTracesFrom = 20067;
constexpr int32_t kTracesTo = 20068;
constexpr int32_t kParkedNotWritten = 20106;
constexpr int32_t kNoExternalEnd = 20107;
constexpr int32_t kExternalRowFailed = 20108;
constexpr int32_t kObjectNotSet = 91;
const QString kLineBreak = QStringLiteral("\r\n");
// The name is used for this project's file and for those in the external projects' folders, so the
// writing and the reading side must keep the same name.
const QString kParkingFile = QStringLiteral("UnResExtTraces.xml");
// Stored in the DIR attribute of parked traces and read back by a later import, so the spelling is
// part of the file format. On reading, TFROM is compared for and any other text counts as a
// trace-to.
const QString kTo = QStringLiteral("TTO");
const QString kFrom = QStringLiteral("TFROM");

using modWizard::FormatSQLValue;

QString traceInsert(const std::array<com::Variant, 7>& values) {
    // Built on the first call and kept for the rest of the process; the seven values must follow
    // the order of its columns.
    static const QString head = [] {
        QString text = QStringLiteral("INSERT INTO ") + modWizard::Table(QStringLiteral("VlToRelationships")) + QStringLiteral(" (") +
                       kLineBreak;
        for (const char* column : {"REQUIREMENTID", "EXTERNALPROJECTID", "TOID", "EXTERNALPROJECTTOID", "TYPE", "STATE"})
            text += QLatin1String(column) + QStringLiteral(", ") + kLineBreak;
        return text + QStringLiteral("VERSIONNUMBER") + kLineBreak + QStringLiteral(") VALUES (");
    }();
    QStringList literals;
    for (const com::Variant& v : values)
        literals << FormatSQLValue(v);
    return head + literals.join(QStringLiteral(", ") + kLineBreak) + kLineBreak + u')';
}



// Line breaks and other text between elements do not count, so an element left with nothing but
// white space is treated as empty.
bool hasElementChildren(const xml::Node& node) {
    for (const com::Ptr<xml::Node>& c : node.children())
        if (c->nodeType() == xml::NodeType::Element)
            return true;
    return false;
}

QString attributeText(xml::Node& e, const QString& name) {
    const com::Variant v = xmlvalues::attribute(e, name);
    return v.isNull() ? QString() : v.toString();
}

int32_t wholeOr0(const QString& text) {
    return xmlvalues::wholeNumberOf(text).value_or(0);
}

}  // namespace

// Both project columns are 0 when the two ends lie in this project. A trace from 12 to 15 stores
// REQUIREMENTID 12 and TOID 15.
QString InsPkgReqTraceInfo::GetTraceInsertSQL(int32_t reqId, int32_t toId, int32_t state, const QString& version) {
    return traceInsert({com::Variant(reqId), com::Variant(0), com::Variant(toId), com::Variant(0), com::Variant(0),
                        com::Variant(state), com::Variant(version)});
}

// The project's row ID goes beside whichever end is external. With local 12, external 40 and
// project row 3, a trace to the external side stores 12, 0, 40, 3; one from it stores 40, 3, 12,
// 0. Swapping the order would turn the trace round or tie the wrong end to the project.
QString InsPkgReqTraceInfo::GetCPTInsertSQL(int32_t localReqId, int32_t externalReqId, int32_t externalProjectId, int32_t state,
                                            const QString& version, bool fromExternal) {
    if (fromExternal)
        return traceInsert({com::Variant(externalReqId), com::Variant(externalProjectId), com::Variant(localReqId), com::Variant(0),
                            com::Variant(0), com::Variant(state), com::Variant(version)});
    return traceInsert({com::Variant(localReqId), com::Variant(0), com::Variant(externalReqId), com::Variant(externalProjectId),
                        com::Variant(0), com::Variant(state), com::Variant(version)});
}

// True when the traced tag without its last part equals the prefix. "PR1.2.3" is a child of
// "PR1.2" but not of "PR1", as only the direct parent counts. A tag without a dot has an empty
// parent and matches only an empty prefix.
bool InsPkgReqTraceInfo::IsParentChild(const QString& tracedTag, const QString& prefix) {
    const qsizetype dot = tracedTag.lastIndexOf(u'.');
    return (dot < 0 ? QString() : tracedTag.left(dot)) == prefix;
}

void InsPkgReqTraceInfo::openParkingDocument(const QString& path) {
    m_parked = com::makeObject<xml::Document>();
    // A file from an earlier run is loaded, so its parked traces stay and new ones are added
    // behind them.
    if (QFileInfo::exists(path) && m_parked->load(com::Variant(path)))
        m_parkedRoot = m_parked->documentElement();
    if (!m_parkedRoot) {
        m_parked = com::makeObject<xml::Document>();
        m_parked->appendChild(m_parked->createProcessingInstruction(QStringLiteral("xml"),
                                                                    QStringLiteral("version=\"1.0\" standalone=\"yes\"")));
        m_parkedRoot = m_parked->appendChild(m_parked->createElement(QStringLiteral("PROJECT")));
    }
}

// Runs the steps in a fixed order. Parking opens first because the walk creates its elements in
// that document. The requirement IDs come next, since both later steps look them up. Parked traces
// are resolved before the walk because they fill extReqIdMap, which CopyCPTInfo reads.
bool InsPkgReqTraceInfo::CopyXMLPkgTraceInfo(repository::DataServices& data, com::Dispatchable& project) {
    try {
        m_parkedTo = m_parkedFrom = m_failed = false;
        m_savedReqMaps.clear();
        const QString parkingPath = projectcalls::folderOf(project) + u'/' + kParkingFile;
        openParkingDocument(parkingPath);
        const std::optional<QString> rootGuid = packagefiles::rootPackageGuid(m_context, QStringLiteral("CopyXMLPkgTraceInfo"));
        if (!rootGuid)
            return false;
        readRequirementIds(data, project);
        const bool resolved = processUnResExtTracesOfExtProjects(data, project);
        // The walk runs even when some parked traces could not be resolved. The lambda limits the
        // life of the batches, which end before the parking file is saved and the external
        // projects are closed.
        const bool walked = [&] {
            CommitBatches batches(data);
            return AddXMLPackageTraces(*rootGuid, data, project, batches);
        }();
        // Saved whether or not the walk succeeded, so the traces parked up to that point are kept.
        m_parked->save(com::Variant(parkingPath));
        // The saved maps hold data services of the external projects, so they are dropped before
        // those projects are closed.
        m_savedReqMaps.clear();
        m_requirementIds.clear();
        // Closed in the reverse order of opening, after the last use of their data.
        for (auto it = m_context.openExtProjects.rbegin(); it != m_context.openExtProjects.rend(); ++it)
            com::callMethod(*it->project, com::MemberName("CloseProject"));
        m_context.openExtProjects.clear();
        // m_failed brings in the cross-project rows that failed, since the callers of CopyCPTInfo
        // do not look at its result.
        return resolved && walked && !m_failed;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLPkgTraceInfo"), error);
        return false;
    }
}

bool InsPkgReqTraceInfo::processUnResExtTracesOfExtProjects(repository::DataServices& data, com::Dispatchable& project) {
    // Created when there is none yet; entries already in it are kept. Each external project adds
    // to the same map.
    if (!m_context.extReqIdMap)
        m_context.extReqIdMap.emplace();
    bool result = true;
    // Every external project is examined: one without parked traces or with a failure leaves the
    // others to be resolved.
    for (auto it = m_context.openExtProjects.rbegin(); it != m_context.openExtProjects.rend(); ++it) {
        try {
            if (!resolveParkedTraces(*it, data, project))
                result = false;
        } catch (const com::Error& error) {
            m_context.addTextResultsLine(m_context.resourceText(kParkedNotWritten, {it->guid, error.description()}));
            m_context.showError(QStringLiteral("processUnResExtTracesOfExtProjects"), error, error.description());
            result = false;
        }
    }
    return result;
}

// Works with the roles reversed: the rows go into the external project's database, where this
// project is the external one. True means nothing was left waiting, which includes having no
// parking file. Entries that cannot be written stay in the file for another import.
bool InsPkgReqTraceInfo::resolveParkedTraces(const OpenExtProject& external, repository::DataServices& data,
                                             com::Dispatchable& project) {
    const QString path = projectcalls::folderOf(*external.project) + u'/' + kParkingFile;
    // The pattern takes the baseline's GUID as a literal: only a GUID-shaped one selects.
    if (!QFileInfo::exists(path) || !modWizard::IsGUIDText(m_context.settings.baselineGuid))
        return true;
    const auto file = com::makeObject<xml::Document>();
    if (!file->load(com::Variant(path)))
        throw com::Error(kObjectNotSet, QStringLiteral("processUnResExtTracesOfExtProjects"),
                         QStringLiteral("%1 could not be read.").arg(path));
    const com::Ptr<xml::Node> root = file->documentElement();
    // Selects the traces parked for this baseline; those waiting for other projects are left in
    // the file untouched.
    const com::Ptr<xml::NodeList> entries =
        file->selectNodes(QStringLiteral("//URTRACE[@EPGUID='") + m_context.settings.baselineGuid + QStringLiteral("']"));
    bool ok = true;
    QString why;
    try {
        const com::Ptr<repository::DataServices> externalData = projectcalls::dataServicesOf(*external.project);
        // The row that stands for this project in the other project's table. Without it no trace
        // can be written, so all the selected entries stay parked.
        const std::optional<int32_t> rowId = GetExtProjectID(projectcalls::getText(project, "GUID"), *externalData);
        for (int32_t i = entries->length() - 1; i >= 0; --i) {
            const com::Ptr<xml::Node> entry = entries->item(i);
            const com::Ptr<xml::Node> owner = entry->parentNode();
            const QString externalReqGuid = attributeText(*owner, QStringLiteral("OLDGUID"));
            const QString externalReqId = attributeText(*owner, QStringLiteral("NEWREQID"));
            // Noted before the trace is tried, so the walk can find this external requirement even
            // if the entry stays parked. The first ID noted for a GUID is kept.
            if (!m_context.extReqIdMap->contains(externalReqGuid))
                m_context.extReqIdMap->insert(externalReqGuid, externalReqId);
            // The TRID of a parked trace is the old GUID of a requirement of this baseline, so it
            // is translated like any other from the package files.
            const int32_t newId = requirementId(attributeText(*entry, QStringLiteral("TRID")), data);
            if (newId == -1 || !rowId) {
                // Stays parked; the lookup named the missing requirement.
                ok = false;
                continue;
            }
            // The owner's requirement is the local end here and the requirement of this project
            // the external one. For owner 40, new ID 12 and project row 3, DIR "TFROM" gives a
            // trace from 12 in project 3 to 40.
            importdata::execute(*externalData, GetCPTInsertSQL(wholeOr0(externalReqId), newId, *rowId,
                                                               wholeOr0(attributeText(*entry, QStringLiteral("State"))),
                                                               attributeText(*entry, QStringLiteral("TRVer")),
                                                               attributeText(*entry, QStringLiteral("DIR")) == kFrom));
            // The entry leaves the file only once its row is written.
            owner->removeChild(entry);
            // The element of the requirement goes with its last trace, so that the check of the
            // root below can tell when nothing is parked any more.
            if (!hasElementChildren(*owner))
                owner->parentNode()->removeChild(owner);
        }
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("processUnResExtTracesOfExtProjects"), error, error.description());
        why = error.description();
        ok = false;
    }
    if (!ok)
        m_context.addTextResultsLine(m_context.resourceText(kParkedNotWritten, {external.guid, why}));
    // Reached after an error in the loop too. Entries already written have left the document, and
    // saving it keeps the next import from inserting them a second time. A file with nothing left
    // in it is deleted.
    if (hasElementChildren(*root))
        file->save(com::Variant(path));
    else
        scripting::fileops::deleteFile(path, true);
    return ok;
}

// The data services decide whose list is searched: CopyCPTInfo passes this project's,
// resolveParkedTraces the other project's. No row gives no value, which the callers must not
// replace by 0, because 0 in a trace row stands for the project itself.
std::optional<int32_t> InsPkgReqTraceInfo::GetExtProjectID(const QString& projectGuid, repository::DataServices& searched) {
    const com::Ptr<repository::DataRecordset> rows = importdata::getRecordset(
        searched, QStringLiteral("SELECT VlGUID, ID FROM ") + modWizard::Table(QStringLiteral("vlExternalProjects")) +
                      QStringLiteral(" WHERE VlGUID = ") + FormatSQLValue(com::Variant(projectGuid)));
    if (rows->eof())
        return std::nullopt;
    return modWizard::ToLong(importdata::field(*rows, 1));
}

// Goes in two steps: the saved map of the external project turns the old requirement GUID into its
// new one, then that project's database gives the ID.
std::optional<int32_t> InsPkgReqTraceInfo::FindExtReqIDInSavedMap(const QString& projectGuid, const QString& reqGuid) {
    auto saved = m_savedReqMaps.find(projectGuid);
    if (saved == m_savedReqMaps.end()) {
        SavedReqMap read;
        const auto external = std::find_if(m_context.openExtProjects.begin(), m_context.openExtProjects.end(),
                                           [&](const OpenExtProject& open) { return open.guid == projectGuid; });
        if (external != m_context.openExtProjects.end()) {
            read.map = guidmapfile::read(projectcalls::folderOf(*external->project) + u'/' + guidmapfile::kRequirements, projectGuid);
            if (read.map)
                read.data = projectcalls::dataServicesOf(*external->project);
        }
        // Stored also when the project is not open or has no readable map, so a failed search is
        // remembered and the file is read at most once for each project in a run.
        saved = m_savedReqMaps.insert(projectGuid, read);
    }
    if (!saved->map)
        return std::nullopt;
    // An empty text means the map does not know the requirement. The data services are set
    // whenever the map is, so they can be used here.
    const QString newGuid = saved->map->find(reqGuid);
    return newGuid.isEmpty() ? std::nullopt : modWizard::FindReqID(*saved->data, newGuid);
}

// Handles one package and then its children. The traces come first, then the views, then the child
// packages, and a False from any of them ends the walk.
bool InsPkgReqTraceInfo::AddXMLPackageTraces(const QString& packageGuid, repository::DataServices& data, com::Dispatchable& project,
                                             CommitBatches& batches) {
    try {
        // The file is read twice as a stream: for the package itself, then for the traces of one
        // requirement after another.
        const QString source = QStringLiteral("AddXMLPackageTraces");
        const com::Ptr<xml::Node> package = packagefiles::packageElement(m_context, packageGuid, source);
        m_context.addTextResultsLine(m_context.resourceText(kImportingTraces, {xmlvalues::childTextOr(*package, QStringLiteral("PkgName"))}));
        // The callback writes the traces of one requirement while the file is being read. Its
        // False makes the walk fail, which shows here as no element.
        const bool walked = bool(packagefiles::packageElement(m_context, packageGuid, source, [&](xml::Node& req) {
            batches.next();
            return CopyXMLReqTraces(req, data, project);
        }));
        if (!walked) {
            m_context.showMessage(QStringLiteral("Unable to insert package requirement trace information"));
            return false;
        }
        // Committed before the package's views and its child packages.
        batches.finish();
        // The package key is looked up by GUID again, because this walk hands down GUIDs and not
        // keys.
        InsViewInfo views(m_context);
        if (!views.CopyXMLPkgViewInfo(*package, GetPackageID(packageGuid, data, project), data, project)) {
            m_context.showMessage(m_context.resourceText(kViewsFailed));
            return false;
        }
        for (const QString& child : packagefiles::childGuids(package.get()))
            if (!AddXMLPackageTraces(child, data, project, batches))
                return false;
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("AddXMLPackageTraces"), error);
        return false;
    }
}

// Loads the ID of each requirement of the project once, so that the many lookups of the walk need
// no query of their own. It must run after the requirements are imported; one added later is found
// through the slower lookup in requirementId.
void InsPkgReqTraceInfo::readRequirementIds(repository::DataServices& data, com::Dispatchable& project) {
    m_requirementIds.clear();
    const QString requirements = modWizard::Table(QStringLiteral("vlRequirements"));
    const QString links = modWizard::Table(QStringLiteral("vlProjectRequirements"));
    const QString sql = QStringLiteral("SELECT ") + requirements + QStringLiteral(".VLGUID, ") + requirements + QStringLiteral(".ID FROM ") +
                        requirements + QStringLiteral(", ") + links + QStringLiteral(" WHERE ") + links +
                        QStringLiteral(".REQUIREMENTID = ") + requirements + QStringLiteral(".ID AND ") + links +
                        QStringLiteral(".PROJECTID = ") + FormatSQLValue(com::Variant(projectcalls::getLong(project, "Key")));
    // Row by row into the map: no result set of the whole table is made.
    data.database()->forEachRow(sql, {}, [&](const repository::RowView& row) {
        // The key is a QUuid, so two spellings of the same GUID that differ in letter case meet in
        // the map. Text that yields no key is left out here.
        if (const std::optional<QUuid> key = writtenGuid(row.text(0)))
            m_requirementIds.insert(*key, row.integer(1));
    });
}

// Takes the old GUID to the new one and then looks in memory. A GUID without a usable mapping, or
// one not loaded by readRequirementIds, falls through to the database lookup, whose -1 the callers
// test for.
int32_t InsPkgReqTraceInfo::requirementId(const QString& oldGuid, repository::DataServices& data) {
    const QString newGuid = m_context.reqGuidMap.item(oldGuid);
    if (const std::optional<QUuid> key = writtenGuid(newGuid))
        if (const auto known = m_requirementIds.constFind(*key); known != m_requirementIds.cend())
            return *known;
    return modWizard::GetNewReqID(m_context, data, oldGuid);
}

int32_t InsPkgReqTraceInfo::GetPackageID(const QString& packageGuid, repository::DataServices& data, com::Dispatchable& project) {
    const com::Ptr<repository::DataRecordset> rows = importdata::openRecordset(
        data, QStringLiteral("SELECT  VLGUID, ID  FROM ") + modWizard::Table(QStringLiteral("VlPackages")) + QStringLiteral(" WHERE VLGUID=") +
                  FormatSQLValue(com::Variant(m_context.guidMap.find(packageGuid))),
        importdata::kPackageRows);
    // Field 1 is the ID. A package that has no row gets the key of the project's root package, so
    // its views are placed there.
    if (!rows->eof())
        return modWizard::ToLong(importdata::field(*rows, 1));
    const com::Variant root = com::callMethod(project, com::MemberName("GetRootPackage"), int32_t(0));
    return projectcalls::getLong(*root.toObject(), "Key");
}

// Does for a package element held in memory what the streamed walk does for a file. An absent
// Requirements element means no traces and is no error, while an absent package is one. The
// parking document must be open before the call.
bool InsPkgReqTraceInfo::CopyXMLPkgReqTraceInfo(xml::Node* package, repository::DataServices& data, com::Dispatchable& project) {
    try {
        if (!package)
            throw com::Error(kObjectNotSet, QStringLiteral("CopyXMLPkgReqTraceInfo"), QStringLiteral("The package file has no package."));
        const com::Ptr<xml::Node> requirements = package->selectSingleNode(QStringLiteral("Requirements"));
        if (!requirements)
            return true;
        const com::Ptr<xml::NodeList> reqs = requirements->getElementsByTagName(QStringLiteral("Req"));
        for (int32_t i = 0; i < reqs->length(); ++i)
            if (!CopyXMLReqTraces(*reqs->item(i), data, project))
                return false;
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLPkgReqTraceInfo"), error);
        return false;
    }
}

bool InsPkgReqTraceInfo::CopyXMLReqTraces(xml::Node& req, repository::DataServices& data, com::Dispatchable& project) {
    try {
        // The flags belong to one requirement and are cleared for each, or a requirement without
        // parked traces would be added to the file because of an earlier one.
        m_parkedTo = m_parkedFrom = false;
        const com::Ptr<xml::Node> tracesTo = req.selectSingleNode(QStringLiteral("TTo"));
        const QString guid = xmlvalues::childTextOr(req, QStringLiteral("GUID"));
        const QString prefix = xmlvalues::childTextOr(req, QStringLiteral("RPre"));
        const int32_t id = requirementId(guid, data);
        // The traces have no end to start from without the requirement, so this ends the walk.
        if (id == -1)
            return false;
        // Created for each requirement but not yet part of the tree. CopyCPTInfo hangs parked
        // traces on it, and it is appended to the root below when there is at least one; otherwise
        // it is dropped.
        m_currentReq = m_parked->createElement(QStringLiteral("REQURCPT"));
        // OLDGUID and NEWREQID are what resolveParkedTraces reads back as the owner's GUID and ID
        // when the other project is imported.
        m_currentReq->setAttribute(QStringLiteral("OLDGUID"), com::Variant(guid));
        m_currentReq->setAttribute(QStringLiteral("NEWREQID"), com::Variant(id));
        if (tracesTo) {
            m_context.addTextResultsLine(m_context.resourceText(kTracesFrom, {prefix}));
            if (!CopyReqTraceInfo(*tracesTo, id, prefix, data, project))
                return false;
        }
        if (!ProcessTFromsForCPTs(req, data, project))
            return false;
        if (m_parkedTo || m_parkedFrom)
            m_parkedRoot->appendChild(m_currentReq);
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLPkgReqTraceInfo"), error);
        return false;
    }
}

bool InsPkgReqTraceInfo::CopyReqTraceInfo(xml::Node& tracesTo, int32_t reqId, const QString& prefix, repository::DataServices& data,
                                          com::Dispatchable& project) {
    try {
        const com::Ptr<xml::NodeList> traces = tracesTo.getElementsByTagName(QStringLiteral("TReq"));
        for (int32_t i = 0; i < traces->length(); ++i) {
            xml::Node& trace = *traces->item(i);
            // An external project GUID marks a trace that leaves the project. Its result is not
            // tested here: a failure is kept in m_failed, and the remaining traces are still
            // imported.
            if (!xmlvalues::childTextOr(trace, QStringLiteral("EPGUID")).isEmpty()) {
                CopyCPTInfo(trace, reqId, data, project, false);
                continue;
            }
            const QString version = xmlvalues::childTextOr(trace, QStringLiteral("TRVer"));
            const int32_t state = wholeOr0(xmlvalues::childTextOr(trace, QStringLiteral("State")));
            const QString tag = xmlvalues::childTextOr(trace, QStringLiteral("TRTag"));
            const int32_t toId = requirementId(xmlvalues::childTextOr(trace, QStringLiteral("TRID")), data);
            // Covers both an empty TRID and a requirement that was not imported. The trace is left
            // out with a line in the results, and the step does not fail.
            if (toId <= 0) {
                m_context.addTextResultsLine(QStringLiteral("Empty elements were skipped"));
                continue;
            }
            // A requirement and its direct child are already tied by the hierarchy, so no trace
            // row is written. For prefix "PR1", a trace to "PR1.2" is skipped and one to "PR1.2.1"
            // is written.
            if (IsParentChild(tag, prefix)) {
                m_context.addTextResultsLine(QStringLiteral("Not adding the trace as it is parent child relationship: ") + tag +
                                             QStringLiteral(" And ") + prefix);
                continue;
            }
            importdata::execute(data, GetTraceInsertSQL(reqId, toId, state, version));
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyReqTraceInfo"), error);
        return false;
    }
}

bool InsPkgReqTraceInfo::ProcessTFromsForCPTs(xml::Node& req, repository::DataServices& data, com::Dispatchable& project) {
    try {
        const com::Ptr<xml::Node> tracesFrom = req.selectSingleNode(QStringLiteral("TFrom"));
        if (!tracesFrom)
            return true;
        m_context.addTextResultsLine(m_context.resourceText(kTracesTo, {xmlvalues::childTextOr(req, QStringLiteral("RPre"))}));
        const com::Ptr<xml::NodeList> traces = tracesFrom->getElementsByTagName(QStringLiteral("TReq"));
        int32_t id = 0;
        for (int32_t i = 0; i < traces->length(); ++i) {
            xml::Node& trace = *traces->item(i);
            // A trace from a requirement of this baseline is written as that requirement's trace-to.
            if (xmlvalues::childTextOr(trace, QStringLiteral("EPGUID")).isEmpty())
                continue;
            // Looked up at the first external trace and kept for the rest, so a requirement with
            // none costs no lookup.
            if (id == 0)
                id = requirementId(xmlvalues::childTextOr(req, QStringLiteral("GUID")), data);
            if (id == -1)
                return true;
            CopyCPTInfo(trace, id, data, project, true);
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("ProcessTFromsForCPTs"), error, error.description());
        return false;
    }
}

// Ends in one of four ways: a trace without a version is passed over, one to an unmapped project
// is parked, one with an unknown end is named in the results, and the others become a row. Only an
// error while writing or looking up counts as a failure.
bool InsPkgReqTraceInfo::CopyCPTInfo(xml::Node& trace, int32_t reqId, repository::DataServices& data, com::Dispatchable&,
                                     bool fromExternal) {
    const QString projectGuid = xmlvalues::childTextOr(trace, QStringLiteral("EPGUID"));
    const QString externalReqGuid = xmlvalues::childTextOr(trace, QStringLiteral("TRID"));
    const QString version = xmlvalues::childTextOr(trace, QStringLiteral("TRVer"));
    const int32_t state = wholeOr0(xmlvalues::childTextOr(trace, QStringLiteral("State")));
    if (version.isEmpty())
        return true;
    // The mapping gives the present GUID of the external project. An empty answer means the
    // project is not known here yet, so the trace has to wait.
    const QString currentGuid = m_context.projGuidMap.find(projectGuid);
    if (currentGuid.isEmpty()) {
        // The attribute names must match those resolveParkedTraces reads. EPGUID keeps the GUID
        // from the baseline, not a mapped one, because the later import selects by its own
        // baseline's GUID.
        const com::Ptr<xml::Node> parked = m_parked->createElement(QStringLiteral("URTRACE"));
        parked->setAttribute(QStringLiteral("TRID"), com::Variant(externalReqGuid));
        parked->setAttribute(QStringLiteral("EPGUID"), com::Variant(projectGuid));
        parked->setAttribute(QStringLiteral("TRVer"), com::Variant(version));
        parked->setAttribute(QStringLiteral("State"), com::Variant(state));
        parked->setAttribute(QStringLiteral("DIR"), com::Variant(fromExternal ? kFrom : kTo));
        m_currentReq->appendChild(parked);
        (fromExternal ? m_parkedFrom : m_parkedTo) = true;
        return true;
    }
    try {
        // Filled by resolveParkedTraces with the requirements that had parked traces. An unknown
        // GUID gives an empty text, which holds no whole number, so the saved map is tried next.
        const QString externalReqId =
            m_context.extReqIdMap ? m_context.extReqIdMap->value(externalReqGuid) : QString();
        const std::optional<int32_t> rowId = GetExtProjectID(currentGuid, data);
        std::optional<int32_t> externalId = xmlvalues::wholeNumberOf(externalReqId);
        // The external project parked nothing for that requirement: its run's saved map names it.
        if (!externalId)
            externalId = FindExtReqIDInSavedMap(currentGuid, externalReqGuid);
        if (!rowId || !externalId) {
            // Neither end may be guessed: the row would point at another requirement or project.
            m_context.addTextResultsLine(m_context.resourceText(kNoExternalEnd, {QString::number(reqId), externalReqGuid}));
            return true;
        }
        // A row the database refuses is undone alone: the walk's batch goes on.
        data.beginTransaction();
        try {
            importdata::execute(data, GetCPTInsertSQL(reqId, *externalId, *rowId, state, version, fromExternal));
        } catch (const com::Error&) {
            // The rollback comes before the error goes on to the outer catch, so the inner
            // transaction is closed by the time the failure is reported.
            data.rollbackTransaction();
            throw;
        }
        data.endTransaction();
        return true;
    } catch (const com::Error& error) {
        m_context.addTextResultsLine(m_context.resourceText(kExternalRowFailed, {QString::number(reqId), externalReqGuid,
                                                                                  error.description()}));
        m_context.showError(QStringLiteral("CopyCPTInfo"), error);
        // This flag is what makes the whole step return False in the end; the False returned below
        // is not looked at by the loops that call this method.
        m_failed = true;
        return false;
    }
}

}  // namespace createprojfrombl
