#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace web {

// The text of resource `id` from the thread's resource object; never fails. Without a resource object:
// "Internal error: Resource services object not created."; a lookup failing with a positive error number:
// "Unknown resource ID: <id>, <description>"; with a negative one: the empty text.
QString getResourceString(int32_t id);
// The same with substitution values, asked as ResourceStringS(id, "v1,v2", ",", 0).
QString getResourceString(int32_t id, const QStringList& values);

}  // namespace web
