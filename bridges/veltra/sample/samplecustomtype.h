/*
 * Implements the custom type interface with fixed answers and no state of its own, so calls may
 * come in any order and every instance behaves alike.
 */
#pragma once

#include "com/classfactory.h"
#include "repository/model/ivlcustomtype.h"

namespace veltrabridgetest {

// Differs from the ids in sample.h only in its last digits, so a new id there must not end in
// 0006.
inline constexpr com::Guid kClsidSampleCustomType = com::Guid::literal("{5D3E0B6A-2F41-4C57-9E0A-7B1C64D30006}");

// The plug-in of the sample's link attributes (registered in the test process only): it gives
// no value, so GetValue leaves the requirement unchanged.
class SampleCustomType final : public com::AutomationObject<SampleCustomType, vlinterfaces::IVlCustomType> {
public:
    QString className() override { return QStringLiteral("VeltraBridgeSample.CustomType"); }
    QString classVersion() override { return QStringLiteral("1.0"); }
    QString classDescription() override { return className(); }
    int32_t classId() override { return 0; }
    QString classFilename() override { return {}; }
    QString classPath() override { return {}; }
    QString name() override { return QStringLiteral("Defect"); }
    int32_t datatype() override { return 1; }
    bool isValidationRequired() override { return false; }
    int32_t getValue(const com::Ptr<com::Dispatchable>&, int32_t, int32_t, int32_t, int32_t, const com::Variant&, QString&,
                     QString&) override {
        // Neither string reference is written, so the caller's strings keep what they held before
        // the call.
        return vlinterfaces::customtyperesult::kNothing;
    }
    int32_t validateValue(const com::Ptr<com::Dispatchable>&, int32_t, int32_t, int32_t, int32_t, const com::Variant&,
                          const QString&, QString&) override {
        // The value is not looked at: any input, even an empty one, gets kDone, and the last
        // string stays untouched.
        return vlinterfaces::customtyperesult::kDone;
    }
    void notify(const com::Ptr<com::Dispatchable>&, int32_t) override {}
    void unload() override {}

    static const com::DispatchTable& dispatchTable() {
        // Built once, on the first call; the lambda lets the members be added before the table
        // becomes const.
        static const auto table = [] {
            auto builder = com::DispatchTable::of<SampleCustomType>(QStringLiteral("SampleCustomType"));
            vlinterfaces::addCustomTypeMembers(builder);
            return builder;
        }();
        return table;
    }
};

}  // namespace veltrabridgetest
