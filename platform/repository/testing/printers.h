#pragma once

#include <QString>
#include <QVariant>

#include <ostream>

// Readable failure messages for Qt values in GoogleTest.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isValid() ? v.typeName() : "NULL") << '(' << v.toString().toStdString() << ')';
}
QT_END_NAMESPACE
