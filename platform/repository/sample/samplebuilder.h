#pragma once

#include "repository/project/newproject.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace repository {

class Database;

namespace sample {

// What the sample is made of; the defaults give a project of a few hundred requirements.
struct SampleOptions {
    uint32_t seed = 20240601;          // the same seed gives the same rows (GUIDs included)
    int scale = 1;                     // multiplies the number of requirements
    QString folder;                    // where the project files are (VLEXTERNALPROJECTS.DIRECTORY)
    QString mainFileName = QStringLiteral("Sample");    // project file names without extension
    QString partnerFileName = QStringLiteral("Partner");
};

// Keys of what the builder made in one project, for tests.
struct SampleProject {
    CreatedProject project;
    QString name;
    QString prefix;
    QHash<QString, int32_t> requirementTypes;   // type prefix -> key
    QHash<QString, int32_t> attributes;         // label -> key
    QHash<QString, int32_t> packages;           // name -> key
    QHash<QString, int32_t> documents;          // name -> key
    QHash<QString, int32_t> users;              // login -> key
    QHash<QString, int32_t> groups;             // name -> key
    QHash<QString, int32_t> requirements;       // full tag ("FEAT3.1") -> key
    std::vector<int32_t> requirementKeys;       // in creation order
    std::vector<int32_t> discussionKeys;        // top-level discussions
    std::vector<int32_t> viewKeys;
    int32_t externalProjectKey = 0;             // the key under which this database knows the other project
};

struct SampleSet {
    SampleProject main;
    SampleProject partner;
};

// Fills two empty project databases (or two new projects in one database) with a realistic
// pair of projects: requirement types with prefixes and attributes of every data type, a
// package tree, requirements with parents and history, traces within each project and across
// the two, documents and document types, users and groups with rights, discussions with
// responses, query definitions and saved views. Each database is filled in one transaction.
SampleSet buildSampleDatabases(Database& main, Database& partner, const SampleOptions& options = {});

// Adds a text attribute without values to requirement types of a built project (by prefix),
// ranked after the others; nothing built before changes. Returns its key.
int32_t addTextAttribute(Database& db, const SampleProject& project, const QString& label, const QStringList& typePrefixes);

}  // namespace sample
}  // namespace repository
