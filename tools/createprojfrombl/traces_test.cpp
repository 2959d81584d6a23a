// Traces from a hand-made baseline: rows inside the project, the parent-child and empty skips,
// cross-project traces parked in "UnResExtTraces.xml", and the resolution of what an open
// external project parked for this baseline; both engines.
#include "guidmapfile.h"
#include "insgroupinfo.h"
#include "inspkginfo.h"
#include "inspkgreqtraceinfo.h"
#include "insprojstruinfo.h"
#include "testing/handmadebaseline.h"
#include "testing/importfixture.h"

#include "repository/model/rowvalues.h"
#include "repository/project/projectstore.h"
#include "repository/testing/printers.h"
#include "xml/nodelist.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

using repository::Engine;
using testing::guid;

// Parked cross-project traces go by this one name in each project's folder: the new project's file
// is reached through parkingPath(), an external project's through that project's own folder.
const QString kParkingFile = QStringLiteral("UnResExtTraces.xml");

// Builds one trace element. An empty project leaves out EPGUID, which makes the other end a
// requirement of this baseline; with a GUID there the trace crosses into the project made from
// that baseline. Passing the strings to one arg() call fills the markers in a single pass, so a
// percent sign inside a value is not taken for a marker.
QString treq(const QString& trid, const QString& version, int state, const QString& tag, const QString& project = {}) {
    return QStringLiteral("<TReq><TRID>%1</TRID><TRVer>%2</TRVer><State>%3</State><TRTag>%4</TRTag>%5</TReq>")
        .arg(trid, version, QString::number(state), tag,
             project.isEmpty() ? QString() : QStringLiteral("<EPGUID>%1</EPGUID>").arg(project));
}

// The trace elements put after a requirement's GUID in the root package's file.
void addTraces(const QString& folder, const QString& reqGuid, const QString& elements) {
    // The package file must already be in the folder, so the baseline is written first.
    // ASSERT_TRUE returns from this helper only: a failure marks the test as failed, but the
    // caller's next statement still runs.
    QFile file(QDir(folder).filePath(guid('P', 1) + QStringLiteral(".XML")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const QString at = QStringLiteral("<GUID>%1</GUID>").arg(reqGuid);
    // Without this check a GUID that is not in the file would make replace() do nothing, and the
    // test would go on without its traces.
    ASSERT_TRUE(text.contains(at));
    // The matched element is kept and the traces follow directly after it. TRID and EPGUID
    // elements that an earlier call put in are not matched, since the search text includes the
    // GUID tags.
    text.replace(at, at + elements);
    // The file is rewritten whole. Truncate drops the old content, so no tail of it can stay
    // behind the new text.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// "OLDGUID:URTRACE attributes" per parked entry, in file order.
QStringList parkedEntries(const QString& path) {
    // A file that cannot be loaded yields one marker entry and not an empty list, so a comparison
    // can tell a missing file from a project element without entries.
    auto doc = com::makeObject<xml::Document>();
    if (!doc->load(com::Variant(path)))
        return {QStringLiteral("<no file>")};
    QStringList out;
    const com::Ptr<xml::NodeList> owners = doc->getElementsByTagName(QStringLiteral("REQURCPT"));
    for (int32_t i = 0; i < owners->length(); ++i) {
        xml::Node& owner = *owners->item(i);
        for (const com::Ptr<xml::Node>& t : owner.children()) {
            // Children can also be text, such as the whitespace of an indented file; only elements
            // are parked traces.
            if (t->nodeType() != xml::NodeType::Element)
                continue;
            QStringList values;
            // The order of these names fixes the order of the values in each entry: a trace to {t}
            // in project {e}, version 1, state 0, direction TTO under the owner {old} reads
            // "{old}:{t},{e},1,0,TTO".
            for (const char* a : {"TRID", "EPGUID", "TRVer", "State", "DIR"})
                values << t->getAttribute(QString::fromLatin1(a)).toString();
            out << owner.getAttribute(QStringLiteral("OLDGUID")).toString() + u':' + values.join(u',');
        }
    }
    return out;
}

// Each test fills `traces`, calls importRequirements() to bring the project to the point where its
// requirements exist, then runs the trace step through importTraces() and compares database rows,
// the parking file and the result lines. GoogleTest makes a new object for each test and engine,
// so no project or folder is shared between them.
class VlCreateProjFromBLTraces : public ::testing::TestWithParam<Engine> {
protected:
    // Writes the baseline, adds the traces to it, and runs the steps the trace step builds on. The
    // && chain stops at the first step that fails, and the comma expressions fit reopen(), which
    // returns nothing, into that chain. Since reopen() makes project and data services afresh,
    // both are fetched from the fixture again for every call and not kept in a variable.
    bool importRequirements() {
        testing::HandMade().write(fixture.baselineFolder());
        for (const auto& [req, elements] : traces)
            addTraces(fixture.baselineFolder(), req, elements);
        InsGroupInfo groups(context());
        InsProjStruInfo structure(context());
        InsPkgInfo packages(context());
        const bool done = groups.CopyXMLGroupInfo(fixture.data(), fixture.project()) && (fixture.reopen(), true) &&
                          structure.CopyXMLAttrInfo(fixture.data(), fixture.project()) &&
                          structure.CopyXMLReqTypeInfo(fixture.data(), fixture.project()) &&
                          structure.ConnectXMLReqTypeAttrs(fixture.data(), fixture.project()) &&
                          structure.CopyXMLDocTypeInfo(fixture.data(), fixture.project()) && (fixture.reopen(), true) &&
                          packages.CopyXMLPkgInfo(fixture.data(), fixture.project());
        // Messages and result lines of the preparing steps are dropped, so the counts and filters
        // in the tests see only what the trace step reports.
        context().messages.clear();
        context().resultsLines.clear();
        return done;
    }
    // A new step object is made for each call, so what a repeated run knows of an earlier one
    // comes from the context, the databases and the files.
    bool importTraces() { return InsPkgReqTraceInfo(context()).CopyXMLPkgTraceInfo(fixture.data(), fixture.project()); }
    // Goes from the GUID in the baseline through the context's requirement map to the new GUID,
    // and from that to the row's ID. It is of use only after importRequirements(), because IDs are
    // given during the import and cannot be written into the expectations beforehand.
    int32_t newId(const QString& oldGuid) {
        return repository::toInt32(fixture.database().scalar(QStringLiteral("SELECT ID FROM VLREQUIREMENTS WHERE VLGUID = ?"),
                                                             {context().reqGuidMap.find(oldGuid)}));
    }
    // One text per trace, its columns joined by "|". A project column of 0 means the requirement
    // is in the database's own project; any other value is an ID from that database's
    // VLEXTERNALPROJECTS. So "5|0|77|42|1|7.0" is a trace from own requirement 5 to requirement 77
    // of external project 42, with state 1 and version 7.0.
    QStringList traceRows(repository::Database& db) {
        return repository::testing::rowTexts(db, QStringLiteral("SELECT REQUIREMENTID, EXTERNALPROJECTID, TOID, EXTERNALPROJECTTOID, "
                                                                 "STATE, VERSIONNUMBER FROM VLTORELATIONSHIPS WHERE TYPE = 0 "
                                                                 "ORDER BY REQUIREMENTID, TOID"));
    }
    QString parkingPath() { return QDir(fixture.context().settings.projectFolder).filePath(kParkingFile); }
    PlainImportContext& context() { return fixture.context(); }
    std::string messages() { return context().messages.join(u'\n').toStdString(); }

    // Pairs of a requirement's baseline GUID and the trace lists to put into it. It has to be
    // filled before importRequirements(); left empty, the baseline stays as it was written.
    std::vector<std::pair<QString, QString>> traces;
    testing::ImportFixture fixture{GetParam()};
};

// Covers one run with no external project open, so each usable cross-project trace has to end up
// in the parking file, while those inside the project become rows or are skipped.
TEST_P(VlCreateProjFromBLTraces, RowsSkipsAndParkedEntriesOfEachDirection) {
    const QString x = guid('X', 1);
    const QString y = guid('Y', 1);
    // R2 is named twice under R1 with different tags: SR1.1 is skipped as a child of SR1, but
    // SR1.1.2 is written, so the tag in the element decides and not the GUID. The differing
    // versions, 1.0 and 1.1, show in the row which of the two came through. R1 in the TTFrom list
    // of R2 adds no row of its own.
    traces = {
        {guid('R', 1), QStringLiteral("<TTo>") + treq(guid('R', 3), QStringLiteral("1.5"), 1, QStringLiteral("SR9.1")) +
                           treq(guid('R', 2), QStringLiteral("1.0"), 0, QStringLiteral("SR1.1")) +        // parent and child
                           treq(guid('R', 2), QStringLiteral("1.1"), 0, QStringLiteral("SR1.1.2")) +      // a grandchild's tag
                           treq(QString(), QStringLiteral("1.0"), 0, QStringLiteral("SR5")) +            // no TRID
                           treq(guid('R', 8), QStringLiteral("1.0"), 0, QStringLiteral("SR5")) +         // not in the baseline
                           treq(guid('Q', 1), QStringLiteral("2.0"), 3, QStringLiteral("EX1"), x) +     // parked
                           treq(guid('Q', 2), QString(), 0, QStringLiteral("EX2"), x) +                 // no version: ignored
                           QStringLiteral("</TTo>")},
        {guid('R', 2), QStringLiteral("<TFrom>") + treq(guid('R', 1), QStringLiteral("1.0"), 0, QStringLiteral("SR1")) +
                           treq(guid('Q', 3), QStringLiteral("3.0"), 1, QStringLiteral("EX3"), x) + QStringLiteral("</TFrom>")},
        {guid('R', 3), QStringLiteral("<TTo>") + treq(guid('Q', 4), QStringLiteral("4.0"), 0, QStringLiteral("EY4"), y) +
                           treq(guid('Q', 5), QStringLiteral("5.0"), 0, QStringLiteral("EX5"), x) + QStringLiteral("</TTo>")},
    };
    ASSERT_TRUE(importRequirements());
    // An earlier file beside the new project is extended.
    QFile earlier(parkingPath());
    // The file is put there after the requirements are imported and before the trace step runs.
    // Its one entry has to come out first and unchanged, ahead of those the step adds.
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("<?xml version=\"1.0\" standalone=\"yes\"?><PROJECT><REQURCPT OLDGUID=\"{old}\" NEWREQID=\"5\">"
                  "<URTRACE TRID=\"{t}\" EPGUID=\"{e}\" TRVer=\"1\" State=\"0\" DIR=\"TTO\"/></REQURCPT></PROJECT>");
    earlier.close();

    ASSERT_TRUE(importTraces()) << messages();

    const int32_t r1 = newId(guid('R', 1));
    const int32_t r2 = newId(guid('R', 2));
    const int32_t r3 = newId(guid('R', 3));
    // R1 has two rows, to R2 and to R3. Both project columns are 0 because both ends are inside
    // the project.
    QStringList expected = {QStringLiteral("%1|0|%2|0|0|1.1").arg(r1).arg(r2), QStringLiteral("%1|0|%2|0|1|1.5").arg(r1).arg(r3)};
    if (r2 < r3)
        expected.sort();
    EXPECT_EQ(traceRows(fixture.database()), expected);
    EXPECT_EQ(context().resultsLines.count(QStringLiteral("Empty elements were skipped")), 2);
    EXPECT_TRUE(context().resultsLines.contains(QStringLiteral("Not adding the trace as it is parent child relationship: SR1.1 And SR1")));
    // Only requirements with a trace-to list get its line.
    EXPECT_EQ(context().resultsLines.filter(QStringLiteral("Importing the traces from requirement")).size(), 2);

    // Requirements come in the order R1, R2, R3 after the earlier entry, and the last value tells
    // which list a trace stood in: TTO or TFROM. Q2 is missing because its element has no version.
    EXPECT_EQ(parkedEntries(parkingPath()),
              QStringList({QStringLiteral("{old}:{t},{e},1,0,TTO"),
                           guid('R', 1) + QStringLiteral(":") + guid('Q', 1) + u',' + x + QStringLiteral(",2.0,3,TTO"),
                           guid('R', 2) + QStringLiteral(":") + guid('Q', 3) + u',' + x + QStringLiteral(",3.0,1,TFROM"),
                           guid('R', 3) + QStringLiteral(":") + guid('Q', 4) + u',' + y + QStringLiteral(",4.0,0,TTO"),
                           guid('R', 3) + QStringLiteral(":") + guid('Q', 5) + u',' + x + QStringLiteral(",5.0,0,TTO")}));
    auto doc = com::makeObject<xml::Document>();
    ASSERT_TRUE(doc->load(com::Variant(parkingPath())));
    // The owners are {old}, R1 and R2 in that order, so item 2 is R2. NEWREQID must hold the ID in
    // the new project, by which a later run can write the row without this baseline's map.
    EXPECT_EQ(doc->documentElement()->getElementsByTagName(QStringLiteral("REQURCPT"))->item(2)->getAttribute(QStringLiteral("NEWREQID")).toString(),
              QString::number(r2));
}

// The parking file is written even with nothing to park.
TEST_P(VlCreateProjFromBLTraces, WithoutCrossProjectTracesTheFileIsAnEmptyProject) {
    ASSERT_TRUE(importRequirements());
    ASSERT_TRUE(importTraces()) << messages();
    QFile file(parkingPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // simplified() folds line breaks and indentation into single spaces, so the checks don't
    // depend on the layout. An element without content may be written in either of two forms, and
    // both are accepted.
    const QByteArray text = file.readAll().simplified();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("<PROJECT/>") || text.endsWith("<PROJECT></PROJECT>")) << text.toStdString();
}

// An external project E, open in this run, parked traces for this baseline: those whose
// requirement is here are written into E's database and leave its file; one whose requirement
// is missing stays, and so does the entry for another baseline. A trace of this baseline to E
// finds its external end through what E parked.
TEST_P(VlCreateProjFromBLTraces, AnOpenExternalProjectGetsItsParkedTracesOnce) {
    const QString baselineE = guid('X', 1);
    // The same trace as E's parked TFROM entry below, seen from this side: R3 to Q1, version 7.0,
    // state 1.
    traces = {{guid('R', 3), QStringLiteral("<TTo>") + treq(guid('Q', 1), QStringLiteral("7.0"), 1, QStringLiteral("EX1"), baselineE) +
                                 QStringLiteral("</TTo>")}};
    ASSERT_TRUE(importRequirements());
    // E's entries name this project by its baseline GUID, not by the GUID of the new project.
    const QString self = context().settings.baselineGuid;

    testing::ExternalProject other(GetParam(), *fixture.sample().application());
    const QDir folder(other.folder());
    const QString path = other.path;
    const std::shared_ptr<repository::Database> externalDb = other.database;
    const com::Ptr<repository::Project> external = other.project;
    // Each database knows the other project.
    const auto link = [](repository::Database& db, int32_t id, const QString& projectGuid) {
        // The other project's GUID in this table is what ties the ID in a trace row's project
        // column to a project.
        db.run(QStringLiteral("INSERT INTO VLEXTERNALPROJECTS (ID, NAME, PREFIX, VLGUID, DIRECTORY, FILENAME) VALUES (?, 'p', 'P', ?, '', '')"),
               {id, projectGuid});
    };
    // The two IDs differ on purpose of the check: 41 is this project as E knows it, 42 is E as
    // this project knows it, so an ID taken from the wrong database shows up in the rows.
    link(*externalDb, 41, fixture.project().guid());
    link(fixture.database(), 42, external->guid());
    QFile parked(folder.filePath(kParkingFile));
    ASSERT_TRUE(parked.open(QIODevice::WriteOnly));
    // Q1 has ID 77 in E and holds a trace from R3 and one to R1, both of which can be resolved. Q2
    // has ID 78 and holds one to R8, which this baseline lacks, and one to R3 in {OTHER}, which is
    // not this baseline although it names a requirement that exists here.
    parked.write(QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?><PROJECT>"
                                "<REQURCPT OLDGUID=\"%1\" NEWREQID=\"77\"><URTRACE TRID=\"%2\" EPGUID=\"%3\" TRVer=\"7.0\" State=\"1\" DIR=\"TFROM\"/>"
                                "<URTRACE TRID=\"%4\" EPGUID=\"%3\" TRVer=\"8.0\" State=\"0\" DIR=\"TTO\"/></REQURCPT>"
                                "<REQURCPT OLDGUID=\"%5\" NEWREQID=\"78\"><URTRACE TRID=\"%6\" EPGUID=\"%3\" TRVer=\"9.0\" State=\"0\" DIR=\"TTO\"/>"
                                "<URTRACE TRID=\"%2\" EPGUID=\"{OTHER}\" TRVer=\"1.0\" State=\"0\" DIR=\"TTO\"/></REQURCPT></PROJECT>")
                     .arg(guid('Q', 1), guid('R', 3), self, guid('R', 1), guid('Q', 2), guid('R', 8))
                     .toUtf8());
    parked.close();
    // Traces name E by its baseline GUID, while the open projects are listed by the GUID of the
    // new project; this entry joins the two.
    context().projGuidMap.add(baselineE, external->guid());
    context().openExtProjects.push_back({external->guid(), com::Ptr<com::Dispatchable>(external)});

    // The entry of a requirement this baseline lacks stays parked and fails the step.
    EXPECT_FALSE(importTraces());
    const int32_t r1 = newId(guid('R', 1));
    const int32_t r3 = newId(guid('R', 3));
    // In E's database 77 is an own requirement and this project is 41. The TTO entry thus becomes
    // 77 to R1 with 41 in the target's column, and the TFROM entry becomes R3 to 77 with 41 in the
    // source's column.
    QStringList inExternal = {QStringLiteral("77|0|%1|41|0|8.0").arg(r1), QStringLiteral("%1|41|77|0|1|7.0").arg(r3)};
    // Both lists are sorted as text, because the query orders by number and "100" comes before
    // "77" as text.
    inExternal.sort();
    QStringList rows = traceRows(*externalDb);
    rows.sort();
    EXPECT_EQ(rows, inExternal);
    // The same trace from this side: 77 is the NEWREQID of E's parked entry for Q1, and 42 is E's
    // ID here. The TTO entry to R1 is written into E only.
    EXPECT_EQ(traceRows(fixture.database()), QStringList({QStringLiteral("%1|0|77|42|1|7.0").arg(r3)}));
    // Of Q1 nothing is left, as both its traces were written; both entries of Q2 stay, in their
    // old order.
    const QStringList left = {guid('Q', 2) + u':' + guid('R', 8) + u',' + self + QStringLiteral(",9.0,0,TTO"),
                              guid('Q', 2) + u':' + guid('R', 3) + QStringLiteral(",{OTHER},1.0,0,TTO")};
    EXPECT_EQ(parkedEntries(parked.fileName()), left);
    // The step empties the list of open projects even when it fails, so a further run has to open
    // E and enter it again.
    EXPECT_TRUE(context().openExtProjects.empty());
    EXPECT_FALSE(context().resultsLines.filter(QStringLiteral("could not all be written")).isEmpty());

    // Again, once the remaining entry names nothing of this baseline: no row twice, and a file
    // whose last entry goes is deleted, read-only or not.
    const com::Ptr<repository::Project> reopened =
        fixture.sample().application()->openProject(com::Variant(path), 1, QStringLiteral("admin"), QString(), 0, 2);
    // Truncating replaces the two entries that were left, so that the one new entry, Q6 to R2, is
    // the last and its resolution empties the file.
    ASSERT_TRUE(parked.open(QIODevice::WriteOnly | QIODevice::Truncate));
    parked.write(QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?><PROJECT><REQURCPT OLDGUID=\"%1\" NEWREQID=\"79\">"
                                "<URTRACE TRID=\"%2\" EPGUID=\"%3\" TRVer=\"9.5\" State=\"0\" DIR=\"TTO\"/></REQURCPT></PROJECT>")
                     .arg(guid('Q', 6), guid('R', 2), self).toUtf8());
    parked.close();
    // Set only after the file is written and closed, since the write itself needs the permission.
    parked.setPermissions(QFileDevice::ReadOwner);
    context().openExtProjects.push_back({reopened->guid(), com::Ptr<com::Dispatchable>(reopened)});
    EXPECT_TRUE(importTraces()) << messages();
    rows = traceRows(*externalDb);
    // Two rows from the first run and one from this run; a larger number would mean that an
    // earlier trace was written again.
    EXPECT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows.contains(QStringLiteral("79|0|%1|41|0|9.5").arg(newId(guid('R', 2)))));
    EXPECT_FALSE(QFileInfo::exists(parked.fileName()));
}

// A trace of this baseline to a requirement of an open external project E that E parked nothing
// for: its end is found through the requirement map E's run saved beside E, and only through a
// map saved for E whose new GUID is a requirement of E's database.
TEST_P(VlCreateProjFromBLTraces, AnEndTheExternalProjectDidNotParkComesFromItsSavedMap) {
    const QString baselineE = guid('X', 1);
    traces = {{guid('R', 3), QStringLiteral("<TTo>") + treq(guid('Q', 1), QStringLiteral("7.0"), 1, QStringLiteral("EX1"), baselineE) +
                                 QStringLiteral("</TTo>")}};
    ASSERT_TRUE(importRequirements());
    testing::ExternalProject other(GetParam(), *fixture.sample().application());
    other.database->run(QStringLiteral("INSERT INTO VLEXTERNALPROJECTS (ID, NAME, PREFIX, VLGUID, DIRECTORY, FILENAME) "
                                       "VALUES (41, 'p', 'P', ?, '', '')"),
                        {fixture.project().guid()});
    fixture.database().run(QStringLiteral("INSERT INTO VLEXTERNALPROJECTS (ID, NAME, PREFIX, VLGUID, DIRECTORY, FILENAME) "
                                          "VALUES (42, 'e', 'E', ?, '', '')"),
                           {other.project->guid()});
    // The GUID of the requirement that stands for Q1 in E. It is added to E's database with ID 90,
    // which is the end the written row has to show.
    const QString inE = QStringLiteral("{E0000000-0000-0000-0000-000000000090}");
    other.database->run(QStringLiteral("INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, VLGUID) VALUES (90, 1, ?)"), {inE});
    context().projGuidMap.add(baselineE, other.project->guid());
    // Computed once for all cases, because they delete trace rows only and leave the requirement
    // IDs as they are.
    const QString written = QStringLiteral("%1|0|90|42|1|7.0").arg(newId(guid('R', 3)));

    // One state of the saved map: whether there is a file, the project GUID it is saved for, its
    // single pair of old and new GUID, and whether the trace's end is found through it.
    struct Case {
        const char* name;
        bool saved;
        QString savedFor;
        QString oldGuid;
        QString newGuid;
        bool found;
    };
    const QString e = other.project->guid();
    // Each failing case breaks one link of the chain: the file, the project it is saved for, the
    // old GUID, or the new GUID in E's database, where ...90 exists and ...91 does not. The
    // lower-case GUID must still match.
    const Case cases[] = {
        {"the map names it", true, e, guid('Q', 1), inE, true},
        {"the map's project in other letter case", true, e.toLower(), guid('Q', 1), inE, true},
        {"no map", false, e, {}, {}, false},
        {"a map saved for another project", true, guid('X', 9), guid('Q', 1), inE, false},
        {"a map without the requirement", true, e, guid('Q', 2), inE, false},
        {"a new GUID E does not hold", true, e, guid('Q', 1), QStringLiteral("{E0000000-0000-0000-0000-000000000091}"), false},
    };
    const QString mapPath = QDir(other.folder()).filePath(QStringLiteral("ReqGUIDMap.xml"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the map of the case before, which would otherwise answer in the case that has
        // none.
        QFile::remove(mapPath);
        if (c.saved) {
            GuidMap map;
            map.add(c.oldGuid, c.newGuid);
            guidmapfile::write(mapPath, map, baselineE, c.savedFor);
        }
        // The row of a case that found the end must not be there when the next one is checked.
        fixture.database().run(QStringLiteral("DELETE FROM VLTORELATIONSHIPS WHERE TYPE = 0"));
        context().resultsLines.clear();
        // Opened anew in each round, since the trace step clears the list of open external
        // projects.
        const com::Ptr<repository::Project> opened =
            fixture.sample().application()->openProject(com::Variant(other.path), 1, QStringLiteral("admin"), QString(), 0, 2);
        context().openExtProjects.push_back({opened->guid(), com::Ptr<com::Dispatchable>(opened)});
        // An end that is not known is no failure: the step succeeds in every case, and the trace
        // is left out with exactly one result line.
        EXPECT_TRUE(importTraces()) << messages();
        EXPECT_EQ(traceRows(fixture.database()), c.found ? QStringList{written} : QStringList{});
        EXPECT_EQ(context().resultsLines.filter(QStringLiteral("has no known end")).size(), c.found ? 0 : 1)
            << context().resultsLines.join(u'\n').toStdString();
    }
}

// A cross-project row the database refuses is reported and fails the step; the walk goes on
// and writes the rows after it, in the same batch.
TEST_P(VlCreateProjFromBLTraces, ARefusedCrossProjectRowFailsTheStepAndTheWalkGoesOn) {
    const QString baselineE = guid('X', 1);
    // The refused trace comes first in R3's list, with a good one after it in the same list and
    // another in R2's. The tags SR9.1 and SR9.2 keep the good ones from being skipped as parent
    // and child.
    traces = {{guid('R', 3), QStringLiteral("<TTo>") + treq(guid('Q', 1), QStringLiteral("7.0"), 1, QStringLiteral("EX1"), baselineE) +
                                 treq(guid('R', 1), QStringLiteral("1.5"), 1, QStringLiteral("SR9.1")) + QStringLiteral("</TTo>")},
              {guid('R', 2), QStringLiteral("<TTo>") + treq(guid('R', 1), QStringLiteral("1.0"), 0, QStringLiteral("SR9.2")) +
                                 QStringLiteral("</TTo>")}};
    ASSERT_TRUE(importRequirements());
    testing::ExternalProject other(GetParam(), *fixture.sample().application());
    fixture.database().run(QStringLiteral("INSERT INTO VLEXTERNALPROJECTS (ID, NAME, PREFIX, VLGUID, DIRECTORY, FILENAME) "
                                          "VALUES (42, 'e', 'E', ?, '', '')"),
                           {other.project->guid()});
    const QString inE = QStringLiteral("{E0000000-0000-0000-0000-000000000090}");
    other.database->run(QStringLiteral("INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, VLGUID) VALUES (90, 1, ?)"), {inE});
    // The saved map and the row with ID 90 let the end of Q1 be found. Without them the trace
    // would be left out as unknown and its insert would never reach the trigger.
    GuidMap map;
    map.add(guid('Q', 1), inE);
    guidmapfile::write(QDir(other.folder()).filePath(QStringLiteral("ReqGUIDMap.xml")), map, baselineE, other.project->guid());
    context().projGuidMap.add(baselineE, other.project->guid());
    context().openExtProjects.push_back({other.project->guid(), com::Ptr<com::Dispatchable>(other.project)});
    // The trigger refuses only rows whose target lies in an external project, so those inside the
    // project pass. SQLite takes the statement in the trigger's body, while PostgreSQL needs a
    // trigger function created first.
    if (GetParam() == Engine::SQLite) {
        fixture.database().run(QStringLiteral("CREATE TRIGGER REFUSE_EXTERNAL BEFORE INSERT ON VLTORELATIONSHIPS "
                                              "WHEN NEW.EXTERNALPROJECTTOID <> 0 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        fixture.database().run(
            QStringLiteral("CREATE FUNCTION REFUSE_EXTERNAL() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
        fixture.database().run(QStringLiteral("CREATE TRIGGER REFUSE_EXTERNAL BEFORE INSERT ON VLTORELATIONSHIPS FOR EACH ROW "
                                              "WHEN (NEW.EXTERNALPROJECTTOID <> 0) EXECUTE FUNCTION REFUSE_EXTERNAL()"));
    }

    EXPECT_FALSE(importTraces());
    const int32_t r1 = newId(guid('R', 1));
    const int32_t r2 = newId(guid('R', 2));
    const int32_t r3 = newId(guid('R', 3));
    // The line names the new ID of R3 but the baseline GUID of Q1. The filter stops at "failed: "
    // because the text after it comes from the database and differs between the engines.
    const QStringList refused = context().resultsLines.filter(
        QStringLiteral("Writing a trace of requirement %1 to the external requirement %2 failed: ").arg(r3).arg(guid('Q', 1)));
    EXPECT_EQ(refused.size(), 1) << context().resultsLines.join(u'\n').toStdString();
    // Both good rows must be there. In PostgreSQL a failed statement blocks the rest of its
    // transaction until a rollback, at least to a savepoint, so a refused row in a shared batch
    // must be undone by itself for these to be kept.
    QStringList expected = {QStringLiteral("%1|0|%2|0|0|1.0").arg(r2).arg(r1), QStringLiteral("%1|0|%2|0|1|1.5").arg(r3).arg(r1)};
    // The query orders by requirement ID, and which of R2 and R3 got the lower one is not assumed.
    // The IDs are compared as numbers, as the database does.
    if (r3 < r2)
        std::swap(expected[0], expected[1]);
    EXPECT_EQ(traceRows(fixture.database()), expected);
}

// Runs every test of the class once per engine, with the engine's label as the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLTraces, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace createprojfrombl
