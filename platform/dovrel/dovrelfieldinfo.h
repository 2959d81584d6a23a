#pragma once

#include "com/dispatch.h"

#include <QStringList>

namespace dovrel {

// A field's value as read: GetValue gives the text (a list's values joined by LF),
// GetValueAsList an array of the values, Empty when there is none.
class DovrelFieldInfo final : public com::AutomationObject<DovrelFieldInfo> {
public:
    DovrelFieldInfo(QString name, QStringList values) : m_name(std::move(name)), m_values(std::move(values)) {}

    QString getValue() const { return m_values.join(QLatin1Char('\n')); }
    com::Variant getValueAsList() const;
    QString getName() const { return m_name; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_name;
    QStringList m_values;
};

// An array of texts from 0, or Empty for none.
com::Variant textArray(const QStringList& texts);
// The texts of an array argument, or of one value.
QStringList textsOf(const com::Variant& value);

}  // namespace dovrel
