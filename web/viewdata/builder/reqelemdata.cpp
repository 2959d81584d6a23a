/*
 * Fills a requirement record from a requirement object or from another record, and builds the text
 * by which records are ordered. Relations lie in four lists, one for each direction, reached
 * through a single slot mapping. The sort key is cached, and the setters of location and project
 * prefix do not reset it, so these values and the keys belong in the record before setRequirement
 * or copyRequirement is called.
 */
#include "builder/reqelemdata.h"

#include "builder/relelemdata.h"
#include "outside/services.h"

#include "vlipos/vlipos.h"

#include "com/error.h"

namespace vlipos {

namespace {
constexpr int32_t kRichTextFlag = 2;

// Gives an empty part a visible place in the sort key, after parts that begin with an earlier
// letter.
QString orZ(const QString& text) {
    return text.isEmpty() ? QStringLiteral("Z") : text;
}

// The slot of one of the four directions in a record's lists.
size_t directionSlot(int32_t relationType) {
    switch (relationType) {
    case eReqRelDir_Parent:
        return 0;
    case eReqRelDir_Child:
        return 1;
    case eReqRelDir_TraceTo:
        return 2;
    case eReqRelDir_TraceFrom:
        return 3;
    default:
        throw com::Error(com::kErrInvalidProcedureCall);
    }
}
}  // namespace

ReqElemData::~ReqElemData() {
    clear();
}

void ReqElemData::setRequirement(const Outside& requirement, int32_t viewType) {
    m_requirement = requirement;
    // Project prefix, project GUID, location and relations are not touched here. The emptied sort
    // key is built again by the next getSortKey.
    if (!requirement) {
        for (QString* field : {&m_tag, &m_tagLevel, &m_longTag, &m_tagRoot, &m_reqPrefix, &m_guid, &m_displayTag, &m_sortKey, &m_name, &m_text})
            field->clear();
        m_avail = 0;
        m_hasRichText = false;
        return;
    }
    m_tag = requirement.get(u"Tag", int32_t(2)).toString();
    m_tagLevel = requirement.get(u"Tag", int32_t(7)).toString();
    m_longTag = requirement.get(u"Tag", int32_t(8)).toString();
    m_tagRoot = requirement.get(u"Tag", int32_t(6)).toString();
    m_reqPrefix = requirement.object(u"ReqType").get(u"ReqPrefix").toString();
    m_guid = requirement.get(u"GUID").toString();
    m_avail = 1;
    m_displayTag.clear();
    // Has to follow the reads of the type prefix and long tag, which go into the key.
    m_sortKey = buildSortKey(*this);
    m_name = requirement.get(u"Name").toString();
    m_hasRichText = (requirement.get(u"TableFlag").toLong() & kRichTextFlag) != 0;
    // A trace tree takes the plain text even when the flag is set, and getHasRichText still
    // reports the flag.
    if (viewType != eViewType_ReqTraceTree && m_hasRichText) {
        com::Variant richText;
        requirement.call(u"RichText", com::Variant::byRef(richText));
        m_text = richText.toString();
    } else {
        m_text = requirement.get(u"Text").toString();
    }
}

void ReqElemData::copyRequirement(const ReqElemData& from) {
    m_requirement = from.m_requirement;
    m_tag = from.m_tag;
    m_tagLevel = from.m_tagLevel;
    m_longTag = from.m_longTag;
    m_tagRoot = from.m_tagRoot;
    m_reqPrefix = from.m_reqPrefix;
    m_guid = from.m_guid;
    m_avail = from.m_avail;
    m_displayTag.clear();
    // Built anew instead of copied, because location, project prefix and derived key are this
    // record's own and can differ from those of the source.
    m_sortKey = buildSortKey(*this);
    m_name = from.m_name;
    m_hasRichText = from.m_hasRichText;
    m_text = from.m_text;
}

const QString& ReqElemData::getSortKey() {
    if (m_sortKey.isEmpty())
        m_sortKey = buildSortKey(*this);
    return m_sortKey;
}

QString ReqElemData::getDisplayTag() {
    if (m_avail == 1)
        return m_tag;
    // Without a requirement read, the key stands in for the tag: key 42 shows as "42". The text is
    // kept until the display tag is cleared.
    if (m_displayTag.isEmpty())
        m_displayTag = QString::number(m_key);
    return m_displayTag;
}

void ReqElemData::addRel(int32_t relationType, const com::Ptr<RelElemData>& relation) {
    try {
        getRelsByType(relationType).add(relation);
    } catch (const com::Error&) {
    }
}

RelationList& ReqElemData::getRelsByType(int32_t relationType) {
    // The reference leads into this record, so changes made through it, such as the reordering in
    // sortData_, are changes to the record.
    return m_relations[directionSlot(relationType)];
}

void ReqElemData::clear() {
    clearKeys();
    for (RelationList& relations : m_relations)
        relations.clear();
    m_requirement = Outside();
    m_location = 0;
    for (QString* field : {&m_projPrefix, &m_projGuid, &m_reqPrefix, &m_longTag, &m_tag, &m_tagLevel, &m_tagRoot, &m_guid, &m_sortKey,
                           &m_displayTag, &m_name, &m_text})
        field->clear();
    m_avail = 0;
    m_desTraTreeDepth = 0;
    m_hasRichText = false;
    m_complete = 0;
    m_relsRead = false;
    setHasTraces(std::nullopt, std::nullopt);
}

std::optional<bool> ReqElemData::getHasTraces(int32_t direction) const {
    // Parent, child and unknown directions give nothing, the same answer as for traces that were
    // not read.
    return direction == eReqRelDir_TraceTo ? m_hasTracesTo : direction == eReqRelDir_TraceFrom ? m_hasTracesFrom : std::nullopt;
}

QString buildSortKey(const ReqElemData& record) {
    // One location bit of either kind is enough for "B". A related record without project prefix
    // or long tag, with type prefix REQ, gives "BZREQZ" followed by its derived key.
    const bool related = record.getLocation() & (eReqLocs_XProjIntern | eReqLocs_XProjExtern);
    return QString(related ? QStringLiteral("B") : QStringLiteral("A")) + orZ(record.getProjPrefix()) + orZ(record.getReqPrefix()) +
           orZ(record.getLongTag()) + orZ(record.getDerivedKey());
}

com::Ptr<ReqElemData> reqElemDataOf(const com::Variant& item) {
    return com::objectAs<ReqElemData>(item);
}

const com::DispatchTable& ReqElemData::dispatchTable() {
    static const auto table = com::DispatchTable::of<ReqElemData>(QStringLiteral("ReqElemData"))
        .get("Key", &ReqElemData::getKey)
        .get("DerivedKey", &ReqElemData::getDerivedKey);
    return table;
}

}  // namespace vlipos
