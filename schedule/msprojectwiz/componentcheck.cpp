#include "componentcheck.h"

#include "com/activation.h"

#include <QDir>
#include <QStringList>

namespace msprojectwiz {
namespace {

struct Component {
    const char16_t* progId;
    const char* library;  // nullptr: the local server `server` registers itself
    const char* server;
};

constexpr Component kComponents[] = {
    {u"VlResourceServices.Resource", "VlResourceServices", nullptr},
    {u"Veltra40.Application", "Veltra", nullptr},
    {u"VlGeneralServices.Files", "VlGeneralServices", nullptr},
    {u"VlUtilities.GeneralUtilities", "VlUtilities", nullptr},
    {u"MSProject.Application", nullptr, "vlmsproject"},
};

bool registered(const char16_t* progId) { return com::clsidFromProgId(QStringView(progId)).has_value(); }

}  // namespace

QString unregisteredComponents(const QString& binFolder) {
    const QDir bin(binFolder);
    const QString lib = QDir::cleanPath(bin.filePath(QStringLiteral("../lib")));
    QStringList lines;
    for (const Component& c : kComponents) {
        if (registered(c.progId))
            continue;
        const QString how = c.library ? QStringLiteral("%1 %2/%3.so")
                                            .arg(bin.filePath(QStringLiteral("regsvr")), lib, QLatin1String(c.library))
                                      : QStringLiteral("%1 -RegServer").arg(bin.filePath(QLatin1String(c.server)));
        lines << QStringLiteral("  %1 is not registered: %2").arg(QString::fromUtf16(c.progId), how);
    }
    if (lines.isEmpty())
        return {};
    return QStringLiteral("VlMSProjectWiz cannot start: components it needs are not registered in this user's "
                          "registry.\n%1\nRegister them (the registry is the folder VL_REGISTRY_DIR names, else "
                          "~/.config/veltra/registry) and start the wizard again; `make run PROGRAM=VlMSProjectWiz` "
                          "runs it on a sample with everything registered.\n")
        .arg(lines.join(u'\n'));
}

}  // namespace msprojectwiz
