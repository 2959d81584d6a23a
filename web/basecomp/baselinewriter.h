#pragma once

#include "basecomp/classobjects.h"
#include "basecomp/datadescriptor.h"

#include "com/dispatch.h"

#include <cstdint>
#include <functional>

namespace basecomp {

// The baseline writer of BaseCompApplication: below the request's Location a folder named
// by its Label, with the project-wide XML files, the element's file and copies of the
// element's documents. The export engine writes the XML files; the writer chooses the
// requests, their names and codes, opens or reuses the project and reports failures with
// the nested messages of its procedures (sources "VlBaseComp.BaseCompApplication.<name>").
class BaselineWriter {
public:
    BaselineWriter();
    ~BaselineWriter();
    BaselineWriter(const BaselineWriter&) = delete;
    BaselineWriter& operator=(const BaselineWriter&) = delete;

    // Writes the baseline the caller's record asks for; the record is read, never changed.
    bool createBaseLine(const DataDescriptor& data);

    // The database of the project source is closed when the writer ends.
    void closeSource() noexcept;

private:
    void copyRequest(const DataDescriptor& data);
    bool writeBaseLine();
    bool createBaseLinePass();
    bool getProject();
    bool openExternalProjects();
    bool getElementGuid();
    com::Ptr<com::Dispatchable> findPackageByGuid(const QString& guid);
    com::Ptr<com::Dispatchable> findPackageByName(const QString& name);
    com::Ptr<com::Dispatchable> findPackage(const std::function<bool(com::Dispatchable&)>& matches);
    void reuseOrOpenDatabase();
    bool createProjectStructure(com::Dispatchable& requests);
    void createMoveDesc(com::Dispatchable& requests, int32_t exportType, const QString& fileName);
    bool runScheduler(com::Dispatchable& requests);
    bool copyDocument();
    bool copyPackageDocuments();
    bool copyDoc(com::Dispatchable& document);

    // Location ends with a separator, and the folders Location and the baseline folder exist.
    void ensureFolders();
    // Before the run's first structure step: an incomplete baseline in the folder is rolled
    // back, a damaged one refused (raises the damage, naming the file).
    void prepareFolder();
    // Before the run's first write into the folder: the folder is marked incomplete until the
    // run ends.
    void beginWriting();
    QString baselineFolder() const;
    com::Dispatchable& project() const;
    // Whether the structure step of this writer ran for this folder and the project of that GUID.
    bool structureWrittenHere(const QString& projectGuid) const;

    ClassObjects m_classes;
    // The statement that finds the project in the open database, and that database.
    com::Ptr<com::Dispatchable> m_guidCheck;
    com::Ptr<com::Dispatchable> m_guidCheckData;
    // The open database found to hold the request's project in this run.
    com::Ptr<com::Dispatchable> m_verifiedData;
    BaselineRequest m_request;
    // The root package, and the package of the current project pass, read once per run.
    com::Ptr<com::Dispatchable> m_root;
    com::Ptr<com::Dispatchable> m_passPackage;
    // Whether this run found or made Location and the baseline folder.
    bool m_foldersChecked = false;
    // Whether this run looked at the folder's baseline, and whether it marked it incomplete.
    bool m_folderPrepared = false;
    bool m_marked = false;
    // The project-wide files this run found in the baseline folder, by their place in the list.
    uint32_t m_filesFound = 0;
    // Why the request's label or location may not be written (empty when they may).
    QString m_refused;
    com::Ptr<com::Dispatchable> m_source;
    // Where the structure step last succeeded: the baseline folder and the project's GUID.
    QString m_structureFolder;
    QString m_structureProject;
};

}  // namespace basecomp
