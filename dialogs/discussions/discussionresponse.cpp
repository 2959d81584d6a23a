#include "discussionresponse.h"

#include "frmresponse.h"
#include "guitools.h"

namespace vldiscussiongui {

DiscussionResponse::DiscussionResponse() { replyForm(); }

DiscussionResponse::~DiscussionResponse() {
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
    static const auto table = com::DispatchTable::of<D>(QStringLiteral("DiscussionResponse"))
        .get("Application", &D::application)
        .get("ClassDescription", &D::classDescription)
        .get("ClassID", &D::classId)
        .get("ClassName", &D::className)
        .get("ClassVersion", &D::classVersion)
        .let("Caption", &D::setCaption)
        .get("Caption", &D::caption)
        .get("Hwnd", &D::hwnd)
        .set("Data", &D::setData)
        .let("Data", &D::letData)
        .get("Data", &D::data)
        .get("DisplayMode", &D::displayMode)
        .let("DisplayType", &D::setDisplayType)
        .get("Left", &D::left)
        .let("Left", &D::setLeft)
        .get("Top", &D::top)
        .let("Top", &D::setTop)
        .get("Response", &D::response)
        .get("Project", &D::projectGet)
        .method("Show", &D::showOnTop)
        .get("HelpFile", &D::helpFile)
        .let("HelpFile", &D::setHelpFile)
        .get("HelpContextID", &D::helpContextId)
        .let("HelpContextID", &D::setHelpContextId)
        .get("Result", &D::result)
        // The rest of IDialog, for callers that reach the dialog contract by name.
        .get("VEIObject", &D::veiObject)
        .set("VEIObject", &D::setVeiObject)
        .let("DisplayMode", &D::setDisplayMode)
        .get("DisplayType", &D::displayType)
        .let("Result", &D::setResult)
        .set("Application", &D::setApplication);
    return table;
}

}  // namespace vldiscussiongui
