/*
 * Holds the choices for turning a baseline folder into a new project and checks them in two
 * stages. ValidateBLProj clears the earlier state, then reads three XML files of the folder into
 * the fields and `settings`; ValidateVLSSettings then takes the folder, name and description,
 * which may have been edited in between, makes the folder and fills the new project's settings.
 * prepareImport comes last, since it copies the final folder and the external project locations
 * into `settings` for the import. Failures are reported to the user as messages and returned as
 * false.
 */
#include "blprojinfo.h"

#include "baselinefiles.h"
#include "plainimportcontext.h"
#include "programservices.h"
#include "regutil.h"
#include "runjournal.h"

#include "basecomp/baselinemark.h"
#include "repository/project/newprojectsettings.h"
#include "xml/namednodemap.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace createprojfrombl {
namespace {

// Message ids for resourceText(). Some texts are fragments put between other words: for
// kElementMissing the code places the file name before it and the element name after it.
constexpr int32_t kFileMissing = 10001;
constexpr int32_t kElementMissing = 11011;
constexpr int32_t kNotProjectBaseline = 11012;
constexpr int32_t kCreateFolder = 11004;
constexpr int32_t kNoDrive = 11005;
constexpr int32_t kTraces = 1010;
constexpr int32_t kExtTraces = 11010;
constexpr int32_t kHistory = 1012;
constexpr int32_t kDiscussions = 1013;
constexpr int32_t kNone = 1014;
constexpr int32_t kBaselineNotWhole = 20120;
constexpr int32_t kHalfProjectRemoved = 20121;
constexpr int32_t kHalfProjectLeft = 20122;

const QString kBaselineList = QStringLiteral("BaselineList.xml");
const QString kProjectFile = QStringLiteral("Project.xml");
const QString kExternalProjects = QStringLiteral("ExternalProjects.xml");

// The result of load() is not looked at: callers notice a file that did not load by the root
// element they fail to find in it.
com::Ptr<xml::Document> loaded(const QString& path) {
    auto document = com::makeObject<xml::Document>();
    document->load(com::Variant(path));
    return document;
}

// An absent attribute and an empty one both come back as an empty string; a caller that must tell
// them apart tests getAttribute() for null itself, as UpdateProjInfoFromXML does.
QString attributeOf(xml::Node& element, const QString& name) {
    const com::Variant value = element.getAttribute(name);
    return value.isNull() ? QString() : value.toString();
}

// Only the exact text "1" counts as yes; a missing element, "0" or "true" all mean no. The search
// covers every depth below `entry`.
bool included(xml::Node& entry, const QString& name) {
    const com::Ptr<xml::Node> node = entry.selectSingleNode(QStringLiteral(".//") + name);
    return node && node->text() == u"1";
}

}  // namespace

BLProjInfo::BLProjInfo(WizardPrompts& prompts) : m_prompts(prompts) { init(); }

void BLProjInfo::init() {
    settings.baselineFolder.clear();
    Reset();
}

// Puts back the defaults, among them the bare projects folder that UpdateProjInfoFromXML extends
// with the project name. settings.baselineFolder is left as it is; init() clears that one itself.
void BLProjInfo::Reset() {
    VLSName.clear();
    const std::optional<QString> install = RegUtil::ReadVeltraInstallDir();
    VLSFolder = install ? modWizard::AddBackslash(*install) + QStringLiteral("Projects") : QString();
    VLSDBType = 0;
    VLSDesc.clear();
    m_createTraces = CreateExtTraces = false;
    settings.createDiscussions = settings.createHistory = false;
    m_valid = false;
    isBLXMLContainsTraces = isBLXMLContainsExtTraces = isBLXMLContainsDisc = isBLXMLContainsHist = false;
    settings.baselineLabel.clear();
    BLXMLTimestamp.clear();
    settings.baselineDescription.clear();
    settings.baselineGuid.clear();
    m_listGuid.clear();
    colExtProjs.clear();
    ReviewHTMLLoc.clear();
    SetStartTime();
}

// External traces depend on traces, so switching traces off switches them off too. Switching
// traces on leaves the external choice unchanged.
void BLProjInfo::setCreateTraces(bool create) {
    m_createTraces = create;
    if (!create)
        CreateExtTraces = false;
}

bool BLProjInfo::ValidateBLProj(const QString& folder) {
    Reset();
    // A baseline whose writing was cut off is refused before anything is read from it.
    if (basecomp::baselineState(folder) == basecomp::BaselineState::Incomplete) {
        showMessage(resourceText(kBaselineNotWhole, {QDir::toNativeSeparators(folder)}));
        return false;
    }
    QStringList paths;
    // The order matters: paths[0], paths[1] and paths[2] below are taken by position. The first
    // missing file ends the check, so nothing is parsed unless all three exist.
    for (const QString& name : {kBaselineList, kProjectFile, kExternalProjects}) {
        const QString path = baselinefiles::path(folder, name);
        if (!QFileInfo::exists(path)) {
            showMessage(resourceText(kFileMissing) + name);
            return false;
        }
        paths << path;
    }
    // All three readers run before their results are combined, so that one attempt shows the
    // problems of every file; joining the calls with && would stop at the first. A failure can
    // leave some fields filled, and m_valid is what tells whether they count.
    const bool list = UpdateBLInfoFromXML(paths[0]);
    const bool project = UpdateProjInfoFromXML(paths[1]);
    const bool external = UpdateExtProjInfoFromXML(paths[2]);
    if (list && project && external) {
        m_valid = true;
        settings.baselineFolder = folder;
    }
    return m_valid;
}

bool BLProjInfo::UpdateBLInfoFromXML(const QString& path) {
    const com::Ptr<xml::Document> document = loaded(path);
    const com::Ptr<xml::Node> entry = document->selectSingleNode(QStringLiteral("//PROJECT"));
    if (!entry) {
        showMessage(kBaselineList + resourceText(kElementMissing) + QStringLiteral("PROJECT"));
        return false;
    }
    // The leading "//" searches the whole document, not just `entry`, unlike the ".//" searches
    // below.
    const com::Ptr<xml::Node> type = entry->selectSingleNode(QStringLiteral("//BaselineType"));
    if (!type) {
        showMessage(kBaselineList + resourceText(kElementMissing) + QStringLiteral("BaselineType"));
        return false;
    }
    if (type->text().compare(u"Project", Qt::CaseInsensitive) != 0) {
        showMessage(kBaselineList + resourceText(kNotProjectBaseline, {type->text()}));
        return false;
    }
    // A missing element leaves the field as it was, which after Reset() means empty.
    const auto read = [&](const QString& name, QString& field) {
        if (const com::Ptr<xml::Node> node = entry->selectSingleNode(QStringLiteral(".//") + name))
            field = node->text();
    };
    read(QStringLiteral("Label"), settings.baselineLabel);
    read(QStringLiteral("TimeStamp"), BLXMLTimestamp);
    read(QStringLiteral("BaselineDesc"), settings.baselineDescription);
    read(QStringLiteral("GUID"), m_listGuid);
    // A provisional value: UpdateExtProjInfoFromXML, run later, replaces it when its root element
    // carries a GUID. m_listGuid keeps the list's own value either way.
    if (settings.baselineGuid.isEmpty())
        settings.baselineGuid = m_listGuid;
    isBLXMLContainsDisc = included(*entry, QStringLiteral("IncludeDiscs"));
    // IncludeCPT implies both kinds of traces. With IncludeCPT 0 and IncludeTraces 1, only the
    // plain traces flag ends up set.
    isBLXMLContainsExtTraces = isBLXMLContainsTraces = included(*entry, QStringLiteral("IncludeCPT"));
    if (!isBLXMLContainsTraces)
        isBLXMLContainsTraces = included(*entry, QStringLiteral("IncludeTraces"));
    isBLXMLContainsHist = included(*entry, QStringLiteral("IncludeHistory"));
    return true;
}

bool BLProjInfo::UpdateProjInfoFromXML(const QString& path) {
    const com::Ptr<xml::Node> project = loaded(path)->selectSingleNode(QStringLiteral("//Project"));
    if (!project) {
        showMessage(kProjectFile + resourceText(kElementMissing) + QStringLiteral("Project"));
        return false;
    }
    if (!project->getAttribute(QStringLiteral("Name")).isNull()) {
        const QString name = attributeOf(*project, QStringLiteral("Name"));
        // The name becomes one folder inside the projects folder, never a path.
        if (!name.isEmpty() && !baselinefiles::isOneComponent(name)) {
            showMessage(QStringLiteral("%1: the project name \"%2\" is not a folder name.").arg(path, name));
            return false;
        }
        VLSName = name;
    }
    // Appends to the folder Reset() set, so "Projects" and the name "Demo" give a "Demo" folder
    // inside "Projects". A second call without a Reset() between would nest the name once more.
    VLSFolder = modWizard::AddBackslash(VLSFolder) + VLSName;
    if (!project->getAttribute(QStringLiteral("Description")).isNull())
        VLSDesc = attributeOf(*project, QStringLiteral("Description"));
    return true;
}

bool BLProjInfo::UpdateExtProjInfoFromXML(const QString& path) {
    const com::Ptr<xml::Node> root = loaded(path)->selectSingleNode(QStringLiteral("//PROJECT"));
    if (!root) {
        showMessage(path + QStringLiteral(" does not contain required node:") + QStringLiteral("PROJECT"));
        return false;
    }
    const com::Ptr<xml::NamedNodeMap> attributes = root->attributes();
    // The first attribute is taken by position, whatever its name; an empty one keeps the GUID
    // read from the baseline list.
    if (attributes && attributes->length() > 0 && !attributes->item(0)->text().isEmpty())
        settings.baselineGuid = attributes->item(0)->text();
    for (const com::Ptr<xml::Node>& child : root->children()) {
        if (child->nodeType() != xml::NodeType::Element)
            continue;
        clsExtProjInfo record{attributeOf(*child, QStringLiteral("GUID")), attributeOf(*child, QStringLiteral("Prefix")),
                              attributeOf(*child, QStringLiteral("Name")), QString()};
        // GUIDs are compared without regard to case and the first record wins, so a repeated
        // project appears once. Loc starts empty and has to be filled in before prepareImport()
        // will pass the project on.
        const bool known = std::any_of(colExtProjs.cbegin(), colExtProjs.cend(), [&](const clsExtProjInfo& held) {
            return held.GUID.compare(record.GUID, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            colExtProjs.append(record);
    }
    return true;
}

bool BLProjInfo::ValidateVLSSettings(repository::NewProjectSettings& target, const QString& databaseType, const QString& driverName) {
    if (!QFileInfo(VLSFolder).isDir()) {
        // Declining to create the folder returns false without a further message.
        if (!m_prompts.askYesNo(resourceText(kCreateFolder)))
            return false;
        // The nearest folder that exists must be writable ground: its volume has to be there.
        QString existing = QFileInfo(VLSFolder).absoluteFilePath();
        // Climbs to the nearest existing folder: for /data/Projects/Demo with only /data present
        // it stops at /data. The root is its own parent, which is what ends the loop when nothing
        // on the way exists.
        while (!QFileInfo(existing).isDir() && QFileInfo(existing).dir().absolutePath() != existing)
            existing = QFileInfo(existing).dir().absolutePath();
        if (!QStorageInfo(existing).isValid() || VLSFolder.trimmed().isEmpty()) {
            showMessage(resourceText(kNoDrive));
            return false;
        }
        if (!QDir().mkpath(VLSFolder)) {
            showError(QStringLiteral("BLProjInfo.ValidateVLSSettings"),
                      com::Error(int32_t(0x80040000) + 75, QStringLiteral("BLProjInfo.CreateFolderTree"),
                                 QStringLiteral("The folder %1 cannot be created.").arg(VLSFolder)));
            return false;
        }
    }
    // The name and folder are set before ProjectFilePath() is asked for, and a half-made project
    // at that path is settled before Prepare() runs. A std::exception from any of these steps
    // becomes a message and a false result.
    try {
        target.Name = VLSName;
        target.Description = VLSDesc;
        target.Folder = VLSFolder;
        target.DatabaseType = databaseType;
        target.databaseSettings().DriverName = driverName;
        target.setCreationLogin(RegUtil::CreationLogin(), {});
        settleHalfProject(target.ProjectFilePath());
        target.Prepare();
        return true;
    } catch (const std::exception& error) {
        showError(QStringLiteral("BLProjInfo.ValidateVLSSettings"),
                  com::Error(int32_t(0x80040000), QStringLiteral("NewProjectSettings.Prepare"), QString::fromUtf8(error.what())));
        return false;
    }
}

// Without a value from settleLeft() nothing is shown. Otherwise the user learns whether the
// leftover was removed whole, or gets the path with the entries of removedRows joined by "; ".
void BLProjInfo::settleHalfProject(const QString& projectFile) {
    const std::optional<RunJournal::Undone> undone = RunJournal::settleLeft(projectFile);
    if (!undone)
        return;
    const QString path = QDir::toNativeSeparators(projectFile);
    if (undone->whole)
        showMessage(resourceText(kHalfProjectRemoved, {path}));
    else
        showMessage(resourceText(kHalfProjectLeft, {path, undone->removedRows.join(QStringLiteral("; "))}));
}

// What the baseline contains, by its own flags. External traces get no entry of their own here,
// while BLUIOptionsList(), which lists what was chosen for the new project, names them separately.
QString BLProjInfo::BLXMLOptionsList() const {
    QString list;
    if (isBLXMLContainsTraces)
        list = modWizard::JoinWithComma(list, resourceText(kTraces));
    if (isBLXMLContainsHist)
        list = modWizard::JoinWithComma(list, resourceText(kHistory));
    if (isBLXMLContainsDisc)
        list = modWizard::JoinWithComma(list, resourceText(kDiscussions));
    list = list.trimmed();
    return list.isEmpty() ? resourceText(kNone) : list;
}

QString BLProjInfo::BLUIOptionsList() const {
    QString list;
    const std::pair<bool, int32_t> options[] = {
        {m_createTraces, kTraces}, {CreateExtTraces, kExtTraces}, {CreateHist(), kHistory}, {CreateDisc(), kDiscussions}};
    for (const auto& [on, text] : options)
        if (on)
            list = modWizard::JoinWithComma(list, resourceText(text));
    list = list.trimmed();
    return list.isEmpty() ? resourceText(kNone) : list;
}

QString BLProjInfo::VLSFileName() const { return modWizard::GetLastFolder(VLSFolder); }

// The project file bears the name of its folder: a VLSFolder ending in "Projects/Demo" gives
// "Projects/Demo/Demo".
QString BLProjInfo::CompleteVLSPathName() const { return VLSFolder + u'/' + VLSFileName(); }

// The report lies beside the project file. Its stamp runs from year down to second, so reports of
// one kind sort by time, and the caller's `now` decides it.
QString BLProjInfo::GetReportFileName(bool results, const QDateTime& now) const {
    return modWizard::StripFileExtension(CompleteVLSPathName()) +
           (results ? QStringLiteral(".BLProjCreateResults.") : QStringLiteral(".BLProjCreateReview.")) +
           now.toString(QStringLiteral("yyMMdd.hhmmss")) + QStringLiteral(".html");
}

void BLProjInfo::SetStartTime() { settings.startDateTime = com::Date::fromDateTime(QDateTime::currentDateTime()); }

// Clearing first keeps a location removed since an earlier call from surviving. Projects without a
// location are left out of the map, so a lookup by their GUID finds no entry.
void BLProjInfo::prepareImport() {
    settings.projectFolder = VLSFolder;
    settings.externalProjectLocations.clear();
    for (const clsExtProjInfo& record : colExtProjs)
        if (!record.Loc.isEmpty())
            settings.externalProjectLocations.insert(record.GUID, record.Loc);
}

// Lines are dropped when no sink is set.
void BLProjInfo::addTextResultsLine(const QString& text) {
    if (resultsSink)
        resultsSink(text);
}

QString BLProjInfo::resourceText(int32_t id, const QStringList& values) const {
    return PlainImportContext::programText(id, values);
}

}  // namespace createprojfrombl
