/*
 * Gives the component's windows one shared set of utilities, resource texts, formats and pointer
 * control. Date and time formats are fetched from the general utilities object at each call, so
 * formatted values follow its current settings.
 */
#include "requirements/component.h"

#include "com/activation.h"
#include "ui/services.h"
#include "vb/format.h"

namespace vlrequirementgui {

namespace {

const dialogs::LateBound& generalUtilities() {
    static dialogs::LateBound utilities;
    // If creation fails, the variable stays empty and the next call tries again.
    if (!utilities)
        utilities = dialogs::LateBound(com::createObject(u"VlUtilities.GeneralUtilities"));
    return utilities;
}

}  // namespace

dialogs::DialogUtilities& component() {
    // Built on the first call; later calls return the same object.
    static dialogs::DialogUtilities utilities(dialogs::UtilitySettings::requirement());
    return utilities;
}

QString resourceText(int32_t id) {
    return component().texts().text(id);
}

QString resourceText(int32_t id, const QStringList& values) {
    return component().texts().text(id, values);
}

QString dateFormat() {
    return generalUtilities().get("DateFormat").toString();
}

QString timeFormat() {
    return generalUtilities().get("TimeFormat").toString();
}

QString formatDate(const com::Variant& value) {
    return vb::format(value, dateFormat());
}

QString formatTime(const com::Variant& value) {
    return vb::format(value, timeFormat());
}

void setBusy(bool busy) {
    ui::Services::current().cursor().setScreenPointer(busy ? ui::MousePointer::Hourglass : ui::MousePointer::Default);
}

}  // namespace vlrequirementgui
