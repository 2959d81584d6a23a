#pragma once

#include "basecomp/interfaces.h"
#include "basecomp/wrappedobject.h"

namespace basecomp {

class Documents;
class ExternalProjects;
class Package;
class Packages;
class Views;

// VlBaseComp.Project: a repository project, read-only. Its documents, views, packages and
// related projects are read once, at their first read after the project was wrapped, and then
// returned unchanged; RootPackage is made afresh on every read.
class Project final : public com::AutomationObject<Project, IProject>, public WrappedObject {
public:
    Project();
    ~Project() override;

    // Wraps a repository project and drops the cached collections.
    void setProject(const com::Ptr<com::Dispatchable>& project);

    // Closes the wrapped project; nothing when there is none. Returns Empty.
    com::Variant closeProject();
    int32_t key() const { return readLong(u"Key"); }
    QString guid() const { return readText(u"GUID"); }
    QString vlsFilePath() const { return readText(u"VLSFilepath"); }
    QString vlsPath() const;
    com::Ptr<Documents> documents();
    com::Ptr<Views> views();
    com::Ptr<Packages> packages();
    com::Ptr<Package> rootPackage() const;
    com::Ptr<ExternalProjects> externalProjects();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Documents> m_documents;
    com::Ptr<Views> m_views;
    com::Ptr<Packages> m_packages;
    com::Ptr<ExternalProjects> m_externalProjects;
};

// The keys in row 0 of a two-dimensional key array (FindPackageElements, KeyList), column
// after column; Empty entries are left out.
std::vector<com::Variant> keysOfRow0(const com::Variant& keys);

// The items of a repository collection, through its enumerator.
std::vector<com::Ptr<com::Dispatchable>> itemsOf(const com::Variant& collection);

}  // namespace basecomp
