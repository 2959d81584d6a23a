#pragma once

#include "repository/model/modelobject.h"

namespace repository {

// HelpViewer: shows help topics. Each request is recorded (servicecalls.h) as
// "HelpViewer.ShowHelpTopic(<topic>)" and so on.
class HelpViewer final : public ModelObject<HelpViewer> {
public:
    static constexpr const char16_t* kClassName = u"VlUtilities.HelpViewer";
    static constexpr int32_t kClassId = 24;

    void showHelpTopic(const QString& topic);
    void showHelp(const QString& topic, std::optional<com::Variant> flag);
    void showHelpContext(int32_t hwnd, const com::Variant& window, int32_t contextId, const QString& helpFile);
    QString helpDirectory() const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
