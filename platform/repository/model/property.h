#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

#include <QString>

namespace repository {

// Veltra40.Property: a named text value (Value is the default member).
class Property final : public ModelObject<Property, IProperty> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Property";
    static constexpr int32_t kClassId = 24;

    Property(QString name, QString value) : m_name(std::move(name)), m_value(std::move(value)) {}

    QString name() const { return m_name; }
    QString value() const { return m_value; }
    void setValue(const QString& value) { m_value = value; }
    // Kept in the object (False at first); nothing reads it.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_name;
    QString m_value;
    bool m_hidden = false;
};

}  // namespace repository
