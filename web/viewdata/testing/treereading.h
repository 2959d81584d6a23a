#pragma once

#include <QString>
#include <QStringList>

namespace vlipos::testing {

// The requirement objects of a trace-tree stream in document order, each as its disp text and
// depth ("SR1@0"), and the values of its nvp attributes of one name.
QStringList treeElements(const QString& stream);
QStringList pairValues(const QString& stream, const QString& name);

}  // namespace vlipos::testing
