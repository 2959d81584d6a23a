/*
 * Creates a picker, gives it display type, application and project in that order, and shows it
 * last, so that it opens fully set up. With other display modes the caller receives it unshown.
 */
#include "requirements/picker/displaybrowser.h"

#include "vlguiservices/idialog.h"

namespace vlrequirementgui::picker {

com::Ptr<ReqBrowser> displayBrowser(com::Ptr<com::Dispatchable> application, com::Ptr<com::Dispatchable>& project,
                                    int32_t& displayMode, int32_t& displayType) {
    com::Ptr<ReqBrowser> picker = com::makeObject<ReqBrowser>();
    picker->setDisplayType(displayType);
    picker->attachApplication(std::move(application));
    picker->setProject(dialogs::LateBound(project));
    if (vlguiservices::display::showsAtOnce(displayMode))
        picker->show(com::Variant(true));
    return picker;
}

}  // namespace vlrequirementgui::picker
