#include "basecomp/baselinewriter.h"

#include "basecomp/baselinecheck.h"
#include "basecomp/baselinemark.h"
#include "basecomp/baselinerules.h"
#include "basecomp/classids.h"
#include "basecomp/modcommon.h"
#include "basecomp/project.h"

#include "com/activation.h"
#include "com/safearray.h"
#include "win/path.h"

#include <functional>
#include <iterator>

namespace basecomp {

namespace {

QString source(const char* procedure) {
    return sourceOf("BaseCompApplication", procedure);
}

// The project-wide files, in the order their requests are added and run.
struct ProjectWideFile {
    const char* name;
    int32_t exportType;
};
constexpr ProjectWideFile kProjectWideFiles[] = {
    {"Project.XML", 0x1},          {"ProjectStructure.XML", 0x2},     {"Permissions.XML", 0x8000},
    {"ProjectUserGroups.XML", 0x4}, {"PackageList.XML", 0x80000},     {"QueryDefs.XML", 0x1000},
    {"ExternalProjects.XML", 0x100000}, {"Discussions.XML", 0x800000}, {"ProjectHistory.XML", 0x1000000},
};
constexpr int32_t kProjectFileExport = 0x1;
constexpr int32_t kDocumentExport = 0x40000;
constexpr int32_t kViewExport = 0x20000;
constexpr int32_t kPackageExport = 0x200000;
constexpr int32_t kProjectPassExport = 0x400000;

constexpr int32_t kByKey = 1;
constexpr int32_t kByName = 3;
constexpr int32_t kByGuid = 7;
constexpr int32_t kDocumentElements = 2;
constexpr int32_t kStandardView = 1;

com::Variant get(com::Dispatchable& object, const char16_t* member) {
    return com::getProperty(object, member);
}

// A table prefix goes into the statement's text: letters, digits and "_" only.
bool isPlainIdentifier(const QString& text) {
    for (const QChar c : text)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    return true;
}

com::Variant projectFileSettings(const com::Variant& projectFile) {
    com::SafeArray settings(com::VarType::String, {com::Bounds{0, 0}});
    QString setting;
    if (projectFile.isObject() && projectFile.toObject()) {
        const QString value =
            com::callMethod(*projectFile.toObject(), u"KeyValue", QStringLiteral("LDAP"), QStringLiteral("ConfigFilePath")).toString();
        if (!value.isEmpty())
            setting = QStringLiteral("VLL::LDAP::ConfigFilePath::") + value;
    }
    settings.put({0}, com::Variant(setting));
    return com::Variant(std::move(settings));
}

}  // namespace

BaselineWriter::BaselineWriter() = default;

BaselineWriter::~BaselineWriter() {
    closeSource();
}

void BaselineWriter::closeSource() noexcept {
    try {
        if (!m_source)
            return;
        const com::Variant data = get(*m_source, u"Data");
        if (data.isObject() && data.toObject())
            com::callMethod(*data.toObject(), u"CloseDatabase");
    } catch (...) {
    }
}

bool BaselineWriter::createBaseLine(const DataDescriptor& data) {
    copyRequest(data);
    try {
        const bool result = writeBaseLine();
        if (m_marked)
            markComplete(baselineFolder());
        return result;
    } catch (...) {
        // A run refused before it wrote anything leaves a whole baseline whole.
        if (m_marked)
            unmarkIfUnchanged(baselineFolder());
        throw;
    }
}

bool BaselineWriter::writeBaseLine() {
    getProject();
    bool result = false;
    if (m_request.elementType == eProject) {
        const com::Variant root = com::callMethod(project(), u"GetRootPackage", true);
        m_root = m_passPackage = objectOf(root);
        m_request.elementKey = get(*m_root, u"Key").toLong();
        m_request.elementGuid = get(*m_root, u"GUID").toString();
        createBaseLinePass();
        const com::Variant keys = com::callMethod(requireObject(root), u"FindPackageElements", 1, QStringLiteral("*"), 0, 0, 0);
        for (const com::Variant& key : keysOfRow0(keys)) {
            const com::Variant package = com::callMethod(project(), u"GetPackage", key);
            if (!package.isObject() || !package.toObject())
                continue;
            m_passPackage = package.toObject();
            m_request.elementKey = get(*m_passPackage, u"Key").toLong();
            m_request.elementGuid = get(*m_passPackage, u"GUID").toString();
            createBaseLinePass();
        }
        result = true;
    } else {
        result = createBaseLinePass();
    }
    markBaselineReadOnly(baselineFolder());
    return result;
}

void BaselineWriter::copyRequest(const DataDescriptor& data) {
    m_request = data.values();
    m_root = nullptr;
    m_passPackage = nullptr;
    m_verifiedData = nullptr;
    m_foldersChecked = false;
    m_folderPrepared = false;
    m_marked = false;
    m_filesFound = 0;
    m_refused = refusedLabel(m_request.label);
    if (m_refused.isEmpty())
        m_refused = refusedLocation(m_request.location);
}

bool BaselineWriter::createBaseLinePass() {
    return reporting(source("CreateBaseLine_"), 800, [&] {
        if (!m_source)
            m_source = m_classes.create(kClsidProjectSource);
        const com::Ptr<com::Dispatchable> requests = m_classes.create(kClsidExportRequests);
        if (m_request.cpt)
            openExternalProjects();
        if (m_request.elementType != eProject)
            getElementGuid();
        reuseOrOpenDatabase();
        createProjectStructure(*requests);
        const QString elementFile = m_request.elementGuid + QStringLiteral(".XML");
        switch (m_request.elementType) {
        case eDocument:
            createMoveDesc(*requests, kDocumentExport, elementFile);
            copyDocument();
            break;
        case eView:
            createMoveDesc(*requests, kViewExport, elementFile);
            break;
        case ePackage:
            createMoveDesc(*requests, kPackageExport, elementFile);
            copyPackageDocuments();
            break;
        case eProject:
            createMoveDesc(*requests, kProjectPassExport, QString());
            copyPackageDocuments();
            break;
        }
        runScheduler(*requests);
        return true;
    });
}

bool BaselineWriter::getProject() {
    return reporting(source("GetProject"), 1000, [&] {
        if (m_request.vlsFilePath.isEmpty()) {
            if (m_request.baseCompProject) {
                const auto* wrapper = dynamic_cast<const Project*>(m_request.baseCompProject.get());
                m_request.veltraProject = wrapper ? wrapper->wrappedObject() : nullptr;
            }
            if (!m_request.veltraProject)
                raiseError(source("GetProject"), messageText(900));
            if (!get(project(), u"IsProjectOpen").toBool())
                com::callMethod(project(), u"OpenProject");
            m_request.vlsFilePath = get(project(), u"VLSFilepath").toString();
        } else {
            m_request.veltraProject = com::callMethod(*getApplication(), u"OpenProject", m_request.vlsFilePath, 1, m_request.userName,
                                                      m_request.userPassword, 2, 1).toObject();
        }
        if (!get(project(), u"IsOpenedExclusive").toBool())
            com::callMethod(project(), u"SetExclusiveAccess", true);
        return true;
    });
}

bool BaselineWriter::openExternalProjects() {
    return reporting(source("OpenExternalProjects"), 1100, [&] {
        const QString own = get(project(), u"GUID").toString();
        for (const auto& context : itemsOf(get(project(), u"RelatedProjectContexts"))) {
            if (get(*context, u"GUID").toString() == own || get(*context, u"IsOpen").toBool())
                continue;
            const com::Variant opened = com::callMethod(requireObject(get(*context, u"Application")), u"DisplayLogon",
                                                        get(*context, u"FullPath"), 1, 0, 0, 0, 0);
            if (!opened.isObject() || !opened.toObject())
                raiseError(source("OpenExternalProjects"), messageText(2008));
        }
        return true;
    });
}

bool BaselineWriter::getElementGuid() {
    return reporting(source("GetElementGUID"), 1400, [&] {
        BaselineRequest& r = m_request;
        if (r.elementName.isEmpty() && r.elementGuid.isEmpty() && r.elementKey <= 0)
            raiseError(source("GetElementGUID"), messageText(1200));
        const auto lookup = [&](const char16_t* member, const com::Variant& value, int32_t kind) {
            return com::getProperty(project(), member, value, kind).toObject();
        };
        com::Ptr<com::Dispatchable> element;
        enum { Guid, Key, Name } given = !r.elementGuid.isEmpty() ? Guid : r.elementKey >= 1 ? Key : Name;
        switch (r.elementType) {
        case eDocument:
        case eView: {
            const char16_t* member = r.elementType == eDocument ? u"Document" : u"View";
            element = given == Guid  ? lookup(member, com::Variant(r.elementGuid), kByGuid)
                      : given == Key ? lookup(member, com::Variant(r.elementKey), kByKey)
                                     : lookup(member, com::Variant(r.elementName), kByName);
            break;
        }
        case ePackage:
            if (given == Guid) {
                element = findPackageByGuid(r.elementGuid);
            } else if (given == Key) {
                const com::Ptr<com::Dispatchable> root = com::callMethod(project(), u"GetRootPackage", false).toObject();
                element = root && get(*root, u"Key").toLong() == r.elementKey
                              ? root
                              : com::callMethod(project(), u"GetPackage", r.elementKey, false).toObject();
            } else {
                element = findPackageByName(r.elementName);
            }
            break;
        default:
            break;
        }
        if (!element)
            raiseError(source("GetElementGUID"), messageText(2003));
        if (given != Name)
            r.elementName = get(*element, u"Name").toString();
        if (given != Key)
            r.elementKey = get(*element, u"Key").toLong();
        if (given != Guid)
            r.elementGuid = get(*element, u"GUID").toString();
        if (r.elementType == eView && get(*element, u"ViewType").toLong() != kStandardView)
            raiseError(source("GetElementGUID"), messageText(1300));
        return true;
    });
}

com::Ptr<com::Dispatchable> BaselineWriter::findPackageByGuid(const QString& guid) {
    return findPackage([&](com::Dispatchable& package) { return get(package, u"GUID").toString() == guid; });
}

com::Ptr<com::Dispatchable> BaselineWriter::findPackageByName(const QString& name) {
    const QString wanted = name.toUpper();
    return findPackage([&](com::Dispatchable& package) { return get(package, u"Name").toString().toUpper() == wanted; });
}

com::Ptr<com::Dispatchable> BaselineWriter::findPackage(const std::function<bool(com::Dispatchable&)>& matches) {
    const com::Variant root = com::callMethod(project(), u"GetRootPackage", true);
    if (matches(requireObject(root)))
        return root.toObject();
    const com::Variant keys = com::callMethod(requireObject(root), u"FindPackageElements", 1, QStringLiteral("*"), 0, 0, 0);
    for (const com::Variant& key : keysOfRow0(keys)) {
        const com::Variant package = com::callMethod(project(), u"GetPackage", key, false);
        if (package.isObject() && package.toObject() && matches(*package.toObject()))
            return package.toObject();
    }
    return nullptr;
}

void BaselineWriter::reuseOrOpenDatabase() {
    const com::Variant data = get(*m_source, u"Data");
    if (data.isObject() && data.toObject()) {
        const QString prefix = get(*data.toObject(), u"TablePrefix").toString();
        if (!isPlainIdentifier(prefix))
            throw com::Error(com::kErrInvalidProcedureCall, source("CreateBaseLine_"),
                             QStringLiteral("The table prefix of the project database is not a plain identifier"));
        if (m_guidCheckData != data.toObject()) {
            // One prepared statement per open database: the project's GUID is bound to it.
            const QString table = prefix + QStringLiteral("vlProjects");
            m_guidCheck = m_classes.create(QStringLiteral("ADODB.Command"));
            com::setProperty(*m_guidCheck, u"ActiveConnection", get(*data.toObject(), u"Connection").toObject());
            com::letProperty(*m_guidCheck, u"CommandText",
                             com::Variant(QStringLiteral("SELECT name FROM %1 WHERE %1.VlGUID=?").arg(table)));
            m_guidCheckData = data.toObject();
        }
        // Within one run the answer for an open database does not change.
        if (m_verifiedData == data.toObject())
            return;
        com::Variant affected;
        const com::Variant found = com::callMethod(*m_guidCheck, u"Execute", com::Variant::byRef(affected),
                                                   com::Variant(com::SafeArray::fromList({get(project(), u"GUID")})));
        if (!get(requireObject(found), u"EOF").toBool()) {
            m_verifiedData = data.toObject();
            return;
        }
        com::callMethod(*data.toObject(), u"CloseDatabase");
        m_guidCheck = m_guidCheckData = nullptr;
    }
    com::callMethod(*m_source, u"Open", com::Variant(m_request.vlsFilePath), 1, true);
}

bool BaselineWriter::createProjectStructure(com::Dispatchable& requests) {
    return reporting(source("CreateProjectStructure"), 1500, [&] {
        if (!m_refused.isEmpty())
            raiseError(source("CreateProjectStructure"), m_refused);
        ensureFolders();
        prepareFolder();
        const bool packageOrProject = m_request.elementType == ePackage || m_request.elementType == eProject;
        const QString projectGuid = get(project(), u"GUID").toString();
        const bool writtenHere = structureWrittenHere(projectGuid);
        for (size_t i = 0; i < std::size(kProjectWideFiles); ++i) {
            const ProjectWideFile& file = kProjectWideFiles[i];
            const QString name = QString::fromLatin1(file.name);
            if ((file.exportType == 0x1000 && m_request.elementType == eDocument) ||
                (file.exportType == 0x800000 && !m_request.discussion) || (file.exportType == 0x1000000 && !m_request.history))
                continue;
            // A file this run found in the folder is not looked for again.
            const uint32_t bit = 1u << i;
            if (!(m_filesFound & bit) && fileExists(baselineFolder() + u'/' + name))
                m_filesFound |= bit;
            if (!(m_filesFound & bit))
                createMoveDesc(requests, file.exportType, name);
            else if (packageOrProject && file.exportType != 0x1000000 && !writtenHere)
                raiseError(source("CreateProjectStructure"), messageText(2004));
        }
        m_structureFolder = baselineFolder();
        m_structureProject = projectGuid;
        return true;
    });
}

void BaselineWriter::createMoveDesc(com::Dispatchable& requests, int32_t exportType, const QString& fileName) {
    try {
        const com::Ptr<com::Dispatchable> request = m_classes.create(kClsidExportRequest);
        const com::Ptr<com::Dispatchable> target = m_classes.create(kClsidElementSource);
        const com::Ptr<com::Dispatchable> options = m_classes.create(kClsidExportOptions);
        ensureFolders();
        com::letProperty(*target, u"FilePath", com::Variant(baselineFolder() + u'/' + fileName));
        const BaselineRequest& r = m_request;
        com::setProperty(*options, u"Project", r.veltraProject);
        com::letProperty(*options, u"ElementGUID", com::Variant(r.elementGuid));
        com::letProperty(*options, u"ElementKey", com::Variant(r.elementKey));
        com::letProperty(*options, u"ProjectKey", get(project(), u"Key"));
        com::letProperty(*options, u"ExportType", com::Variant(exportType));
        com::letProperty(*options, u"Mode", com::Variant(0));
        com::letProperty(*options, u"History", com::Variant(r.history));
        com::letProperty(*options, u"Discussion", com::Variant(r.discussion));
        com::letProperty(*options, u"CPT", com::Variant(r.cpt));
        com::letProperty(*options, u"Traceability", com::Variant(r.traceability));
        com::letProperty(*options, u"Label", com::Variant(r.label));
        com::letProperty(*options, u"BaselineDesc", com::Variant(r.baselineDesc));
        com::letProperty(*options, u"TargetKind", get(*target, u"Kind"));
        if (exportType == kProjectFileExport) {
            const com::Ptr<com::Dispatchable> files = m_classes.create(kClsidFiles);
            const com::Variant projectFile = com::callMethod(
                *files, u"ProjectFileFromText", get(requireObject(get(*options, u"Project")), u"RUVFilePath"));
            com::letProperty(*options, u"ProjectSettings", projectFileSettings(projectFile));
        }
        com::setProperty(*request, u"Options", options);
        com::setProperty(*request, u"Target", target);
        com::setProperty(*request, u"Source", m_source);
        const int32_t count = get(requests, u"Count").toLong();
        com::callMethod(requests, u"Add", request, QString::number(count + 1));
    } catch (...) {
        raiseError(source("CreateMoveDesc"), describeCurrentFailure());
    }
}

bool BaselineWriter::runScheduler(com::Dispatchable& requests) {
    return reporting(source("RunScheduler"), 1600, [&] {
        const int32_t count = get(requests, u"Count").toLong();
        if (count > 0)
            beginWriting();
        com::callMethod(requests, u"Reset");
        for (int32_t i = 1; i <= count; ++i)
            com::callMethod(requests, u"Execute", i);
        com::callMethod(requests, u"Reset");
        return true;
    });
}

bool BaselineWriter::copyDocument() {
    return reporting(source("CopyDocument"), 1800, [&] {
        return copyDoc(requireObject(com::getProperty(project(), u"Document", m_request.elementKey, kByKey)));
    });
}

bool BaselineWriter::copyPackageDocuments() {
    return reporting(source("CopyPackageDocuments"), 1800, [&] {
        // The root package and the package of a project pass are read once per run.
        if (!m_root)
            m_root = objectOf(com::callMethod(project(), u"GetRootPackage"));
        com::Ptr<com::Dispatchable> package = m_passPackage;
        if (!package || get(*package, u"Key").toLong() != m_request.elementKey)
            package = get(*m_root, u"Key").toLong() == m_request.elementKey
                          ? m_root
                          : objectOf(com::callMethod(project(), u"GetPackage", m_request.elementKey, 2));
        for (const com::Variant& key : keysOfRow0(com::callMethod(*package, u"KeyList", kDocumentElements)))
            copyDoc(requireObject(com::getProperty(project(), u"Document", key)));
        return true;
    });
}

bool BaselineWriter::copyDoc(com::Dispatchable& document) {
    return reporting(source("CopyDoc"), 1800, [&] {
        const com::Ptr<com::Dispatchable> restricted = m_classes.create(QStringLiteral("VlGeneralServices.Restricted"));
        const QString copy = baselineFolder() + u'/' + lastComponent(get(document, u"Filename").toString()) + QStringLiteral(".doc");
        beginWriting();
        copyFileWritable(get(document, u"FullPath").toString(), copy);
        com::Variant errorText{QString()};
        if (!com::callMethod(*restricted, u"UnSecureFile", copy, 1, com::Variant::byRef(errorText)).toBool())
            raiseError(source("CopyDoc"), messageText(1700) + errorText.toString());
        return true;
    });
}

void BaselineWriter::ensureFolders() {
    if (!endsWithSeparator(m_request.location))
        m_request.location += u'/';
    // Location and label do not change within a run: once there, the folders are not looked for again.
    if (m_foldersChecked)
        return;
    if (!folderExists(m_request.location))
        createFolder(m_request.location);
    if (!folderExists(baselineFolder()))
        createFolder(baselineFolder());
    m_foldersChecked = true;
}

void BaselineWriter::prepareFolder() {
    // Once a run, before it writes: an interrupted baseline is taken back to what the folder
    // held before, and a damaged one is refused with nothing in it replaced.
    if (m_folderPrepared)
        return;
    if (baselineState(baselineFolder()) == BaselineState::Incomplete)
        rollBackIncomplete(baselineFolder());
    if (const QString damage = damageOf(baselineFolder()); !damage.isEmpty())
        raiseError(source("CreateProjectStructure"), damage);
    m_folderPrepared = true;
}

void BaselineWriter::beginWriting() {
    if (m_marked)
        return;
    markIncomplete(baselineFolder());
    m_marked = true;
}

QString BaselineWriter::baselineFolder() const {
    return m_request.location + m_request.label;
}

com::Dispatchable& BaselineWriter::project() const {
    return requireObject(com::Variant(m_request.veltraProject));
}

bool BaselineWriter::structureWrittenHere(const QString& projectGuid) const {
    return !m_structureFolder.isEmpty() && m_structureProject == projectGuid &&
           win::Path::equals(m_structureFolder, baselineFolder());
}

}  // namespace basecomp
