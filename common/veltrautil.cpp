#include "veltrautil.h"

namespace common::veltrautil {

namespace {

[[noreturn]] void cannotSplit(const QString& source) {
    throw com::Error(com::kErrInvalidProcedureCall, source, QStringLiteral("The VIZU text cannot be read."));
}

}  // namespace

com::Ptr<scripting::Dictionary> parseVizu(const QString& vizu, const QString& source) {
    if (vizu.isEmpty())
        return {};
    auto parts = com::makeObject<scripting::Dictionary>();
    QString rest = vizu;
    if (vizu.contains(QStringLiteral("clsid:"))) {
        const QString afterColon = vizu.mid(vizu.indexOf(QLatin1Char(':')) + 1);
        const qsizetype end = afterColon.indexOf(QLatin1Char(':'));
        if (end < 0)
            cannotSplit(source);
        parts->add(QStringLiteral("clsid"), afterColon.left(end));
        rest = afterColon.mid(end + 1);
    }
    if (rest.startsWith(QLatin1Char('|')))
        rest.remove(0, 1);
    const qsizetype bar = rest.indexOf(QLatin1Char('|'));
    if (bar < 0)
        cannotSplit(source);
    parts->add(QStringLiteral("path"), rest.left(bar));
    rest = rest.mid(bar + 1);
    const qsizetype next = rest.indexOf(QLatin1Char('|'));
    parts->add(QStringLiteral("project"), next < 0 ? rest : rest.left(next));
    return parts;
}

}  // namespace common::veltrautil
