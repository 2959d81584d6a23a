// Baselines of the sample project written through the calls of the baseline writer (objects by
// class id, members by name): the files of each kind of baseline, each one well formed for
// xmllint, and what the baseline readers take from them by their own paths.
#include "repository/exportengine/testing/baselinefolder.h"

#include "repository/database/database.h"
#include "repository/dataservices/dataservices.h"
#include "repository/model/passwordform.h"
#include "repository/model/project.h"
#include "repository/model/projectquery.h"
#include "repository/model/rowvalues.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/query/queryparser.h"
#include "repository/query/querywriter.h"
#include "repository/testing/printers.h"
#include "testing/errornumber.h"
#include "testing/regsvr.h"

#include "com/safearray.h"
#include "xml/nodelist.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace repository {
namespace {

using namespace exporttest;

// Gives the text of each node the pattern finds, in the order of the node list. No match gives an
// empty list, so value(0) on the result reads as an empty string.
QStringList texts(xml::Node& node, const QString& pattern) {
    QStringList out;
    const com::Ptr<xml::NodeList> list = node.selectNodes(pattern);
    for (int32_t i = 0; i < list->length(); ++i)
        out << list->item(i)->text();
    return out;
}

// Gives one entry for each node found, so the size of the result is the number of nodes.
QStringList attributes(xml::Node& node, const QString& pattern, const QString& name) {
    QStringList out;
    const com::Ptr<xml::NodeList> list = node.selectNodes(pattern);
    for (int32_t i = 0; i < list->length(); ++i)
        out << list->item(i)->getAttribute(name).toString();
    return out;
}

// Answers "<missing>" when no node matches, so that an absent node can't pass for an empty
// attribute.
QString attribute(xml::Node& node, const QString& pattern, const QString& name) {
    const com::Ptr<xml::Node> found = node.selectSingleNode(pattern);
    return found ? found->getAttribute(name).toString() : QStringLiteral("<missing>");
}

// The reader's decoding of a password field: a character per decimal code before each ";".
QString congeal(const QString& field) {
    // Collects digits up to each ";" and adds the character they stand for: "97;98;" gives "ab".
    // Digits after the last ";" are dropped.
    QString out, number;
    for (const QChar c : field) {
        if (c != u';') {
            number += c;
            continue;
        }
        bool ok = false;
        const int code = number.toInt(&ok);
        // An entry that is not a number adds nothing, so "97;;98;" also gives "ab".
        if (ok)
            out += QChar(code);
        number.clear();
    }
    return out;
}

// Gives the first column of the result as a set: the order is lost and repeated values count once.
QSet<QString> column(Database& db, const QString& sql, std::initializer_list<QVariant> parameters = {}) {
    const ResultSet rows = db.run(sql, parameters);
    QSet<QString> out;
    for (qsizetype i = 0; i < rows.rowCount(); ++i)
        out.insert(rows.at(i, 0).toString());
    return out;
}

// Each test gets its own sample project, opened by its administrator, and a temporary folder for
// the baselines it writes.
class BaselineTest : public ::testing::TestWithParam<Engine> {
protected:
    // The tests create the engine's objects by class id, so the component has to be registered
    // before the first test and is unregistered after the last.
    static void SetUpTestSuite() { ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_EXPORTENGINE_COMPONENT)}), 0); }
    static void TearDownTestSuite() { testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_EXPORTENGINE_COMPONENT)}); }

    // A request for the open project with the four optional parts switched on or off together. The
    // element or the export type is left for the caller to fill in.
    BaselineRequest request(bool options) const {
        BaselineRequest r;
        r.project = com::Variant(com::Ptr<com::Dispatchable>(project));
        r.projectKey = project->key();
        r.history = r.discussion = r.cpt = r.traceability = options;
        r.label = QStringLiteral("Release 1");
        // The quotes and angle brackets have to be escaped in the XML files, which the check with
        // xmllint depends on.
        r.description = QStringLiteral("First \"release\" <baseline>");
        r.projectSettings = {QStringLiteral("VLL::LDAP::ConfigFilePath::/etc/vl/ldap.conf")};
        return r;
    }
    QString folder(const char* name) const { return base.filePath(QString::fromLatin1(name)); }
    // The table name is put into the text because SQL can't bind an identifier; the key is bound.
    QString guidOf(const char* table, int32_t key) {
        return sample.mainDatabase().scalar(QStringLiteral("SELECT VLGUID FROM %1 WHERE ID = ?").arg(QLatin1String(table)), {key}).toString();
    }
    // Every package of the project, the root first (the project baseline's passes).
    std::vector<std::pair<int32_t, QString>> packages() {
        // The CASE gives the root 0 and the others 1, so with root 4 among the keys 2, 4 and 7 the
        // order is 4, 2, 7.
        const ResultSet rows = sample.mainDatabase().run(QStringLiteral(
            "SELECT ID, VLGUID FROM VLPACKAGES WHERE PROJECTID = ? ORDER BY CASE WHEN ID = ? THEN 0 ELSE 1 END, ID"),
            {project->key(), sample.main().project.rootPackageKey});
        std::vector<std::pair<int32_t, QString>> out;
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            out.emplace_back(toInt32(rows.at(i, 0)), rows.at(i, 1).toString());
        return out;
    }
    // Makes one pass for each package, all from the same source into the same folder, so later
    // passes find the files of the earlier ones.
    void projectBaseline(const QString& into, bool options) {
        const com::Variant source = openSource(sample.mainPath());
        for (const auto& [key, guid] : packages()) {
            BaselineRequest r = request(options);
            r.elementKey = key;
            r.elementGuid = guid;
            baselinePass(source, r, ElementKind::Project, into);
        }
    }

    // Declared before the project, whose initializer uses it. The project is therefore also
    // released first.
    testing::SampleModel sample{GetParam()};
    // The project is secured first and then opened with the administrator's login.
    com::Ptr<Project> project = [this] {
        sample.secureMainProject();
        return sample.open(QStringLiteral("admin"), QStringLiteral("admin-pw"), 0, 1);
    }();
    // Deletes the folder and all baselines in it when the test ends. base takes its path from here
    // and so has to come after it.
    QTemporaryDir tempDir;
    QDir base{tempDir.path()};
};

// Writes a baseline of each kind into a folder of its own and compares the complete list of files,
// so an extra file fails the test just as a missing one does.
TEST_P(BaselineTest, EachKindOfBaselineWritesItsFilesUnderTheirExactNames) {
    const int32_t document = sample.main().documents.begin().value();
    const int32_t view = sample.main().viewKeys.front();
    const int32_t package = sample.main().packages.value(QStringLiteral("Features"));
    // The project baseline has a file for each package, named by the package's GUID.
    QStringList packageFiles;
    for (const auto& [key, guid] : packages())
        packageFiles << guid + QStringLiteral(".XML");
    // Expected for every kind, whatever the options.
    const QStringList always = {"BaselineList.XML", "ExternalProjects.XML", "PackageList.XML", "Permissions.XML", "Project.XML",
                                "ProjectStructure.XML", "ProjectUserGroups.XML"};
    struct Case {
        const char* name;
        ElementKind kind;
        int32_t key;
        const char* table;
        bool options;
        QStringList extra;  // beside the project-wide files that have no condition
        const char* type;
    };
    // The rows show when a file is due: QueryDefs.XML for every kind except the document, even
    // without options, and Discussions.XML and ProjectHistory.XML where the options are on.
    const std::vector<Case> cases = {
        {"document", ElementKind::Document, document, "VLDOCUMENTS", false, {}, "Document"},
        {"view", ElementKind::View, view, "VLVIEWS", true, {"QueryDefs.XML", "Discussions.XML", "ProjectHistory.XML"}, "View"},
        {"package", ElementKind::Package, package, "VLPACKAGES", false, {"QueryDefs.XML"}, "Package"},
        {"project", ElementKind::Project, 0, nullptr, true, QStringList{"QueryDefs.XML", "Discussions.XML", "ProjectHistory.XML"} + packageFiles,
         "Project"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString into = folder(c.name);
        // A project baseline takes a pass for each package; the other kinds take one pass for
        // their single element.
        if (c.kind == ElementKind::Project) {
            projectBaseline(into, c.options);
        } else {
            BaselineRequest r = request(c.options);
            r.elementKey = c.key;
            r.elementGuid = guidOf(c.table, c.key);
            baselinePass(openSource(sample.mainPath()), r, c.kind, into);
        }
        QStringList expected = always + c.extra;
        // A single element adds one file named by its GUID. The project's package files are
        // already among the extras.
        if (c.kind != ElementKind::Project)
            expected << guidOf(c.table, c.key) + QStringLiteral(".XML");
        // The list is joined from several parts, so it is sorted to compare with the one from
        // filesOf.
        expected.sort();
        EXPECT_EQ(filesOf(into), expected);
        QStringList written;
        for (const QString& file : filesOf(into))
            written << QDir(into).filePath(file);
        // Resource files lie in a subfolder that the comparison above doesn't cover, but they have
        // to be well formed too.
        for (const QString& file : filesOf(QDir(into).filePath(QStringLiteral("Resources"))))
            written << QDir(into).filePath(QStringLiteral("Resources/") + file);
        for (const QString& file : written) {
            QProcess lint;
            // With --noout xmllint prints just its errors and exits with 0 for a well-formed file.
            // If the program can't be started, the wait below returns false and the test stops.
            lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
            ASSERT_TRUE(lint.waitForFinished(30000));
            EXPECT_EQ(lint.exitCode(), 0) << file.toStdString() << ": " << lint.readAllStandardError().toStdString();
        }
        const com::Ptr<xml::Document> list = loadFile(QDir(into).filePath(QStringLiteral("BaselineList.XML")));
        // Comparing with a list of one also proves that the many passes of a project baseline
        // leave a single entry.
        EXPECT_EQ(texts(*list, QStringLiteral("//PROJECT/BaselineType")), QStringList{QString::fromLatin1(c.type)});
        EXPECT_EQ(texts(*list, QStringLiteral("//PROJECT/Label")), QStringList{QStringLiteral("Release 1")});
        EXPECT_EQ(texts(*list, QStringLiteral("//PROJECT/IncludeHistory")), QStringList{c.options ? QStringLiteral("1") : QStringLiteral("0")});
        // 32 hexadecimal digits, four hyphens and two braces make 38 characters.
        EXPECT_EQ(texts(*list, QStringLiteral("//PROJECT/GUID")).value(0).size(), 38);
    }
}

TEST_P(BaselineTest, AProjectBaselineReadsBackThroughTheReadersPaths) {
    // A requirement in no package still travels: with the root package.
    sample.mainDatabase().run(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"),
                              {sample.main().requirementKeys.back()});
    // Written after the delete above, so the baseline has to deal with the requirement that no
    // package holds.
    const QString into = folder("project");
    projectBaseline(into, true);
    Database& db = sample.mainDatabase();
    const int32_t key = project->key();
    const auto file = [&](const char* name) { return loadFile(QDir(into).filePath(QString::fromLatin1(name))); };

    const com::Ptr<xml::Document> projectFile = file("Project.XML");
    EXPECT_EQ(attribute(*projectFile, QStringLiteral("//Project"), QStringLiteral("Name")), sample.main().name);
    EXPECT_EQ(attribute(*projectFile, QStringLiteral("//Project"), QStringLiteral("Prefix")), sample.main().prefix);
    EXPECT_EQ(attribute(*projectFile, QStringLiteral("//Project"), QStringLiteral("SecurityEnabled")), QStringLiteral("1"));
    EXPECT_EQ(attribute(*projectFile, QStringLiteral("//Project"), QStringLiteral("VersionLabel")), QStringLiteral("Release 1"));
    // The first project setting of the request appears as attribute IniFile0.
    EXPECT_EQ(attribute(*projectFile, QStringLiteral("//Project"), QStringLiteral("IniFile0")),
              QStringLiteral("VLL::LDAP::ConfigFilePath::/etc/vl/ldap.conf"));

    // Users: the password field decodes to the stored verifier, which still checks the password.
    const com::Ptr<xml::Document> users = file("ProjectUserGroups.XML");
    const QStringList groupNames = attributes(*users, QStringLiteral("//PROJECT/Groups/Group"), QStringLiteral("NAME"));
    EXPECT_THAT(groupNames, ::testing::Contains(QStringLiteral("Administrators")));
    const com::Ptr<xml::NodeList> userList = users->selectNodes(QStringLiteral("//PROJECT/Users/User"));
    // Asserted, because the loop below checks just the users it finds in the file.
    ASSERT_EQ(userList->length(), int32_t(sample.main().users.size()));
    for (int32_t i = 0; i < userList->length(); ++i) {
        const com::Ptr<xml::Node> u = userList->item(i);
        const QString login = u->getAttribute(QStringLiteral("LoginName")).toString();
        const QString stored = db.scalar(QStringLiteral("SELECT PASSWORD FROM VLUSERS WHERE LOGINNAME = ?"), {login}).toString();
        const QString field = u->getAttribute(QStringLiteral("Password")).toString();
        // The field must decode to exactly what the table holds. The sample's passwords are the
        // login followed by "-pw", so the decoded value can also be tried against the real
        // password.
        EXPECT_EQ(congeal(field), stored) << login.toStdString();
        EXPECT_TRUE(verifyStoredPassword(congeal(field), login + QStringLiteral("-pw")));
        // The password itself must not appear in the file.
        EXPECT_FALSE(field.contains(login + QStringLiteral("-pw")));
        // A user's group has to be among the groups of the same file, or a reader couldn't resolve
        // it.
        EXPECT_THAT(groupNames, ::testing::Contains(u->getAttribute(QStringLiteral("GroupName")).toString()));
    }

    // Structure: the types' attributes and the document types' default types are in the file.
    const com::Ptr<xml::Document> structure = file("ProjectStructure.XML");
    const QStringList attributeIds = attributes(*structure, QStringLiteral("//PROJECT/Attributes/Attribute"), QStringLiteral("ID"));
    // The join gives an attribute once for each requirement type that uses it, so both sides are
    // compared as sets.
    EXPECT_EQ(QSet<QString>(attributeIds.begin(), attributeIds.end()),
              column(db, QStringLiteral("SELECT F.VLGUID FROM VLUSERDEFINEDFIELDS F JOIN VLREQUIREMENTTYPEFIELDS TF ON TF.USERDEFINEDFIELDID = F.ID "
                                        "JOIN VLPROJECTREQUIREMENTTYPES PT ON PT.REQUIREMENTTYPEID = TF.REQUIREMENTTYPEID WHERE PT.PROJECTID = ?"), {key}));
    // The types refer to attributes by ID, and each such ID must be defined in the file's own
    // attribute list.
    for (const QString& id : attributes(*structure, QStringLiteral("//PROJECT/RequirementTypes/RequirementType/Attributes/Attribute"), QStringLiteral("ID")))
        EXPECT_TRUE(attributeIds.contains(id));
    const QStringList typeIds = attributes(*structure, QStringLiteral("//PROJECT/RequirementTypes/RequirementType"), QStringLiteral("ID"));
    EXPECT_EQ(typeIds.size(), sample.main().requirementTypes.size());
    // A document type may go without a default type, but a default that is named must be in the
    // file.
    for (const QString& t : attributes(*structure, QStringLiteral("//DocumentType"), QStringLiteral("DefaultRequirementTypeGUID")))
        EXPECT_TRUE(t.isEmpty() || typeIds.contains(t));

    // Permissions: one attribute right per group and attribute (the reader's key), every row there.
    const com::Ptr<xml::Document> permissions = file("Permissions.XML");
    const com::Ptr<xml::NodeList> groups = permissions->selectNodes(QStringLiteral("//Project/Group"));
    int fieldRights = 0;
    for (int32_t i = 0; i < groups->length(); ++i) {
        // The pattern is relative to the group, so the rights of other groups don't mix in.
        const QStringList ids = attributes(*groups->item(i), QStringLiteral("RequirementTypeRights/RequirementTypeRight/AttributeRights/AttributeRight"),
                                           QStringLiteral("ID"));
        // The set is smaller than the list as soon as an ID occurs twice within the group.
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
        fieldRights += int(ids.size());
        // Both containers must be there for every group, even if they hold no rights.
        for (const char* container : {"DocumentTypeRights", "RequirementTypeRights"})
            EXPECT_TRUE(groups->item(i)->selectSingleNode(QString::fromLatin1(container)));
    }
    // The file may hold more rights than the table has rows, but never fewer.
    EXPECT_GE(fieldRights, db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDUSERS WHERE PROJECTID = ?"), {key}).toInt());

    // Packages: the root of the list, a file for each, every requirement once.
    const com::Ptr<xml::Document> packageList = file("PackageList.XML");
    // The root is the package whose ParentID is 0.
    EXPECT_EQ(attribute(*packageList, QStringLiteral("//PROJECT/Pkg[@ParentID='0']"), QStringLiteral("GUID")),
              guidOf("VLPACKAGES", sample.main().project.rootPackageKey));
    const QSet<QString> requirementGuids = column(db, QStringLiteral(
        "SELECT R.VLGUID FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS P ON P.REQUIREMENTID = R.ID WHERE P.PROJECTID = ?"), {key});
    // Filled from all package files in the loop and checked afterwards, because a rule such as
    // "every requirement once" holds for the baseline as a whole.
    QStringList reqs, tracedInside, tracedOutside, resources, documentTypes, viewQueries;
    for (const QString& guid : attributes(*packageList, QStringLiteral("//PROJECT/Pkg"), QStringLiteral("GUID"))) {
        const com::Ptr<xml::Document> pkg = loadFile(QDir(into).filePath(guid + QStringLiteral(".XML")));
        const com::Ptr<xml::Node> element = pkg->selectSingleNode(QStringLiteral("//PROJECT/Pkg"));
        ASSERT_TRUE(element) << guid.toStdString();
        // The pattern finds direct children only, so the GUIDs of the requirements further down
        // don't count.
        EXPECT_EQ(texts(*element, QStringLiteral("GUID")), QStringList{guid});
        reqs += texts(*element, QStringLiteral("Requirements/Req/GUID"));
        const com::Ptr<xml::NodeList> traces = element->selectNodes(QStringLiteral("Requirements/Req/TTo/TReq"));
        for (int32_t i = 0; i < traces->length(); ++i) {
            // A trace into another project carries that project's GUID in EPGUID. Without such an
            // element value(0) is empty and the trace counts as internal.
            const bool external = !texts(*traces->item(i), QStringLiteral("EPGUID")).value(0).isEmpty();
            (external ? tracedOutside : tracedInside) << texts(*traces->item(i), QStringLiteral("TRID")).value(0);
        }
        resources += texts(*element, QStringLiteral("Requirements/Req/Resources/Resource/GUID"));
        documentTypes += texts(*element, QStringLiteral("Docs/Doc/DocTypeGUID"));
        viewQueries += texts(*element, QStringLiteral("Views/View/ViewQueryDefGUID"));
    }
    // Count and set are both needed: the count shows a requirement written twice, the set one that
    // is missing or foreign. The requirement taken out of its package above is part of both.
    EXPECT_EQ(int(reqs.size()), int(requirementGuids.size()));
    EXPECT_EQ(QSet<QString>(reqs.begin(), reqs.end()), requirementGuids);
    // Without this the loop would pass on an empty list; the lists of external traces and
    // resources are guarded the same way.
    ASSERT_FALSE(tracedInside.isEmpty());
    for (const QString& t : tracedInside)
        EXPECT_TRUE(requirementGuids.contains(t));
    // Cross-project traces name the partner's requirements by their GUIDs.
    ASSERT_FALSE(tracedOutside.isEmpty());
    // The partner has its own database, so the GUIDs of external traces are looked up there.
    const QSet<QString> partnerGuids = column(sample.partnerDatabase(), QStringLiteral("SELECT VLGUID FROM VLREQUIREMENTS"));
    for (const QString& t : tracedOutside)
        EXPECT_TRUE(partnerGuids.contains(t));
    // Each resource named in a package file needs its own file, Resources/ followed by its GUID
    // and .XML.
    ASSERT_FALSE(resources.isEmpty());
    for (const QString& r : resources)
        EXPECT_TRUE(QFileInfo::exists(QDir(into).filePath(QStringLiteral("Resources/") + r + QStringLiteral(".XML")))) << r.toStdString();
    for (const QString& t : documentTypes)
        EXPECT_THAT(attributes(*structure, QStringLiteral("//DocumentType"), QStringLiteral("ID")), ::testing::Contains(t));

    // Query definitions in the portable form, naming the same queries.
    const com::Ptr<xml::Document> queries = file("QueryDefs.XML");
    // The queries that views refer to must be among the definitions in QueryDefs.XML.
    const QStringList queryIds = attributes(*queries, QStringLiteral("//PROJECT/QUERYDEFS/QUERYDEF"), QStringLiteral("ID"));
    for (const QString& q : viewQueries)
        EXPECT_TRUE(queryIds.contains(q));
    const std::shared_ptr<const QuerySchema> schema = querySchemaOf(*project);
    const com::Ptr<xml::NodeList> defs = queries->selectNodes(QStringLiteral("//PROJECT/QUERYDEFS/QUERYDEF"));
    // Every definition of the project is written, including those that no view uses.
    ASSERT_EQ(defs->length(), db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLQUERYDEFINITIONS WHERE PROJECTID = ?"), {key}).toInt());
    for (int32_t i = 0; i < defs->length(); ++i) {
        const QString portable = texts(*defs->item(i), QStringLiteral("QUERYSTRING")).value(0);
        const QString stored = db.scalar(QStringLiteral("SELECT QUERYSTRING FROM VLQUERYDEFINITIONS WHERE VLGUID = ?"),
                                         {defs->item(i)->getAttribute(QStringLiteral("ID")).toString()}).toString();
        // The brace after the parenthesis shows that the portable form names types by GUID.
        EXPECT_TRUE(portable.startsWith(QStringLiteral("ReqType.Key({"))) << portable.toStdString();
        // The two texts name things differently and can't be compared directly. Both are parsed in
        // their own form and written in the stored form, which must then give the same text.
        EXPECT_EQ(writeQueryText(parseQueryText(portable, QueryForm::Portable, *schema, QStringLiteral("test")), QueryForm::Stored, *schema),
                  writeQueryText(parseQueryText(stored, QueryForm::Stored, *schema, QStringLiteral("test")), QueryForm::Stored, *schema));
    }

    // Discussions with their replies, the project's history, the external project.
    EXPECT_EQ(int(texts(*file("Discussions.XML"), QStringLiteral("//Disc/Subj")).size()),
              db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLDISCUSSIONS D WHERE D.ROOTID IN "
                                       "(SELECT DISCUSSIONID FROM VLPROJECTDISCUSSIONS WHERE PROJECTID = ?)"), {key}).toInt());
    // The count above takes discussions at any depth; this checks that replies are nested below
    // the discussion they answer.
    EXPECT_FALSE(texts(*file("Discussions.XML"), QStringLiteral("//Disc/Replies/Disc/Subj")).isEmpty());
    // Versions are written with four decimals, in order from the first one.
    EXPECT_EQ(texts(*file("ProjectHistory.XML"), QStringLiteral("//PROJECT/History/RVer/VNum")),
              (QStringList{QStringLiteral("1.0000"), QStringLiteral("1.0001")}));
    EXPECT_EQ(attributes(*file("ExternalProjects.XML"), QStringLiteral("//PROJECT/ExternalProject"), QStringLiteral("GUID")),
              QStringList{sample.partner().project.guid});
}

// Follows one text with line ends through the file: stored with CR LF, read from the XML with LF,
// and turned back by the reader.
TEST_P(BaselineTest, TextsKeepTheirLineEndsAsTheReaderRestoresThem) {
    // Takes a requirement with a line break and with OVERFLOWIND 0, because the result is compared
    // with REQUIREMENTTEXT alone.
    const ResultSet row = sample.mainDatabase().run(QStringLiteral(
        "SELECT ID, VLGUID, REQUIREMENTTEXT FROM VLREQUIREMENTS WHERE REQUIREMENTTEXT LIKE ? AND OVERFLOWIND = 0"),
        {QStringLiteral("%\r\n%")});
    ASSERT_GT(row.rowCount(), 0);
    // A requirement is written with its package, so the package that holds it is the one to
    // export.
    const int32_t package = toInt32(sample.mainDatabase().scalar(
        QStringLiteral("SELECT PACKAGEID FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), {row.at(0, 0)}));
    BaselineRequest r = request(false);
    r.elementKey = package;
    r.elementGuid = guidOf("VLPACKAGES", package);
    const QString into = folder("package");
    baselinePass(openSource(sample.mainPath()), r, ElementKind::Package, into);
    const com::Ptr<xml::Document> pkg = loadFile(QDir(into).filePath(r.elementGuid + QStringLiteral(".XML")));
    const com::Ptr<xml::NodeList> reqs = pkg->selectNodes(QStringLiteral("//PROJECT/Pkg/Requirements/Req"));
    bool found = false;
    for (int32_t i = 0; i < reqs->length(); ++i) {
        if (texts(*reqs->item(i), QStringLiteral("GUID")).value(0) != row.at(0, 1).toString())
            continue;
        found = true;
        const QString text = texts(*reqs->item(i), QStringLiteral("RText")).value(0);
        // An XML parser turns CR LF into LF, so no CR may be left after loading.
        EXPECT_FALSE(text.contains(u'\r'));
        // Restoring puts CR LF for every LF: "a\r\nb" is read as "a\nb" and becomes "a\r\nb"
        // again.
        EXPECT_EQ(QString(text).replace(u'\n', QStringLiteral("\r\n")), row.at(0, 2).toString());
    }
    // Shows that the requirement was in the file; otherwise the loop would end without having
    // compared anything.
    EXPECT_TRUE(found);
}

TEST_P(BaselineTest, RequestsThatCannotBeWrittenRaiseAndWriteNothing) {
    const QString into = folder("bad");
    struct Case {
        const char* name;
        int32_t exportType;
        int32_t elementKey;
        QString elementGuid;
        QString target;
    };
    const QString root = guidOf("VLPACKAGES", sample.main().project.rootPackageKey);
    // A target ending in "/" means a folder, any other a file. A project pass needs a folder and a
    // single-file request needs a file, so the first two cases each have the wrong one. The last
    // two name a package the project doesn't have, by key and by GUID.
    const std::vector<Case> cases = {
        {"project pass into a file", 0x400000, sample.main().project.rootPackageKey, root, into + QStringLiteral("/x.XML")},
        {"file request into a folder", 0x1, 0, {}, into + u'/'},
        {"no target", 0x2, 0, {}, {}},
        {"unknown export type", 0x40, 0, {}, into + QStringLiteral("/x.XML")},
        {"package not of the project", 0x200000, 987654, {}, into + QStringLiteral("/x.XML")},
        {"package named by a GUID it lacks", 0x200000, 0, QStringLiteral("{00000000-0000-0000-0000-000000000000}"), into + QStringLiteral("/x.XML")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const com::Variant requests = object(kClsidExportRequests);
        BaselineRequest r = request(false);
        r.exportType = c.exportType;
        r.elementKey = c.elementKey;
        r.elementGuid = c.elementGuid;
        // Adding the request must succeed even in these cases, as it stands outside errorOf; the
        // error is expected from the run.
        addBaselineRequest(requests, openSource(sample.mainPath()), r, c.target);
        EXPECT_NE(testing::errorOf([&] { runScheduler(requests); }), 0);
        // All cases share one folder, so a file left by any of them would show here.
        EXPECT_TRUE(filesOf(into).isEmpty());
    }
    // A file of an earlier baseline that was marked read-only stays as it was.
    const QString frozen = into + QStringLiteral("/Project.XML");
    ASSERT_TRUE(QDir().mkpath(into));
    {
        QFile f(frozen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Project/>");
    }
    // Takes away the write permission, for the owner as well.
    QFile::setPermissions(frozen, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const com::Variant again = object(kClsidExportRequests);
    BaselineRequest once = request(false);
    once.exportType = 0x1;
    addBaselineRequest(again, openSource(sample.mainPath()), once, frozen);
    // Run against the read-only file, the request must raise this number; the source that was
    // never opened, further down, gives the same one.
    EXPECT_EQ(testing::errorOf([&] { runScheduler(again); }), int32_t(0x800404E0));
    QFile f(frozen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<Project/>"));
    // A source that was never opened.
    const com::Variant requests = object(kClsidExportRequests);
    BaselineRequest r = request(false);
    r.exportType = 0x1;
    // The source object is created, but OpenSource is never called on it.
    addBaselineRequest(requests, object(kClsidProjectSource), r, into + QStringLiteral("/Project.XML"));
    EXPECT_EQ(testing::errorOf([&] { runScheduler(requests); }), int32_t(0x800404E0));
    // A source that has not been opened answers Nothing for its data.
    EXPECT_TRUE(get(object(kClsidProjectSource), "Data").toObject() == nullptr);
}

// A folder whose list is damaged keeps its baseline: the request raises naming the list and
// writes nothing, so the folder's GUID and time stamp are never replaced.
TEST_P(BaselineTest, ADamagedBaselineListStopsTheRequestBeforeItWritesAnything) {
    // A complete list in the form the engine accepts; the first case cuts its end off.
    const QByteArray whole = "<?xml version=\"1.0\"?><PROJECT><BaselineType>Document</BaselineType><TimeStamp>2026-01-02 03:04:05"
                             "</TimeStamp><GUID>{11111111-2222-3333-4444-555555555555}</GUID></PROJECT>";
    struct Case {
        const char* name;
        QByteArray list;
        const char* reason;
    };
    // Dropping 12 bytes removes the 10 of </PROJECT> and the last two of </GUID>, so the text
    // breaks off inside a tag. The last case is well formed but has no GUID to keep.
    const std::vector<Case> cases = {
        {"truncated", whole.left(whole.size() - 12), "damaged"},
        {"with an entity", "<?xml version=\"1.0\"?><!DOCTYPE PROJECT [<!ENTITY g \"{1}\">]><PROJECT><GUID>&g;</GUID></PROJECT>",
         "DTD is prohibited"},
        {"nested too deep", "<PROJECT>" + QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300) + "</PROJECT>", "damaged"},
        {"without its GUID", "<PROJECT><TimeStamp>2026-01-02 03:04:05</TimeStamp></PROJECT>", "no GUID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString into = folder(c.name);
        ASSERT_TRUE(QDir().mkpath(into));
        const QString listPath = QDir(into).filePath(QStringLiteral("BaselineList.XML"));
        {
            QFile f(listPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.list);
        }
        const com::Variant requests = object(kClsidExportRequests);
        BaselineRequest r = request(false);
        r.exportType = 0x1;
        addBaselineRequest(requests, openSource(sample.mainPath()), r, into + QStringLiteral("/Project.XML"));
        // The error is kept whole here because its description matters: it has to name the path of
        // the list and the reason.
        const std::optional<com::Error> error = testing_env::errorOf([&] { runScheduler(requests); });
        ASSERT_TRUE(error);
        EXPECT_THAT(error->description().toStdString(), ::testing::HasSubstr(listPath.toStdString()));
        EXPECT_THAT(error->description().toStdString(), ::testing::HasSubstr(c.reason));
        // Project.XML was asked for, but the list must still be the only file in the folder.
        EXPECT_EQ(filesOf(into), QStringList{QStringLiteral("BaselineList.XML")});
        QFile f(listPath);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared byte for byte: the damaged list must not be repaired or rewritten.
        EXPECT_EQ(f.readAll(), c.list);
    }
}

// Without a model project the other project of a cross-project trace is reached through its
// project file; when it cannot be reached, its requirement keeps its key.
TEST_P(BaselineTest, CrossProjectTracesNameTheOtherProjectsRequirements) {
    Database& db = sample.mainDatabase();
    // Finds a requirement with a trace into another project, together with the package that holds
    // it. The ORDER BY makes the first row the same on every run.
    const ResultSet trace = db.run(QStringLiteral(
        "SELECT E.PACKAGEID, T.TOID FROM VLTORELATIONSHIPS T JOIN VLPACKAGEELEMENTS E ON E.REQUIREMENTID = T.REQUIREMENTID "
        "WHERE T.TYPE = 0 AND T.EXTERNALPROJECTTOID <> 0 ORDER BY T.ID"));
    ASSERT_GT(trace.rowCount(), 0);
    const int32_t package = toInt32(trace.at(0, 0));
    // TOID is a key in the partner's database, so the GUID expected in the file is looked up
    // there.
    const QString partnerRequirement = sample.partnerDatabase().scalar(
        QStringLiteral("SELECT VLGUID FROM VLREQUIREMENTS WHERE ID = ?"), {trace.at(0, 1)}).toString();
    // The reachable case has to come first, because the second one renames the partner's file and
    // doesn't undo it.
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "reachable" : "unreachable");
        if (!reachable) {
            ASSERT_TRUE(QFile::rename(sample.partnerPath(), sample.partnerPath() + QStringLiteral(".moved")));
        }
        BaselineRequest r = request(true);
        // An empty object in place of the project, so the writer has no model to reach the partner
        // through.
        r.project = com::Variant(com::Ptr<com::Dispatchable>());
        r.elementKey = package;
        r.elementGuid = guidOf("VLPACKAGES", package);
        const QString into = folder(reachable ? "reachable" : "unreachable");
        baselinePass(openSource(sample.mainPath()), r, ElementKind::Package, into);
        const com::Ptr<xml::Document> pkg = loadFile(QDir(into).filePath(r.elementGuid + QStringLiteral(".XML")));
        const QStringList external = texts(*pkg, QStringLiteral("//PROJECT/Pkg/Requirements/Req/TTo/TReq/EPGUID"));
        ASSERT_FALSE(external.isEmpty());
        // The partner project's GUID is known even when its file can't be opened, so it is
        // expected in both cases.
        EXPECT_THAT(external, ::testing::Each(sample.partner().project.guid));
        const QStringList ids = texts(*pkg, QStringLiteral("//PROJECT/Pkg/Requirements/Req/TTo/TReq/TRID"));
        const QStringList keys = texts(*pkg, QStringLiteral("//PROJECT/Pkg/Requirements/Req/TTo/TReq/TRKey"));
        if (reachable) {
            // When the partner is reachable, TRID holds the GUID of its requirement and no TRKey
            // is written. When it isn't, the number from TOID stands in TRKey instead.
            EXPECT_THAT(ids, ::testing::Contains(partnerRequirement));
            EXPECT_TRUE(keys.isEmpty());
        } else {
            EXPECT_THAT(ids, ::testing::Not(::testing::Contains(partnerRequirement)));
            EXPECT_THAT(keys, ::testing::Contains(QString::number(toInt32(trace.at(0, 1)))));
        }
    }
}

// A package file takes the same few statements whatever the number of its requirements.
TEST_P(BaselineTest, APackageFileTakesAConstantNumberOfStatements) {
    const com::Variant source = object(kClsidProjectSource);
    // Made on the project's own database, which is the one the counter below watches, so the
    // statements of the writer are counted.
    const auto data = com::makeObject<DataServices>(project->sharedDatabase());
    call(source, "OpenSource", {com::Variant(com::Ptr<com::Dispatchable>(data)), com::Variant(2), com::Variant(0)});
    int most = 0;
    int largest = 0;
    for (const auto& [key, guid] : packages()) {
        const int requirements = sample.mainDatabase().scalar(QStringLiteral(
            "SELECT COUNT(*) FROM VLPACKAGEELEMENTS WHERE PACKAGEID = ? AND REQUIREMENTID IS NOT NULL"), {key}).toInt();
        const com::Variant requests = object(kClsidExportRequests);
        BaselineRequest r = request(true);
        r.exportType = 0x400000;
        r.elementKey = key;
        addBaselineRequest(requests, source, r, folder("counted") + u'/');
        // Set up after the request has been built, so it counts the statements of the run alone.
        testing::StatementCounter counter(*project->sharedDatabase());
        runScheduler(requests);
        // Keeps the highest values over all packages; the two may come from different ones.
        most = std::max(most, counter.count());
        largest = std::max(largest, requirements);
    }
    EXPECT_LE(most, 30);
    // Makes sure the limit says something: if the costliest file took 30 statements, the largest
    // package must hold more than 90 requirements. One statement for each requirement would then
    // be far over the limit.
    EXPECT_GT(largest, 3 * most);
}

INSTANTIATE_TEST_SUITE_P(, BaselineTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
