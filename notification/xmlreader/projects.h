#pragma once

#include "notification/xmlreader/project.h"

#include "com/dispatch.h"
#include "xml/document.h"
#include "xml/nodelist.h"

#include <QString>

#include <utility>
#include <vector>

namespace notification::reader {

// The notified projects listed in projects.xml (in `folder`), each with its
// settings; keyed by the stored (UNC) form of the project file's path,
// without regard to case. add and remove change the file and the list in
// one call; a file that does not parse is never replaced.
class Projects final : public com::AutomationObject<Projects> {
public:
    static constexpr com::Guid kClsid = com::Guid::literal("{D882D275-2E14-4BAB-80A3-72E9BD767386}");

    explicit Projects(QString folder) : m_folder(std::move(folder)) {}

    void buildProjects();

    const QString& pollingInterval() const { return m_pollingInterval; }
    const QString& configFilePath() const { return m_configFilePath; }
    const std::vector<std::pair<QString, com::Ptr<Project>>>& projects() const { return m_projects; }

    bool writeInitialConfigFile();
    com::Ptr<Project> add(const QString& vlsPath);
    void remove(const QString& vlsPath);
    // The project of that key (or of its UNC form); an unknown key raises 5.
    com::Ptr<Project> projectByVlsPath(const QString& vlsPath) const;
    com::Ptr<xml::NodeList> projectsNodeList(xml::Document& document) const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<xml::Document> getXmlDocument();
    // The collection position of a key, compared without regard to case.
    std::ptrdiff_t indexOf(const QString& key) const;
    std::ptrdiff_t indexOfPath(const QString& vlsPath) const;
    static QString readPollingInterval(xml::Document& document);

    QString m_folder;
    QString m_pollingInterval;
    QString m_configFilePath;
    std::vector<std::pair<QString, com::Ptr<Project>>> m_projects;
};

}  // namespace notification::reader
