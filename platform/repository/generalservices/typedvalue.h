#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

namespace repository {

// VlGeneralServices.TypedValue: one value of a view property string with its type letter
// (compared without regard to case, kept as written) and an attached typed value or Nothing.
class TypedValue final : public com::AutomationObject<TypedValue> {
public:
    static constexpr const char16_t* kProgId = u"VlGeneralServices.TypedValue";

    const QString& typeLetter() const { return m_letter; }
    void setTypeLetter(const QString& letter) { m_letter = letter; }
    const com::Variant& value() const { return m_value; }
    void setValue(const com::Variant& value) { m_value = value.value(); }
    com::Ptr<com::Dispatchable> attachment() const { return m_attachment; }
    void setAttachment(const com::Ptr<com::Dispatchable>& attachment) { m_attachment = attachment; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_letter;
    com::Variant m_value;
    com::Ptr<com::Dispatchable> m_attachment;
};

}  // namespace repository
