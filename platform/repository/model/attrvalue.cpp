/*
 * Reads and changes the value one attribute has in one requirement, or a free text when no
 * requirement is attached. The value itself lives in the requirement: text() formats it through
 * valuetext, and setText converts it back after requireChangeable has checked project and
 * permission. getCustomValue lets a plug-in propose a value, takes back what the plug-in wrote to
 * Text meanwhile, and sends the accepted proposal through setText. save and refresh pass on to the
 * requirement.
 */
#include "repository/model/attrvalue.h"

#include "com/activation.h"
#include "repository/model/application.h"
#include "repository/model/attr.h"
#include "repository/model/attrvalues.h"
#include "repository/model/ivlcustomtype.h"
#include "repository/model/listitemvalue.h"
#include "repository/model/listitemvalues.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/typecatalog.h"
#include "repository/model/valuetext.h"

namespace repository {

namespace {
constexpr const char* kClass = "AttrValue";
}  // namespace

// Without a requirement, definition() is null, text goes to m_ownText and isPermitted allows any
// access.
AttrValue::AttrValue() = default;

AttrValue::AttrValue(com::Ptr<Requirement> requirement, int32_t attrKey, Requirement::ValueLookup lookup)
    : m_requirement(std::move(requirement)), m_attrKey(attrKey), m_lookup(lookup) {}

// Null has two causes, no requirement or no definition for the key; both lead the accessors that
// use it to their defaults.
const AttrDef* AttrValue::definition() const {
    return m_requirement ? m_requirement->attrDef(m_attrKey) : nullptr;
}

QString AttrValue::label() const {
    const AttrDef* d = definition();
    return d ? d->label : QString();
}

bool AttrValue::isHidden() const {
    const AttrDef* d = definition();
    return d && d->hidden();
}

QString AttrValue::text() const {
    const AttrDef* d = definition();
    if (!d)
        return m_ownText;
    return valuetext::display(*d, m_requirement->value(m_attrKey, m_lookup));
}

// Dereferences m_requirement, so call it with a definition in hand. A new requirement skips the
// permission test on the value but still needs a writable project.
void AttrValue::requireChangeable(const AttrDef& d, const char* member) const {
    m_requirement->project()->requireWritable(kClass, member);
    if (!m_requirement->isNew() && !m_requirement->isValuePermitted(m_attrKey, 3))
        raiseModelError(modelerr::WriteRefused, kClass, member, QStringLiteral("You may not change the value of %1.").arg(d.label));
}

void AttrValue::setText(const QString& value) {
    const AttrDef* d = definition();
    if (!d) {
        m_ownText = value;
        return;
    }
    requireChangeable(*d, "Text");
    m_requirement->setValue(m_attrKey, valuetext::fromText(*d, value), kClass, "Text");
}

int32_t AttrValue::dataType() const {
    const AttrDef* d = definition();
    return d ? d->dataType : datatype::Text;
}

QString AttrValue::dataTypeName() const {
    return datatype::name(dataType());
}

bool AttrValue::isPermitted(int32_t access) const {
    if (!m_requirement)
        return true;
    // A read-only project refuses whatever access is asked for, before the value's own permission
    // is looked at.
    return !m_requirement->project()->isOpenedReadOnly() && m_requirement->isValuePermitted(m_attrKey, access);
}

bool AttrValue::isAutoSuspect() const {
    const AttrDef* d = definition();
    return d && d->autoSuspect;
}

com::Ptr<Attr> AttrValue::attr() const {
    return m_requirement ? com::makeObject<Attr>(m_requirement->project(), m_attrKey) : com::Ptr<Attr>();
}

com::Ptr<Project> AttrValue::project() const {
    return m_requirement ? m_requirement->project() : com::Ptr<Project>();
}

com::Ptr<ListItemValues> AttrValue::listItemValues() {
    const AttrDef* d = definition();
    if (!d || !datatype::isList(d->dataType))
        return {};
    return com::makeObject<ListItemValues>(com::Ptr<AttrValue>(this));
}

int32_t AttrValue::getCustomValue(int32_t hwnd, int32_t top, int32_t left, const QString& currentText,
                                  std::optional<int32_t> mode, std::optional<com::Variant> extra) {
    using namespace vlinterfaces;
    const AttrDef* d = definition();
    if (!d || !d->isCustom())
        raiseModelError(modelerr::NotFound, kClass, "GetCustomValue", QStringLiteral("The attribute has no custom type."));
    requireChangeable(*d, "GetCustomValue");
    const CustomTypePlugin plugin = m_requirement->project()->customTypePlugins().plugin(d->customProgId());
    const int32_t editMode = mode.value_or(customtypemode::kInteractive);
    const com::Variant extraData = extra.value_or(com::Variant());
    // A reference of our own keeps this object alive while plug-in code runs.
    const com::Ptr<com::Dispatchable> self(this);

    // What the plug-in writes to Text itself counts only once its answer is taken.
    const std::optional<StoredValue> before = m_requirement->pendingValue(m_attrKey);
    // Taken before the call so that a write by the plug-in can be told from an unchanged Text.
    const QString textBefore = text();
    QString returnText = currentText;
    QString errorText;
    int32_t result = customtyperesult::kFailed;
    try {
        result = plugin.getValue(self, hwnd, top, left, editMode, extraData, returnText, errorText);
    } catch (...) {
        // An exception must not leave a half-made value pending in the requirement.
        m_requirement->restorePendingValue(m_attrKey, before);
        throw;
    }
    // Must be read before the restore below, which takes the plug-in's write away. If Text was "A"
    // and now reads "B", written is "B", and with kWithAction that is proposed instead of
    // returnText.
    const QString written = text();
    m_requirement->restorePendingValue(m_attrKey, before);
    if (result == customtyperesult::kNothing || result == customtyperesult::kCancelled)
        return result;
    if (result != customtyperesult::kDone)
        raiseModelError(modelerr::Unspecified, kClass, "GetCustomValue",
                        result == customtyperesult::kFailed && !errorText.isEmpty()
                            ? errorText
                            : QStringLiteral("The custom type %1 did not give a value (result %2).").arg(d->customProgId()).arg(result));

    // With the action code in the returned text, the value is the one the plug-in wrote.
    const QString proposed = editMode == customtypemode::kWithAction && written != textBefore ? written : returnText;
    // By now the pending value is the earlier one again, so the plug-in has to judge the proposed
    // argument, not Text.
    if (plugin.isValidationRequired()) {
        QString rejection;
        const int32_t verdict = plugin.validateValue(self, hwnd, top, left, editMode, extraData, proposed, rejection);
        // kNothing counts as acceptance here, whereas from getValue it ended the call without a
        // change.
        if (verdict != customtyperesult::kNothing && verdict != customtyperesult::kDone) {
            // The plug-in gets the same notice for a cancelled and a refused verdict, before this
            // call returns or raises.
            plugin.notify(self, customtyperesult::kCancelled);
            if (verdict == customtyperesult::kCancelled)
                return customtyperesult::kCancelled;
            raiseModelError(modelerr::ValueOutOfRange, kClass, "GetCustomValue",
                            rejection.isEmpty() ? QStringLiteral("The custom type %1 refused the value.").arg(d->customProgId()) : rejection);
        }
    }
    // Checks the permission once more and converts the text by the attribute's definition. The
    // edit is noted after the value is in place, so a setText that throws notes nothing.
    setText(proposed);
    m_requirement->noteCustomEdit(m_attrKey);
    return customtyperesult::kDone;
}

void AttrValue::save() {
    if (m_requirement)
        m_requirement->save();
}

void AttrValue::refresh() {
    // An unattached value keeps its m_ownText, as there is no requirement to fall back to.
    if (m_requirement)
        m_requirement->dropValue(m_attrKey);
}

void AttrValue::revert(std::optional<bool>) {
    refresh();
}

// In the order of the bridged interface's slots; Save and Refresh, late-bound only, last.
const com::DispatchTable& AttrValue::dispatchTable() {
    using C = AttrValue;
    // Text is listed as both getter and setter under kDispIdValue, COM's default member, so a
    // script can use the object itself as its text.
    static const auto table = modelTable<C>()
        .get("Attr", &C::attr)
        .method("IsModified", &C::isModified)
        .method("IsPermitted", &C::isPermitted)
        .get("Label", &C::label)
        .get("Permissions", &C::permissions)
        .get("Context", &C::context)
        .get("DataType", &C::dataType)
        .get("DataTypeName", &C::dataTypeName)
        .get("IsHidden", &C::isHidden)
        .method("ResetAllListItemValues", &C::resetAllListItemValues)
        .let("Text", &C::setText, com::kDispIdValue)
        .get("Text", &C::text, com::kDispIdValue)
        .method("IsEdit", &C::isEdit)
        .get("IsAutoSuspect", &C::isAutoSuspect)
        .get("Rank", &C::rank)
        .get("ListItemValues", &C::listItemValues)
        .get("ListItemValue", &C::listItemValue)
        .get("SelectedListItemValue", &C::selectedListItemValue)
        .method("Revert", &C::revert)
        .method("GetCustomValue", &C::getCustomValue)
        .get("Key", &C::key)
        .get("ReqTypeKey", &C::reqTypeKey)
        .get("Application", &C::application)
        .get("Project", &C::project)
        .get("Requirement", &C::requirement)
        .method("Save", &C::save)
        .method("Refresh", &C::refresh);
    return table;
}

}  // namespace repository
