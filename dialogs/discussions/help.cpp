/*
 * Opens help topics through one shared viewer object, created when first needed and reused
 * afterwards.
 */
#include "help.h"

#include "errorbox.h"

#include "com/activation.h"
#include "ui/services.h"

namespace vldiscussiongui {

dialogs::LateBound Help::viewer() {
    static dialogs::LateBound viewer;
    if (!viewer)
        viewer = dialogs::LateBound(com::createObject(u"VlUtilities.HelpViewer"));
    return viewer;
}

void Help::call(qint32 hwnd, ui::Form&, const com::Variant& topic) {
    // The type is tested before the text, so a topic that is not a string is never converted.
    if (!topic.value().isString() || topic.toString().isEmpty())
        return;
    reportFailure(QStringLiteral("modDiscuss - CallHelp"), [&] {
        // Done before the viewer opens, because a top-most window would stay above it.
        ui::Services::current().stacking().setNotTopMost(hwnd);
        viewer().call("ShowHelpTopic", topic.toString());
    });
}

}  // namespace vldiscussiongui
