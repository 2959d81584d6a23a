/*
 * Derives the file name by looking for "DLL" first and "EXE" second, so a name holding both ends
 * in ".DLL".
 */
#include "classfilename.h"

namespace plexorconnector {

QString classFilename(const QString& baseName) {
    for (const QString& extension : {QStringLiteral("DLL"), QStringLiteral("EXE")}) {
        // The search ignores case but the removal does not: "Connectordll" matches, loses nothing
        // and becomes "Connectordll.DLL".
        if (baseName.contains(extension, Qt::CaseInsensitive))
            return QString(baseName).remove(extension, Qt::CaseSensitive) + u'.' + extension;
    }
    return baseName + QStringLiteral(".DLL");
}

}  // namespace plexorconnector
