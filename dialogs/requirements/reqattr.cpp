/*
 * Supplies the class information of one attribute entry and the table through which automation
 * callers reach its members by name.
 */
#include "requirements/reqattr.h"

#include "requirements/classids.h"

#include "utilities/componentversion.h"

namespace vlrequirementgui {

QString ReqAttr::className() const {
    return QStringLiteral("VlRequirementGUI.ReqAtrr");
}

QString ReqAttr::classVersion() const {
    return dialogs::componentVersion();
}

int32_t ReqAttr::classId() const {
    return kClassIdAttributeList;
}

// Only ReadOnly has a let entry, so label, data type and key cannot be changed through automation.
// The table is built on the first call and shared by all ReqAttr objects.
const com::DispatchTable& ReqAttr::dispatchTable() {
    static const auto table = com::DispatchTable::of<ReqAttr>(QStringLiteral("ReqAttr"))
        .get("ClassDescription", &ReqAttr::classDescription)
        .get("ClassID", &ReqAttr::classId)
        .get("ClassName", &ReqAttr::className)
        .get("ClassVersion", &ReqAttr::classVersion)
        .get("Label", &ReqAttr::label)
        .get("DataType", &ReqAttr::dataType)
        .get("AttrKey", &ReqAttr::attrKey)
        .get("ReadOnly", &ReqAttr::readOnly)
        .let("ReadOnly", &ReqAttr::setReadOnly);
    return table;
}

}  // namespace vlrequirementgui
