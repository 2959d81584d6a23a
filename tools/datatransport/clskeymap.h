#pragma once

#include "com/dispatch.h"

#include <cstdint>

namespace datatransport {

// One mapping of a key map: a row's key in the source and in the destination database.
class clsKeyMap final : public com::AutomationObject<clsKeyMap> {
public:
    int32_t oldKey() const { return m_oldKey; }
    void setOldKey(int32_t vData) { m_oldKey = vData; }
    int32_t newKey() const { return m_newKey; }
    void setNewKey(int32_t vData) { m_newKey = vData; }

    static const com::DispatchTable& dispatchTable();

private:
    int32_t m_oldKey = 0;
    int32_t m_newKey = 0;
};

}  // namespace datatransport
