/*
 * Keeps the list of notified projects in step with projects.xml. Each operation loads the file
 * afresh through getXmlDocument, which also sets the path that later saves use and creates the
 * file when it is missing. buildProjects fills the list once from the file; add and remove then
 * change the loaded document, save it and only after that change the list, so a failed save leaves
 * the list as it was. Elements and attributes are found by position, and errors leave the public
 * operations wrapped in a message of their own.
 */
#include "notification/xmlreader/projects.h"

#include "notification/shared/generalservices.h"
#include "notification/shared/settingsfile.h"
#include "notification/shared/xmlpositions.h"
#include "notification/xmlreader/readertexts.h"

#include "com/enumerator.h"

namespace notification::reader {

namespace {

const QString kConfigFileName = QStringLiteral("projects.xml");

// The element that holds the project entries: root child 0.
NodePtr projectsElement(xml::Document& document) {
    // Goes by position, not by name, so the element with the entries must stay the first child of
    // the root.
    const NodePtr root = rootNode(document);
    return root ? childNode(*root, 0) : nullptr;
}

// In the entries written by add this is vlsPath, the only attribute they get.
QString firstAttribute(const xml::Node& node) {
    return attributeValue(node, 0, false);
}

// Runs `body`; an error leaves with message `id` around its description.
template <class Body>
auto wrapped(int32_t id, Body body) {
    // Wrapping nests: a file that does not parse raises 10002 in getXmlDocument, which wraps it
    // with 10003, and add wraps that again with 10023. Exceptions other than com::Error pass
    // through unchanged.
    try {
        return body();
    } catch (const com::Error& e) {
        rethrowWrapped(e, id);
    }
}

}  // namespace

com::Ptr<xml::Document> Projects::getXmlDocument() {
    return wrapped(10003, [&] {
        auto document = com::makeObject<xml::Document>();
        // Set before anything can be written, because writeInitialConfigFile and the saves in add
        // and remove use this member.
        m_configFilePath = correctPath(m_folder, serviceFailure("VlGeneralServices.General")) + kConfigFileName;
        // It names the projects a scheduler runs: obeyed only when no other account can have put it there.
        if (const QString refused = untrustedSettings(m_configFilePath); !refused.isEmpty())
            raiseMessage(10002, QStringLiteral("getXMLDocument"), {refused});
        if (!fileExists(m_configFilePath))
            writeInitialConfigFile();
        // Asked again because the result of writeInitialConfigFile says nothing about success;
        // only the file being there does.
        if (!fileExists(m_configFilePath))
            raiseMessage(10001, QStringLiteral("getXMLDocument"), {kConfigFileName, m_configFilePath});
        if (!document->load(com::Variant(m_configFilePath)))
            raiseMessage(10002, QStringLiteral("getXMLDocument"), {document->parseError()->reason()});
        return document;
    });
}

// Writes a root with an empty Projects element, which is child 0 as projectsElement expects. It
// returns false whenever it returns at all; a failure shows as an error wrapped with 10021.
bool Projects::writeInitialConfigFile() {
    return wrapped(10021, [&] {
        auto document = newSettingsDocument();
        const NodePtr root = document->createElement(QStringLiteral("VeltraChangeNotificationConfig"));
        root->setAttribute(QStringLiteral("ID"),
                           com::Variant(QStringLiteral("com.kordan.sefton.veltra.changenotification.Config")));
        root->setAttribute(QStringLiteral("Version"), com::Variant(QStringLiteral("1.0")));
        root->appendChild(document->createElement(QStringLiteral("Projects")));
        document->appendChild(root);
        // Automation callers can reach this method directly, before getXmlDocument has set the
        // path.
        if (m_configFilePath.isEmpty())
            m_configFilePath = correctPath(m_folder, serviceFailure("VlGeneralServices.General")) + kConfigFileName;
        saveSettingsFile(*document, m_configFilePath);
        return false;
    });
}

com::Ptr<xml::NodeList> Projects::projectsNodeList(xml::Document& document) const {
    const NodePtr element = projectsElement(document);
    return element ? element->childNodes() : nullptr;
}

// The interval is the first attribute of the root's second child, kept as text. It is optional: a
// missing element or a com::Error gives an empty string, so buildProjects does not fail because of
// it.
QString Projects::readPollingInterval(xml::Document& document) {
    try {
        const NodePtr root = rootNode(document);
        const NodePtr element = root ? childNode(*root, 1) : nullptr;
        return element ? attributeValue(*element, 0, false) : QString();
    } catch (const com::Error&) {
        return {};
    }
}

// Meant for one call on a new object: the list is not cleared first, so a second call would meet
// its own keys and raise the duplicate error.
void Projects::buildProjects() {
    wrapped(10003, [&] {
        const auto document = getXmlDocument();
        const NodePtr element = projectsElement(*document);
        if (!element)
            throw com::Error(com::kErrObjectNotSet);
        for (const NodePtr& node : element->children()) {
            auto project = com::makeObject<Project>();
            const QString path = firstAttribute(*node);
            // Keys must be unique without regard to case; a path listed twice ends the read with
            // an error.
            if (indexOf(path) >= 0)
                throw com::Error(com::kErrKeyAlreadyAssociated);
            m_projects.emplace_back(path, project);
            // A missing or damaged email.xml is recorded in the project's status and not raised,
            // so such a project stays in the list and the next ones are still read.
            project->buildProject(path);
        }
        m_pollingInterval = readPollingInterval(*document);
    });
}

std::ptrdiff_t Projects::indexOf(const QString& key) const {
    for (size_t i = 0; i < m_projects.size(); ++i)
        if (m_projects[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// Tries the path as given first and converts it only when that fails, which spares the conversion
// for keys already in stored form. An empty path is not converted.
std::ptrdiff_t Projects::indexOfPath(const QString& vlsPath) const {
    const std::ptrdiff_t direct = indexOf(vlsPath);
    if (direct >= 0 || vlsPath.isEmpty())
        return direct;
    try {
        return indexOf(uncPath(vlsPath, serviceFailure("VlGeneralServices.Files")));
    } catch (const com::Error&) {
        // A path that can't be converted counts as not found; the callers decide what that means.
        return -1;
    }
}

com::Ptr<Project> Projects::add(const QString& vlsPath) {
    return wrapped(10023, [&] {
        const auto document = getXmlDocument();
        // Checked before any change, so a mistyped path never gets into projects.xml.
        if (!fileExists(vlsPath))
            raiseMessage(10011, QStringLiteral("add"), {vlsPath});
        const QString stored = uncPath(vlsPath, serviceFailure("VlGeneralServices.Files"));
        // One entry per project, whichever form of its path is given, also when
        // another process listed it since this list was read.
        bool listed = indexOfPath(vlsPath) >= 0 || indexOf(stored) >= 0;
        // The document was loaded at the start of this call, so it can hold entries the list
        // lacks. Entries without attributes are passed over, as they have no path to compare.
        const NodePtr element = projectsElement(*document);
        if (element)
            for (const NodePtr& node : element->children())
                listed = listed || (hasAttributes(*node) && !node->attributeNodes().empty() &&
                                    firstAttribute(*node).compare(stored, Qt::CaseInsensitive) == 0);
        if (listed)
            throw com::Error(com::kErrKeyAlreadyAssociated, QStringLiteral("add"),
                             com::standardErrorText(com::kErrKeyAlreadyAssociated));
        if (element) {
            const NodePtr entry = document->createElement(QStringLiteral("Project"));
            entry->setAttribute(QStringLiteral("vlsPath"), com::Variant(stored));
            // Changes only the document in memory. If building the project below raises an error,
            // the file on disk does not get the entry.
            element->appendChild(entry);
        }
        auto project = com::makeObject<Project>();
        project->buildProject(vlsPath);
        // An empty emailFile means that no email.xml was found beside the project file, so the new
        // project starts from the defaults.
        if (project->emailFile().isEmpty())
            project->setDefaults();
        saveSettingsFile(*document, m_configFilePath);
        m_projects.emplace_back(stored, project);
        return project;
    });
}

// The project must be in the list; an unknown path raises an error before the file is touched.
void Projects::remove(const QString& vlsPath) {
    wrapped(10003, [&] {
        const std::ptrdiff_t index = indexOfPath(vlsPath);
        if (index < 0)
            throw com::Error(com::kErrInvalidProcedureCall);
        const QString key = m_projects[static_cast<size_t>(index)].first;
        const auto document = getXmlDocument();
        if (const NodePtr element = projectsElement(*document)) {
            for (const NodePtr& node : element->children()) {
                const QString path = firstAttribute(*node);
                // The entry can be written in the caller's form or in the stored one, so both are
                // compared.
                if (path.compare(vlsPath, Qt::CaseInsensitive) == 0 || path.compare(key, Qt::CaseInsensitive) == 0) {
                    element->removeChild(node);
                    // Leaves the loop right after the removal, so it doesn't walk on over children
                    // that have just changed; one entry goes per call.
                    break;
                }
            }
        }
        saveSettingsFile(*document, m_configFilePath);
        m_projects.erase(m_projects.begin() + index);
    });
}

// Hands out the list's own object, so changes made through it are seen by everyone who holds that
// project.
com::Ptr<Project> Projects::projectByVlsPath(const QString& vlsPath) const {
    const std::ptrdiff_t index = indexOfPath(vlsPath);
    if (index < 0)
        throw com::Error(com::kErrInvalidProcedureCall);
    return m_projects[static_cast<size_t>(index)].second;
}

const com::DispatchTable& Projects::dispatchTable() {
    using P = Projects;
    static const auto table =
        com::DispatchTable::of<P>(QStringLiteral("Projects"))
            .get("PollingInterval", &P::pollingInterval)
            .get("LogFileName", +[](P&) { return QString(); })
            .get("ConfigFilePath", &P::configFilePath)
            .method(
                "NewEnum",
                +[](P& p) {
                    // The enumerator gets its own copy of the list, so a caller can add or remove
                    // projects during a For Each without disturbing it. The copied entries still
                    // point to the same Project objects.
                    std::vector<com::Variant> values;
                    for (const auto& entry : p.projects())
                        values.emplace_back(entry.second);
                    return com::Ptr<com::Dispatchable>(com::makeObject<com::VariantEnumerator>(std::move(values)));
                },
                com::kDispIdNewEnum)
            .method("writeInitialConfigFile", &P::writeInitialConfigFile)
            .method("add", &P::add)
            .method("remove", +[](P& p, const QString& path) { p.remove(path); return com::Variant(); })
            .method("getProjectByVLSPath", &P::projectByVlsPath)
            .get("ProjectsNodeList", +[](P& p, const com::Variant& document) -> com::Ptr<xml::NodeList> {
                const auto typed = documentOf(document);
                // An argument that yields no document gives a null list instead of being
                // dereferenced.
                return typed ? p.projectsNodeList(*typed) : nullptr;
            });
    return table;
}

}  // namespace notification::reader
