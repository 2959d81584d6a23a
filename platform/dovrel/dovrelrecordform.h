#pragma once

#include "com/dispatch.h"

namespace dovrel {

class DovrelEntity;

// The record form of a logon for one record: Show shows its fields until the user closes it.
class DovrelRecordForm final : public com::AutomationObject<DovrelRecordForm> {
public:
    explicit DovrelRecordForm(com::Ptr<DovrelEntity> record) : m_record(std::move(record)) {}
    void show(const com::Variant& modal);
    int32_t timesShown() const { return m_shown; }
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<DovrelEntity> m_record;
    int32_t m_shown = 0;
};

}  // namespace dovrel
