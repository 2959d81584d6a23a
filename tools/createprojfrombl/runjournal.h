#pragma once

#include "guidmap.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace createprojfrombl {

// What a creation run changes outside its database rows, kept so that a failed run leaves no
// half-made project: the files of the new project's folder and the parking files of each
// located external project as they were (copies in a folder of its own), and the new project
// once it exists. undo removes the new project's rows, the files the run made, and the rows the
// run wrote into the external projects' databases, and puts back the files it changed.
class RunJournal {
public:
    static const QStringList kParkingFiles;

    // Before the run writes anything.
    void begin(const QString& projectFolder, const QStringList& externalProjectFiles);
    // The new project's file once the creation made it.
    void projectCreated(const QString& projectFilePath) { m_projectFile = projectFilePath; }

    // Takes everything back; `keep` (the results file) stays. Each line names a file or a
    // project's rows removed (or what could not be taken back), or a file restored.
    struct Undone {
        QStringList removedRows;  // projects whose rows of this run went
        QStringList removed;
        QStringList restored;
    };
    // `runMap` is the run's GUID map: the definitions and views it wrote for an external
    // project's parked ones carry the new GUIDs it holds.
    Undone undo(const QString& keep, const GuidMap& runMap);

private:
    void remember(const QString& path);
    QStringList removeExternalRows(const QString& newProjectGuid, const GuidMap& runMap);
    // The new GUIDs of the definitions and views an external project had parked before the run.
    QStringList resolvedGuids(const QString& externalProjectFile, const GuidMap& runMap) const;

    QTemporaryDir m_copies;
    QString m_projectFolder;
    QStringList m_externalProjectFiles;
    QHash<QString, QString> m_saved;  // path → its copy; an empty copy: the file did not exist
    QString m_projectFile;
};

}  // namespace createprojfrombl
