/*
 * Shows one response in a reply window that is made on demand. The constructor, filling and
 * showing all go through replyForm(), which loads and centres a window if there is none; after a
 * modal show the window is dropped, so a response has to be set again to fill the next one.
 */
#include "discussionresponse.h"

#include "frmresponse.h"
#include "guitools.h"

namespace vldiscussiongui {

DiscussionResponse::DiscussionResponse() { replyForm(); }

DiscussionResponse::~DiscussionResponse() {
    // The window goes first, while the objects it was filled from are still held.
    m_form.reset();
    releaseReferences();
}

FrmDiscussReply& DiscussionResponse::replyForm() const {
    if (!m_form) {
        m_form = std::make_unique<FrmDiscussReply>();
        m_form->load();
        GUITools::centerForm(*m_form);
    }
    return *m_form;
}

ui::Form& DiscussionResponse::window() const { return replyForm(); }

void DiscussionResponse::onVeiObjectSet() {
    replyForm().showResponse(dialogs::LateBound(veiObject()));
}

void DiscussionResponse::ownShow(bool) {
    replyForm().showModal();
    m_form->unload();
    m_form.reset();
}

const com::DispatchTable& DiscussionResponse::dispatchTable() {
    using D = DiscussionResponse;
    static const auto table =
        defaultInterface(u"DiscussionResponse", [](auto& shown) { shown.get("Response", &D::response); }, kNoMembers);
    return table;
}

}  // namespace vldiscussiongui
