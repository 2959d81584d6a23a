#pragma once

#include "dialogobject.h"

#include <memory>

namespace vldiscussiongui {

class FrmDiscussReply;

// DiscussionResponse: the dialog object that shows an existing response read-only in the
// response window. Show is modal and unloads the window when it closes; the next use of the
// window makes a fresh, empty one.
class DiscussionResponse final : public DialogObject<DiscussionResponse> {
public:
    static constexpr const char16_t* kClassName = u"VlDiscussionGUI.DiscussionResponse";

    DiscussionResponse();
    ~DiscussionResponse() override;

    com::Ptr<com::Dispatchable> response() const { return veiObject(); }
    com::Ptr<com::Dispatchable> projectGet() const { return projectObject(); }
    void setResponse(com::Ptr<com::Dispatchable> response) { setVeiObject(std::move(response)); }
    FrmDiscussReply& replyForm() const;

    static const com::DispatchTable& dispatchTable();

protected:
    ui::Form& window() const override;
    void ownShow(bool onTop) override;
    void onVeiObjectSet() override;

private:
    mutable std::unique_ptr<FrmDiscussReply> m_form;
};

}  // namespace vldiscussiongui
