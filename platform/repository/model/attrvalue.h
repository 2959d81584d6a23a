#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/requirement.h"
#include "repository/model/project.h"

#include <QString>

namespace repository {

class Attr;
class ListItemValues;
class Project;
class Requirement;
struct AttrDef;

// Veltra40.AttrValue: the value of one attribute of a requirement. Writing Text (or a list
// entry's Selected) changes the value on the requirement object at once; the requirement's
// Save stores it. An AttrValue created by programmatic identifier stands alone: it holds a
// text of its own (the custom attribute types receive such objects).
class AttrValue final : public ModelObject<AttrValue> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.AttrValue";
    static constexpr int32_t kClassId = 9;

    AttrValue();  // standalone
    AttrValue(com::Ptr<Requirement> requirement, int32_t attrKey);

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
    // Runs the custom type's own dialog (IVlCustomType::GetValue of the plug-in named by the
    // attribute's custom type); result 1 stores the text the plug-in returns, 4 raises with
    // the plug-in's error text.
    int32_t getCustomValue(int32_t hwnd, int32_t top, int32_t left, const QString& currentText);
    void save();
    void refresh();
    void revert();

    const AttrDef* definition() const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Requirement> m_requirement;
    int32_t m_attrKey = 0;
    QString m_ownText;  // standalone objects only
};

}  // namespace repository
