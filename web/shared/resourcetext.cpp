/*
 * Turns resource numbers into texts. Both overloads hand their own call as a lambda to lookedUp,
 * which fetches the thread's object and turns a com::Error into a text.
 */
#include "shared/resourcetext.h"

#include "shared/resourceobject.h"

#include "com/error.h"

namespace web {

namespace {

template <class Lookup>
QString lookedUp(int32_t id, Lookup lookup) {
    com::LateBound resources;
    try {
        // A failed start is swallowed and leaves the object null, which the next check answers
        // with a text.
        resources = resourceObject();
    } catch (const com::Error&) {
    }
    if (!resources)
        return QStringLiteral("Internal error: Resource services object not created.");
    try {
        return lookup(resources).toString();
    } catch (const com::Error& e) {
        // A number of zero or below falls through to the empty text at the end.
        if (e.number() > 0)
            return QStringLiteral("Unknown resource ID: ") + QString::number(id) + QStringLiteral(", ") + e.description();
    }
    return {};
}

}  // namespace

QString getResourceString(int32_t id) {
    return lookedUp(id, [id](const com::LateBound& r) { return r.call("ResourceString", id, 0); });
}

QString getResourceString(int32_t id, const QStringList& values) {
    const QString separator = QStringLiteral(",");
    return lookedUp(id, [&](const com::LateBound& r) { return r.call("ResourceStringS", id, values.join(separator), separator, 0); });
}

}  // namespace web
