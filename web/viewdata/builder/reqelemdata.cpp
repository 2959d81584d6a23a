#include "builder/reqelemdata.h"

#include "builder/relelemdata.h"
#include "outside/services.h"

#include "vlipos/vlipos.h"

namespace vlipos {

namespace {
constexpr int32_t kRichTextFlag = 2;

QString orZ(const QString& text) {
    return text.isEmpty() ? QStringLiteral("Z") : text;
}

// The slot of one of the four directions in a record's lists found without a lookup.
std::optional<size_t> directionSlot(int32_t relationType) {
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
        return std::nullopt;
    }
}

// The key of a relation type's list in the record's list of lists.
QString relsKeyOf(int32_t relationType) {
    static const QString parent = QString::number(eReqRelDir_Parent);
    static const QString child = QString::number(eReqRelDir_Child);
    static const QString traceTo = QString::number(eReqRelDir_TraceTo);
    static const QString traceFrom = QString::number(eReqRelDir_TraceFrom);
    switch (relationType) {
    case eReqRelDir_Parent:
        return parent;
    case eReqRelDir_Child:
        return child;
    case eReqRelDir_TraceTo:
        return traceTo;
    case eReqRelDir_TraceFrom:
        return traceFrom;
    default:
        return QString::number(relationType);
    }
}
}  // namespace

ReqElemData::~ReqElemData() {
    clear();
}

void ReqElemData::setRequirement(const Outside& requirement, int32_t viewType) {
    m_requirement = requirement;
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
    m_sortKey = buildSortKey(*this);
    m_name = requirement.get(u"Name").toString();
    m_hasRichText = (requirement.get(u"TableFlag").toLong() & kRichTextFlag) != 0;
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
    m_sortKey = buildSortKey(*this);
    m_name = from.m_name;
    m_hasRichText = from.m_hasRichText;
    m_text = from.m_text;
}

QString ReqElemData::getSortKey() {
    if (m_sortKey.isEmpty())
        m_sortKey = buildSortKey(*this);
    return m_sortKey;
}

QString ReqElemData::getDisplayTag() {
    if (m_avail == 1)
        return m_tag;
    if (m_displayTag.isEmpty())
        m_displayTag = QString::number(m_key);
    return m_displayTag;
}

void ReqElemData::addRel(int32_t relationType, const com::Ptr<RelElemData>& relation) {
    if (!relation)
        return;
    try {
        const QString key = relation->getDerivedKey();
        const com::Ptr<scripting::Dictionary> rels = getRelsByType(relationType);
        if (!rels->find(key))
            rels->add(key, com::Variant(relation));
    } catch (const com::Error&) {
    }
}

com::Ptr<scripting::Dictionary> ReqElemData::getRelsByType(int32_t relationType) {
    if (com::Ptr<scripting::Dictionary> found = findRelsByType(relationType))
        return found;
    const com::Ptr<scripting::Dictionary> rels = createDictionary();
    getRelsList()->setItem(relsKeyOf(relationType), com::Variant(rels));
    if (const std::optional<size_t> slot = directionSlot(relationType))
        m_byDirection[*slot] = rels;
    return rels;
}

com::Ptr<scripting::Dictionary> ReqElemData::findRelsByType(int32_t relationType) const {
    const std::optional<size_t> slot = directionSlot(relationType);
    if (slot && m_byDirection[*slot])
        return m_byDirection[*slot];
    const com::Variant* found = m_relsList ? m_relsList->find(relsKeyOf(relationType)) : nullptr;
    return found ? dictionaryOf(*found) : nullptr;
}

com::Ptr<scripting::Dictionary> ReqElemData::getRelsList() {
    if (!m_relsList)
        m_relsList = createDictionary();
    return m_relsList;
}

void ReqElemData::clear() {
    clearKeys();
    if (m_relsList) {
        m_relsList->forEachItem([](const com::Variant& item) {
            if (const auto rels = dictionaryOf(item))
                rels->removeAll();
        });
        m_relsList->removeAll();
        m_relsList = nullptr;
    }
    m_byDirection = {};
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
    return direction == eReqRelDir_TraceTo ? m_hasTracesTo : direction == eReqRelDir_TraceFrom ? m_hasTracesFrom : std::nullopt;
}

QString buildSortKey(const ReqElemData& record) {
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
