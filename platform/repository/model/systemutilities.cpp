#include "repository/model/systemutilities.h"

#include <QSysInfo>

namespace repository {

void SystemUtilities::getSystemInfo(QString& systemName, QString& release, QString& major, QString& minor, QString& build,
                                    QString& platform, QString& machine, com::Variant& extra) const {
    systemName = QSysInfo::kernelType();
    release = QSysInfo::kernelVersion();
    const QStringList parts = release.section(u'-', 0, 0).split(u'.');
    major = parts.value(0);
    minor = parts.value(1);
    build = parts.value(2);
    platform = QStringLiteral("Linux");
    machine = QSysInfo::currentCpuArchitecture();
    if (const QByteArray p = qgetenv("VL_SYSTEM_PLATFORM"); !p.isEmpty())
        platform = QString::fromUtf8(p);
    if (const QByteArray m = qgetenv("VL_SYSTEM_MAJOR"); !m.isEmpty())
        major = QString::fromUtf8(m);
    if (!extra.isMissing())
        extra.assign(com::Variant(int32_t(0)));
}

const com::DispatchTable& SystemUtilities::dispatchTable() {
    static const auto table = modelTable<SystemUtilities>().method("GetSystemInfo", &SystemUtilities::getSystemInfo);
    return table;
}

}  // namespace repository
