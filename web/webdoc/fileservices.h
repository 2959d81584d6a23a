#pragma once

// Small file operations of the web tier and the file-status test. Every path
// must lie under a configured root (pathguard.h): a refused path fails as the
// member fails, naming the path.

#include "applicationstate.h"

#include <optional>

namespace vlwebdoc {

class FileServices {
public:
    static bool isFileValid(const ApplicationState& state, const QString& path);
    static void createTempPath(const ApplicationState& state, const QString& path);
    // False on every failure; the copy ends read-write.
    static bool copyDocFile(const ApplicationState& state, const QString& sourceDir, const QString& destDir, const QString& fileName);
    static bool setDocToReadOrWrite(const ApplicationState& state, const QString& path, bool readOnly);
    // True when another opener holds the file, it is not read-only and the
    // owner file beside it names a user (then in userInfo, which is set only
    // when the owner file was looked for).
    static bool isFileOpenedExternal(const ApplicationState& state, const QString& path, std::optional<QString>& userInfo);
    // The owner file's path of a document path ("~$" rules of the word processor).
    static QString ownerFilePath(const QString& documentPath);
    // LockedFile: the user named by the owner file, or nothing (userInfo then empty).
    static bool lockedFile(const ApplicationState& state, const QString& documentPath, QString& userInfo);

    // Joins a folder and a name with "/" (either separator accepted in the folder).
    static QString join(const QString& folder, const QString& name);
};

}  // namespace vlwebdoc
