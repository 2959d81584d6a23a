#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vldiscussiongui::testing {

// The requirement picker as the requirements tab meets it, registered in the test process
// under "VlRequirementGUI.ReqBrowser": Show "confirms" the keys the test queued (an n x 1 array
// in RequirementKeys, as the requirement component builds it) or cancels when none are queued.
class TestReqBrowser final : public com::AutomationObject<TestReqBrowser> {
public:
    static void answerNext(std::vector<int32_t> keys);
    static void cancelNext();
    // Forgets queued answers and what was recorded.
    static void reset();
    // What the last picker was given and how often one was shown.
    static QString lastCaption();
    static int32_t lastMultiselect();
    static int showCount();

    void setMultiselect(int32_t value);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    void show(const com::Variant& onTop);
    com::Variant requirementKeys() const { return m_keys; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_caption;
    com::Variant m_keys;
};

// The dialog broker as the object model's GUI display method reaches it, registered in the test
// process under "VlGUIServices.GUIService": for the key "VlRequirementGUI.ReqBrowser" it makes
// the picker by that programmatic identifier. It records the arguments of every Init.
class TestBroker final : public com::AutomationObject<TestBroker> {
public:
    struct Call {
        QString lookupValue;
        int32_t lookupType = 0;
        int32_t displayMode = 0;
        int32_t displayType = 0;
    };
    static const std::vector<Call>& calls();

    com::Ptr<com::Dispatchable> init(com::Variant& project, com::Variant& lookupValue, int32_t& lookupType,
                                     int32_t& displayMode, int32_t& displayType, com::Variant& guiLookupValue);

    static const com::DispatchTable& dispatchTable();
};

// Registers both classes in this process (once).
void registerTestPicker();

}  // namespace vldiscussiongui::testing
