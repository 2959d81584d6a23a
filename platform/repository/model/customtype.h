#pragma once

#include "repository/model/modelobject.h"

namespace repository {

// Veltra40.CustomType: the plug-in behind a custom attribute type.
class CustomType final : public ModelObject<CustomType> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.CustomType";
    static constexpr int32_t kClassId = 24;

    CustomType(QString progId, QString name) : m_progId(std::move(progId)), m_name(std::move(name)) {}

    QString progId() const { return m_progId; }
    QString name() const { return m_name; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_progId;
    QString m_name;
};

}  // namespace repository
