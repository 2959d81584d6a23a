#pragma once

#include "repository/project/creationmark.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace createprojfrombl {

// What a creation run changes outside its database rows, kept so that a failed or killed run
// leaves no half-made project: the files of the new project's folder and the parking files of
// each located external project as they were (copies beside the new project file), recorded in
// the creation mark of the new project file, which the model refuses to open until the run
// completes. undo removes the new project's rows, the files the run made, and the rows the run
// wrote into the external projects' databases, and puts back the files it changed; a later run
// does the same for a run that ended part-way (settleLeft).
class RunJournal {
public:
    static const QStringList kParkingFiles;

    RunJournal();
    ~RunJournal();

    // Before the run writes anything; raises when the mark cannot be left.
    void begin(const QString& projectFile, const QString& resultsFile, const QStringList& externalProjectFiles);

    // Each line names a file or a project's rows removed (or what could not be taken back), or a
    // file restored.
    struct Undone {
        QStringList removedRows;  // projects whose rows of this run went
        QStringList removed;
        QStringList restored;
        bool whole = true;  // everything was taken back
    };
    // Before the run writes a row (a query definition or a view, by its GUID) into the database of
    // the external project in `projectFolder`: kept beside the mark, so that undo, here or in a
    // later run, takes it back. Raises when it cannot be kept (the row is then not written).
    void noteExternalRow(const QString& projectFolder, const QString& guid);

    // Takes everything back; the results file stays. The mark goes when everything was taken back.
    Undone undo();
    // The run made the whole project: the copies go, then the mark.
    void complete();

    // The half project a run of `projectFile` left when it ended part-way, taken back as undo
    // does; nothing when no such run left its mark.
    static std::optional<Undone> settleLeft(const QString& projectFile);

private:
    void remember(const QString& path);
    // The rows noted in external projects, and (with the new project's GUID) the rows that name
    // the new project there.
    QStringList removeExternalRows(const QString& newProjectGuid, bool& whole);
    // The GUIDs of the rows noted for the external project of `externalProjectFile`.
    QStringList notedGuids(const QString& externalProjectFile) const;
    QByteArray record() const;
    void removeCopies();

    QString m_copies;  // the folder of the copies
    QString m_projectFolder;
    QString m_resultsFile;
    QStringList m_externalProjectFiles;
    QHash<QString, QString> m_saved;  // path → its copy; an empty copy: the file did not exist
    QString m_projectFile;
    std::unique_ptr<repository::CreationMark> m_mark;
    std::optional<repository::CreationMark::Left> m_left;
};

}  // namespace createprojfrombl
