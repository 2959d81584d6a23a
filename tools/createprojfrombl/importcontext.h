#pragma once

#include "guidmap.h"

#include "repository/dataservices/dataservices.h"

#include "com/dispatch.h"
#include "com/error.h"
#include "com/oledate.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace createprojfrombl {

// The wizard's settings that the import reads.
struct ImportSettings {
    QString baselineFolder;   // BLXMLLoc
    QString baselineGuid;     // BLXMLGUID
    QString baselineLabel;    // BLXMLLabel
    QString baselineDescription;  // BLXMLDesc
    QString projectFolder;    // VLSFolder
    bool createHistory = false;   // CreateHist
    bool createDiscussions = true;  // CreateDisc
    // The located project file of each external project, by its GUID in the baseline
    // (colExtProjs, Loc); an empty one is not located.
    QHash<QString, QString> externalProjectLocations;
    // The creation login, used for external projects when the run asked for no login.
    QString creationUser;
    QString creationPassword;
    com::Date startDateTime;  // StartDateTime
};

// An external project opened for this run (Veltra40.Project), by its current GUID.
struct OpenExtProject {
    QString guid;
    com::Ptr<com::Dispatchable> project;
};

// The history rows' text flag: set by a detail-history import once it read a revision, and
// kept for the direct inserts after it.
struct TextFlagState {
    bool set = false;
    int16_t value = 0;
};

// What the import steps use of the wizard: its settings, its results log, its message
// routines, its resource texts and the maps and collections that live for one creation run.
class ImportContext {
public:
    virtual ~ImportContext() = default;

    ImportSettings settings;

    GuidMap guidMap;     // every object kind but requirements
    GuidMap reqGuidMap;  // requirements and resources
    // The GUID map of the external project last prepared by the query-definition import (keys
    // upper case: they are compared without regard to case).
    std::optional<QHash<QString, QString>> extReqTypeGuidMap;
    com::Ptr<repository::DataServices> extDataServices;
    // The groups the group import made (Veltra40.Group), by old GUID; groups it found are added
    // too, so that package rights reach them.
    QHash<QString, com::Ptr<com::Dispatchable>> importedGroups;
    // Old GUIDs of the change-request link attributes.
    QSet<QString> connectorAttrIds;
    // Baseline project GUID to the GUID of the project that stands for it now: the new project
    // and every external project opened in this run.
    GuidMap projGuidMap;
    // The external projects opened in this run, in the order of opening.
    std::vector<OpenExtProject> openExtProjects;
    // GUID of an external requirement (as its own baseline knows it) to its id in its project.
    std::optional<QHash<QString, QString>> extReqIdMap;
    // Baseline GUIDs of the query definitions parked by this run, each with its name.
    QHash<QString, QString> unresolvedQueryDefs;
    // The query engine's ProjStructSpecifier of each definition that points into another
    // project, by the definition's baseline GUID.
    QHash<QString, com::Ptr<com::Dispatchable>> queryDefSpecifiers;
    bool skipDocuments = false;
    TextFlagState textFlag;
    // Resources stored so far: their statement names are numbered by it for the whole run.
    int32_t resourceStatements = 0;
    // Told before a row is written into an external project's database (its folder, the row's
    // GUID), so that a run that ends part-way can take it back; raises when it cannot be noted.
    std::function<void(const QString& projectFolder, const QString& guid)> externalRowWriting;

    // The results log: one line to the results file and the last step's box.
    virtual void addTextResultsLine(const QString& text) = 0;
    // An information box titled with the program's title.
    virtual void showMessage(const QString& text) = 0;
    // Resource text `id` with its placeholders filled.
    virtual QString resourceText(int32_t id, const QStringList& values = {}) const = 0;

    // ShowError without a pending error: the message and the source in brackets.
    void showError(const QString& source, const QString& message);
    // ShowError with the error pending: text 20083 filled with source, number, description and
    // message.
    void showError(const QString& source, const com::Error& error, const QString& message = {});
};

}  // namespace createprojfrombl
