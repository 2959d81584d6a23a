#pragma once

#include "builder/ielemdata.h"

#include "com/dispatch.h"

namespace vlipos {

class ReqElemData;

// One relation walked, describing the requirement at its other end.
class RelElemData final : public com::AutomationObject<RelElemData>, public ElemDataBase {
public:
    RelElemData() = default;


    int32_t getDirection() const { return m_direction; }
    void setDirection(int32_t direction) { m_direction = direction; }
    uint8_t getSuspect() const { return m_suspect; }
    void setSuspect(uint8_t suspect) { m_suspect = suspect; }
    uint8_t getIndirectSuspect() const { return m_indirectSuspect; }
    void setIndirectSuspect(uint8_t suspect) { m_indirectSuspect = suspect; }
    int16_t getDirect() const { return m_direct; }
    void setDirect(int16_t direct) { m_direct = direct; }
    int16_t getDepthLevelBeingTraversed() const { return m_depthLevel; }
    void setDepthLevelBeingTraversed(int16_t depth) { m_depthLevel = depth; }

    // The related requirement's record in the build's row list; Nothing, or message 26003 when asked to raise.
    com::Ptr<ReqElemData> getReqElemData(bool raiseError) const;

    void clear() { clearKeys(); }

    static const com::DispatchTable& dispatchTable();

private:
    int32_t m_direction = 0;
    uint8_t m_suspect = 0;
    uint8_t m_indirectSuspect = 0;
    int16_t m_direct = 0;
    int16_t m_depthLevel = 0;
};

}  // namespace vlipos
