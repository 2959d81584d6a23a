// The baseline component: baselines of a project, package, document or view, and the
// read-only project objects of the baseline pages.
#include "basecomp/basecompapplication.h"
#include "basecomp/basecompylx.h"
#include "basecomp/catalog.h"
#include "basecomp/classids.h"
#include "basecomp/datadescriptor.h"
#include "basecomp/documents.h"
#include "basecomp/externalprojects.h"
#include "basecomp/packages.h"
#include "basecomp/project.h"
#include "basecomp/views.h"

#include "com/module.h"

using namespace basecomp;

// Each entry ties a ProgID to its C++ class, class id and description. Callers create objects by
// the ProgID text, so changing one breaks them at run time, not at compile time. A baseline is
// written by filling a DataDescriptor and passing it to CreateBaseLine of BaseCompApplication; the
// pages get their Project from OpenProject of BaseCompYLX. The project, package, document and view
// classes can be created by name too, but such an object wraps nothing yet and its property reads
// fail until a repository object is set.
COM_MODULE(VlBaseComp,
    COM_CLASS("VlBaseComp.DataDescriptor", DataDescriptor, kClsidDataDescriptor, "Baseline request"),
    COM_CLASS("VlBaseComp.BaseCompApplication", BaseCompApplication, kClsidBaseCompApplication, "Baseline writer"),
    COM_CLASS("VlBaseComp.BaseCompYLX", BaseCompYLX, kClsidBaseCompYLX, "Project access of the baseline pages"),
    COM_CLASS("VlBaseComp.Project", Project, kClsidProject, "Read-only project"),
    COM_CLASS("VlBaseComp.Documents", Documents, kClsidDocuments, "Documents of a project"),
    COM_CLASS("VlBaseComp.Document", Document, kClsidDocument, "Document"),
    COM_CLASS("VlBaseComp.Views", Views, kClsidViews, "Views of a project"),
    COM_CLASS("VlBaseComp.View", View, kClsidView, "View"),
    COM_CLASS("VlBaseComp.Package", Package, kClsidPackage, "Package"),
    COM_CLASS("VlBaseComp.Packages", Packages, kClsidPackages, "Packages"),
    COM_CLASS("VlBaseComp.ExternalProject", ExternalProject, kClsidExternalProject, "Related project"),
    COM_CLASS("VlBaseComp.ExternalProjects", ExternalProjects, kClsidExternalProjects, "Related projects"),
    COM_CLASS("VlBaseComp.Catalog", Catalog, kClsidCatalog, "Personal catalogue"),
    COM_CLASS("VlBaseComp.CatalogItem", CatalogItem, kClsidCatalogItem, "Personal catalogue entry"));
