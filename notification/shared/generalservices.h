#pragma once

#include <QString>

namespace notification {

// The outside general services the settings libraries call, each through a
// new object made by ProgID; a service that cannot be made raises 10000
// (source "modComponents.StartService") with `failureText`, other failures
// pass on unchanged.
struct ServiceFailure {
    QString text;  // the description of the 10000 error
};

QString dirPath(const QString& path, const ServiceFailure& failure);       // General::GetDirPath
QString correctPath(const QString& folder, const ServiceFailure& failure); // General::CorrectPath
// The absolute form of the path in UNC form (Files::TranslatePathToUNC).
QString uncPath(const QString& path, const ServiceFailure& failure);
// The repository's "ProjectName" property of a project file, "" when the
// repository cannot be made or names none.
QString projectNameFromFile(const QString& path);

}  // namespace notification
