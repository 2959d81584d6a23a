#pragma once

#include "builder/ielemdata.h"
#include "builder/relationlist.h"
#include "outside/outside.h"

#include "com/dispatch.h"

#include <array>
#include <optional>

namespace vlipos {

class RelElemData;

// A requirement that the view shows or a relation walk reaches.
class ReqElemData final : public com::AutomationObject<ReqElemData>, public ElemDataBase {
public:
    ReqElemData() = default;
    ~ReqElemData() override;

    QString getColDerivedKey() const { return buildColDerivedKey(this); }

    const QString& getGUID() const { return m_guid; }
    int32_t getLocation() const { return m_location; }
    void setLocation(int32_t location) { m_location = location; }
    const QString& getProjPrefix() const { return m_projPrefix; }
    void setProjPrefix(const QString& prefix) { m_projPrefix = prefix; }
    const QString& getProjGUID() const { return m_projGuid; }
    void setProjGUID(const QString& guid) { m_projGuid = guid; }
    const QString& getReqPrefix() const { return m_reqPrefix; }
    const QString& getLongTag() const { return m_longTag; }
    const QString& getTag() const { return m_tag; }
    const QString& getTagLevel() const { return m_tagLevel; }
    const QString& getTagRoot() const { return m_tagRoot; }
    const QString& getName() const { return m_name; }
    const QString& getText() const { return m_text; }
    int16_t getDesTraTreeDepth() const { return m_desTraTreeDepth; }
    void setDesTraTreeDepth(int16_t depth) { m_desTraTreeDepth = depth; }
    int16_t getHasRichText() const { return m_hasRichText ? -1 : 0; }
    const Outside& getRequirement() const { return m_requirement; }
    uint8_t getAvail() const { return m_avail; }
    void setAvail(uint8_t avail) { m_avail = avail != 0 ? 1 : 0; }
    // 1 once the relation walk has read the requirement's relationship rows.
    uint8_t getComplete() const { return m_complete; }
    void setComplete(uint8_t complete) { m_complete = complete; }
    // Whether a relation walk has read the requirement's relationships (a leaf's are not read).
    bool getRelsRead() const { return m_relsRead; }
    void setRelsRead(bool read) { m_relsRead = read; }
    // Whether the requirement has traces to (eReqRelDir_TraceTo) or from others, as the build's
    // relationship rows show; nothing where the build did not read them.
    std::optional<bool> getHasTraces(int32_t direction) const;
    void setHasTraces(std::optional<bool> to, std::optional<bool> from) {
        m_hasTracesTo = to;
        m_hasTracesFrom = from;
    }

    // Reads the requirement's tags, type prefix, GUID, name and text (rich text unless a trace tree); Nothing empties them.
    void setRequirement(const Outside& requirement, int32_t viewType);
    // Takes the same values from a record that read the same requirement.
    void copyRequirement(const ReqElemData& from);
    const QString& getSortKey();
    QString getDisplayTag();

    // Keeps the first record of a derived key under a relation type; a Nothing record and every error are ignored.
    void addRel(int32_t relationType, const com::Ptr<RelElemData>& relation);
    // The records of one of the four directions; error 5 for any other type.
    RelationList& getRelsByType(int32_t relationType);
    // The lists of the four directions.
    std::array<RelationList, 4>& getRelsLists() { return m_relations; }

    void clear();

    static const com::DispatchTable& dispatchTable();

private:
    std::array<RelationList, 4> m_relations;
    Outside m_requirement;
    int32_t m_location = 0;
    QString m_projPrefix;
    QString m_projGuid;
    QString m_reqPrefix;
    QString m_longTag;
    QString m_tag;
    QString m_tagLevel;
    QString m_tagRoot;
    QString m_guid;
    QString m_sortKey;
    QString m_displayTag;
    uint8_t m_avail = 0;
    QString m_name;
    QString m_text;
    int16_t m_desTraTreeDepth = 0;
    bool m_hasRichText = false;
    uint8_t m_complete = 0;
    bool m_relsRead = false;
    std::optional<bool> m_hasTracesTo;
    std::optional<bool> m_hasTracesFrom;
};

// "A"/"B" (related projects last), project prefix, type prefix, long tag and derived key, "Z" for each empty one.
QString buildSortKey(const ReqElemData& record);

// The record a dictionary item holds; nullptr for anything else.
com::Ptr<ReqElemData> reqElemDataOf(const com::Variant& item);

}  // namespace vlipos
