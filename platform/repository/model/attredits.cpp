/*
 * Holds back changes to an attribute in m_edits and reads them over the stored definition. An edit
 * counts by being present, even if its value is empty or equals the stored one; that presence is
 * what isModified tests and revert clears.
 */
#include "com/dispatch.h"
#include "repository/model/application.h"
#include "repository/model/attr.h"
#include "repository/model/customtype.h"
#include "repository/model/listitem.h"
#include "repository/model/listitems.h"
#include "repository/model/modelerrors.h"
#include "repository/model/typecatalog.h"

namespace repository {

namespace {
constexpr const char* kClass = "Attr";
}  // namespace

// A cleared type is a present but empty edit, so value_or returns it and the stored identifier
// stays hidden.
QString Attr::customProgId() const { return m_edits.customProgId.value_or(def().customProgId()); }

bool Attr::isEdit() const { return !m_project->isOpenedReadOnly(); }

bool Attr::isRequired() const { return def().required; }

com::Ptr<ListItem> Attr::listItem(const com::Variant& value, int32_t kind) const {
    const com::Ptr<ListItems> items = listItems();
    if (kind != 1)
        return items->item(value, kind);
    const int32_t key = value.toLong();
    // Key lookup walks the positions, which run from 1 to count() inclusive, and asks for each
    // entry by position, kind 3.
    for (int32_t position = 1; position <= items->count(); ++position)
        if (com::Ptr<ListItem> item = items->item(position, 3); item->key() == key)
            return item;
    return {};
}

com::Ptr<Application> Attr::application() const { return m_project->application(); }

int32_t Attr::rank() const { return m_edits.rank.value_or(def().rank); }

QString Attr::defText() const { return m_edits.defText.value_or(def().defaultValue); }

bool Attr::autoSuspect() const { return m_edits.autoSuspect.value_or(def().autoSuspect); }

void Attr::setCustomType(const com::Variant& type, int32_t) {
    QString progId;
    if (type.isObject()) {
        if (const com::Ptr<com::Dispatchable> object = type.toObject())
            progId = com::getProperty(*object, u"ProgID").toString();
    } else {
        progId = type.toString();
    }
    // A null object leaves progId empty and ends here as well, as does text made of blanks.
    if (progId.trimmed().isEmpty())
        raiseModelError(com::kErrInvalidProcedureCall, kClass, "SetCustomType", QStringLiteral("No custom type was given."));
    m_edits.customProgId = progId.trimmed();
}

void Attr::changeAttrListType() {
    const int32_t type = dataType();
    if (!datatype::isList(type))
        raiseModelError(com::kErrInvalidProcedureCall, kClass, "ChangeAttrListType", QStringLiteral("%1 is not a list attribute.").arg(label()));
    // Works from dataType(), so a second call turns a pending MultiList back into SingleList; the
    // edit stays and isModified remains true.
    m_edits.dataType = type == datatype::SingleList ? datatype::MultiList : datatype::SingleList;
}

int32_t Attr::reqTypeKey() const { return m_catalog->reqTypeKeyOf(m_key); }

bool Attr::isModified() const {
    const Edits& e = m_edits;
    return e.label || e.rank || e.defText || e.autoSuspect || e.customProgId || e.dataType;
}

void Attr::revert(bool) { m_edits = {}; }

}  // namespace repository
