#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/requirement.h"
#include "repository/model/project.h"

#include <QString>

namespace repository {

class Application;
class Attr;
class AttrValues;
class ListItemValue;
class ListItemValues;
class Project;
class Requirement;
struct AttrDef;

// Veltra40.AttrValue: the value of one attribute of a requirement. Writing Text (or a list
// entry's Selected) changes the value on the requirement object at once; the requirement's
// Save stores it. An AttrValue created by programmatic identifier stands alone: it holds a
// text of its own (the custom attribute types receive such objects).
class AttrValue final : public ModelObject<AttrValue, IAttrValue> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.AttrValue";
    static constexpr int32_t kClassId = 9;

    AttrValue();  // standalone
    AttrValue(com::Ptr<Requirement> requirement, int32_t attrKey,
              Requirement::ValueLookup lookup = Requirement::ValueLookup::Walk);

    int32_t key() const { return m_attrKey; }
    QString label() const;
    bool isHidden() const;
    QString text() const;
    // Raises 0x8004000D (not of the data type), 0x80042D0A (out of range, not an entry),
    // 0x800403E8 (no right, read-only project).
    void setText(const QString& value);
    int32_t dataType() const;
    QString dataTypeName() const;
    bool isPermitted(int32_t access) const;
    bool isAutoSuspect() const;
    com::Ptr<Attr> attr() const;
    com::Ptr<Project> project() const;
    com::Ptr<Requirement> requirement() const { return m_requirement; }
    com::Ptr<ListItemValues> listItemValues();
    // GetCustomValue(hWnd, top, left, currentText, [mode 0 | 1 silent | 2 with action],
    // [extra]): runs the plug-in of the attribute's custom type (created on first use per
    // project, ivlcustomtype.h): GetValue, then, for a type that asks for it, ValidateValue of
    // the proposed text before it is held on the requirement; Notify(value, 1) follows the
    // requirement's Save, Notify(value, 2) a drop of the value. Results: 1 held, 0 nothing,
    // 2 cancelled or not accepted (nothing held); GetValue's 4 raises 0x80040000 and a
    // rejecting ValidateValue 0x80042D0A, each with the plug-in's text.
    int32_t getCustomValue(int32_t hwnd, int32_t top, int32_t left, const QString& currentText,
                           std::optional<int32_t> mode = std::nullopt, std::optional<com::Variant> extra = std::nullopt);
    void save();
    void refresh();
    void revert(std::optional<bool> = std::nullopt);

    // The members the bridges reach (attrvalueedits.cpp). IsModified: the requirement holds an
    // unsaved value of the attribute; Context is the requirement's AttrValues; IsEdit is
    // IsPermitted(3); Rank the attribute's; Permissions 0 (rights are the project's).
    bool isModified() const;
    com::Ptr<AttrValues> context() const;
    bool isEdit() const { return isPermitted(3); }
    int32_t rank() const;
    int32_t permissions() const { return 0; }
    int32_t reqTypeKey() const;
    com::Ptr<Application> application() const;
    // ListItemValue(x, k) as ListItemValues::Item; SelectedListItemValue the first selected
    // entry; both Nothing for a value that is not of a list.
    com::Ptr<ListItemValue> listItemValue(const com::Variant& value, int32_t kind);
    com::Ptr<ListItemValue> selectedListItemValue();
    // False deselects every entry; True selects every entry of a multi-select list. Another
    // attribute, or True on a single-select list, raises 5.
    void resetAllListItemValues(bool select);

    const AttrDef* definition() const;

    static const com::DispatchTable& dispatchTable();

private:
    // Raises 0x800403E8 unless the current user may change the value.
    void requireChangeable(const AttrDef& d, const char* member) const;

    com::Ptr<Requirement> m_requirement;
    int32_t m_attrKey = 0;
    Requirement::ValueLookup m_lookup = Requirement::ValueLookup::Walk;
    QString m_ownText;  // standalone objects only
};

}  // namespace repository
