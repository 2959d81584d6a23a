#pragma once

#include "repository/model/modelobject.h"

namespace repository {

// Veltra40.Errors: the application's error settings. ShowCallStack is kept; nothing reads it.
class Errors final : public ModelObject<Errors> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Errors";
    static constexpr int32_t kClassId = 24;

    bool showCallStack() const { return m_showCallStack; }
    void setShowCallStack(bool show) { m_showCallStack = show; }

    static const com::DispatchTable& dispatchTable();

private:
    bool m_showCallStack = false;
};

}  // namespace repository
