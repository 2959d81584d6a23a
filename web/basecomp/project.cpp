/*
 * Presents a repository project as read-only collections, filled by late-bound calls on the
 * wrapped object. Documents, views, packages and related projects go through cached, which fills a
 * collection at its first read and keeps it until setProject wraps another project. itemsOf and
 * keysOfRow0 turn the repository's enumerators and key arrays into plain vectors for the fill
 * functions. The root package is not cached, so each read returns a different object.
 */
#include "basecomp/project.h"

#include "basecomp/documents.h"
#include "basecomp/externalprojects.h"
#include "basecomp/modcommon.h"
#include "basecomp/package.h"
#include "basecomp/packages.h"
#include "basecomp/views.h"

#include "com/enumerator.h"
#include "com/safearray.h"

namespace basecomp {

namespace {

constexpr int32_t kStandardView = 1;

// A collection getter: filled at the first read, dropped again when filling fails.
template <class C, class Fill>
com::Ptr<C> cached(com::Ptr<C>& cache, const char* member, int32_t message, Fill&& fill) {
    if (cache)
        return cache;
    try {
        // Filled as a local and stored only when complete. If fill throws half-way, the cache
        // stays empty and the next read starts afresh instead of returning a partial collection.
        auto collection = com::makeObject<C>();
        fill(*collection);
        cache = collection;
        return cache;
    } catch (...) {
        cache = nullptr;
        // describeCurrentFailure has to run inside the catch block, while the exception is still
        // current; its text becomes the detail below the getter's message.
        raiseError(sourceOf("Project", member), messageText(message), describeCurrentFailure());
    }
}

}  // namespace

std::vector<com::Variant> keysOfRow0(const com::Variant& keys) {
    std::vector<com::Variant> out;
    // A value that is not a two-dimensional array yields no keys rather than an error, so a search
    // without result needs no special case in the caller.
    if (!keys.isArray())
        return out;
    const com::SafeArray& array = keys.toArray();
    if (array.rank() != 2)
        return out;
    // Starts from the array's own lower bounds, so it reads the first row whether the array counts
    // from 0 or from 1.
    const int32_t row = array.lowerBound(1);
    for (int32_t column = array.lowerBound(2); column <= array.upperBound(2); ++column) {
        const com::Variant key = array.get(row, column);
        if (!key.isEmpty())
            out.push_back(key);
    }
    return out;
}

std::vector<com::Ptr<com::Dispatchable>> itemsOf(const com::Variant& collection) {
    // _NewEnum answers an enumerator object, or the items as an array.
    std::vector<com::Ptr<com::Dispatchable>> out;
    const com::Variant items = com::callMethod(requireObject(collection), u"_NewEnum");
    if (items.isArray()) {
        for (const com::Variant& item : items.toArray().values())
            out.push_back(item.toObject());
        return out;
    }
    const com::Ptr<com::EnumVariant> walk = com::enumeratorOf(items);
    std::vector<com::Variant> next;
    // Asks for one item at a time; any answer other than 1 ends the walk. A null enumerator gives
    // an empty list.
    while (walk && walk->next(1, next) == 1) {
        out.push_back(next.back().toObject());
        next.clear();
    }
    return out;
}

// Constructor and destructor are defined here because the header only declares the collection
// classes, and releasing the smart pointers needs their full definitions.
Project::Project() = default;
Project::~Project() = default;

void Project::setProject(const com::Ptr<com::Dispatchable>& project) {
    wrap(project);
    // The collections belong to the project wrapped before; kept, they would answer for the wrong
    // project.
    m_documents = nullptr;
    m_views = nullptr;
    m_packages = nullptr;
    m_externalProjects = nullptr;
}

com::Variant Project::closeProject() {
    // Checked first because wrapped() fails when there is no object, while closing an empty
    // Project is allowed.
    if (wrappedObject())
        com::callMethod(wrapped(), u"CloseProject");
    return com::Variant();
}

QString Project::vlsPath() const {
    return folderOfPath(vlsFilePath());
}

com::Ptr<Documents> Project::documents() {
    return cached(m_documents, "Documents", 600, [&](Documents& out) {
        for (const auto& document : itemsOf(read(u"Documents")))
            out.add(document);
    });
}

com::Ptr<Views> Project::views() {
    return cached(m_views, "Views", 700, [&](Views& out) {
        for (const auto& view : itemsOf(read(u"Views"))) {
            // Other view types are left out before their query is read.
            if (com::getProperty(*view, u"ViewType").toLong() != kStandardView)
                continue;
            const com::Variant query = com::getProperty(*view, u"PrimaryQuery");
            const com::Variant subject = com::getProperty(requireObject(query), u"SubjectProject");
            const com::Variant owner = com::getProperty(*view, u"Project");
            // A view can belong to this project yet show the rows of another. It is kept only when
            // the GUID of the project its query reads equals that of its owner.
            if (com::getProperty(requireObject(subject), u"GUID").toString() == com::getProperty(requireObject(owner), u"GUID").toString())
                out.add(view);
        }
    });
}

com::Ptr<Packages> Project::packages() {
    return cached(m_packages, "Packages", 2005, [&](Packages& out) {
        const com::Ptr<com::Dispatchable> root = com::callMethod(wrapped(), u"GetRootPackage", true).toObject();
        // The root is added first, so it is always at position 1; the packages found by the search
        // follow in the order of their keys in the array.
        out.add(root);
        for (const com::Variant& key : keysOfRow0(com::callMethod(*root, u"FindPackageElements", 1, QStringLiteral("*"), 0, 0, 0))) {
            const com::Ptr<com::Dispatchable> package = com::callMethod(wrapped(), u"GetPackage", key, false).toObject();
            // A key for which the repository returns no object is passed over.
            if (package)
                out.add(package);
        }
    });
}

com::Ptr<Package> Project::rootPackage() const {
    return reporting(sourceOf("Project", "RootPackage"), 2006, [&] {
        auto package = com::makeObject<Package>();
        package->wrap(com::callMethod(wrapped(), u"GetRootPackage", true).toObject());
        return package;
    });
}

com::Ptr<ExternalProjects> Project::externalProjects() {
    return cached(m_externalProjects, "ExternalProjects", 2007, [&](ExternalProjects& out) {
        // Read once before the loop: the related contexts can include the project itself, which is
        // recognised by this GUID and left out.
        const QString own = guid();
        for (const auto& context : itemsOf(read(u"RelatedProjectContexts")))
            if (com::getProperty(*context, u"GUID").toString() != own)
                out.add(context);
    });
}

const com::DispatchTable& Project::dispatchTable() {
    static const auto table = com::DispatchTable::of<Project>(QStringLiteral("Project"))
        .method("CloseProject", &Project::closeProject)
        .get("Key", &Project::key)
        .get("GUID", &Project::guid)
        .get("VLSFilePath", &Project::vlsFilePath)
        .get("VLSPath", &Project::vlsPath)
        .get("Documents", &Project::documents)
        .get("Views", &Project::views)
        .get("Packages", &Project::packages)
        .get("RootPackage", &Project::rootPackage)
        .get("ExternalProjects", &Project::externalProjects);
    return table;
}

}  // namespace basecomp
