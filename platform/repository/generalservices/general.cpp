/*
 * Offers small text helpers for folder paths and copies the system's name and version numbers into
 * whichever output arguments the caller supplied.
 */
#include "repository/generalservices/general.h"

#include "repository/model/systemutilities.h"
#include "win/path.h"

namespace repository {

QString General::correctPath(const QString& folder) const {
    // An empty folder stays empty and gets no separator.
    return folder.isEmpty() ? folder : win::Path::addTrailingSeparator(folder);
}

QString General::getDirPath(QString& path) const {
    // Normalising first turns backslashes into "/", so "docs\a.txt" passes the test below. The
    // caller's `path` is not changed, although it comes by reference.
    const QString normal = win::Path::normalize(path);
    return normal.contains(u'/') ? win::Path::folderWithSeparator(normal) : QString();
}

bool General::systemInfo(com::Variant& first, com::Variant& second, com::Variant& third, com::Variant& fourth,
                         com::Variant& fifth, com::Variant& sixth) const {
    QString name, release, major, minor, build, platform, machine;
    com::Variant extra = com::Variant::missing();
    com::makeObject<SystemUtilities>()->getSystemInfo(name, release, major, minor, build, platform, machine, extra);
    const auto put = [](com::Variant& out, const QString& text) {
        if (!out.isMissing())
            out.assign(com::Variant(text));
    };
    // The sixth argument alone selects the form. A call with three to five arguments is treated as
    // the short one, and its third to fifth are left untouched.
    if (sixth.isMissing()) {
        put(first, platform);
        put(second, major);
        return true;
    }
    put(first, name);
    put(second, release);
    put(third, major);
    put(fourth, minor);
    put(fifth, build);
    put(sixth, platform);
    return true;
}

const com::DispatchTable& General::dispatchTable() {
    static const auto table = serviceTable<General>()
        .method("CorrectPath", &General::correctPath)
        .method("GetDirPath", &General::getDirPath)
        .method("SystemInfo", &General::systemInfo);
    return table;
}

}  // namespace repository
