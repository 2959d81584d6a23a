#include "componentlist.h"

#include <QList>
#include <QStringView>

namespace web {

namespace {
constexpr auto kList = u"veltra40.application,veltra.application,veltra40.connector,veltra.connector,"
                       u"vlipos.ipos,vlwebservices.application,vlresourceservices.resource";
}

QString componentList()
{
    return QString::fromUtf16(kList);
}

bool isOnComponentList(const QString &progId)
{
    if (progId.isEmpty())
        return false;
    for (const QStringView entry : QStringView(kList).split(u','))
        if (entry.compare(progId, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace web
