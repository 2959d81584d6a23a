#pragma once

#include "repository/generalservices/serviceobject.h"

namespace repository {

// VlGeneralServices.Buffer: a text built by appending, read back whole.
class Buffer final : public ServiceObject<Buffer> {
public:
    static constexpr const char16_t* kProgId = u"VlGeneralServices.Buffer";

    // Appends the text, then the second text when given.
    void append(const com::Variant& text, const com::Variant& second);
    // The whole content in append order (the arguments (3, 0) callers pass are not used).
    QString text(const com::Variant& form, const com::Variant& reserved) const;
    // The size callers expect, reserved ahead; a negative size is error 5.
    void setExpectedSize(int32_t size);
    // Empties the buffer.
    void reset(const com::Variant& reserved);

    static const com::DispatchTable& dispatchTable();

private:
    QString m_text;
};

}  // namespace repository
