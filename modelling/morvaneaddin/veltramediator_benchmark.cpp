// The upgrade log of 2,000 requirements linked to packages of a model, written by the mediator
// beside one plain query of the same rows and libxml2 writing the same elements, on each engine.
#include "addincontext.h"
#include "veltramediator.h"

#include "modproxy.h"

#include "dialogstesting.h"
#include "modelling/shared/backlinkattrs.h"
#include "morvane/element.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/benchmarksample.h"
#include "testing/offscreenapplication.h"
#include "testing/ratiobenchmark.h"
#include "testing/testenvironment.h"

#include <QDateTime>
#include <QFile>
#include <QHash>

#include <libxml/tree.h>

#include <benchmark/benchmark.h>

namespace {

namespace mc = vlmorvaneconduit;

constexpr int kRequirements = 2000;
// Divides the full size for the smaller run: 2000 / 4 = 500 requirements.
constexpr int kGrowthFactor = 4;
constexpr int kUseCases = 200;
constexpr int kPackages = 100;
constexpr int kRounds = 5;
// The texts 1149, 1150 and 1151 are joined in that order to form the comment at the head of the
// plain log.
constexpr int32_t kCommentFirst = 1149;  // the log's comment, in three texts
const QString kLogName = QStringLiteral("CalderPackageUpgradeLog.xml");

// Package id -> name of the model's tree.
QHash<QString, QString> packagesOf(const morvane::Element& owner) {
    // Looks at the direct children of owner and does not descend, so a package nested in another
    // package is not in the map.
    QHash<QString, QString> packages;
    for (const std::unique_ptr<morvane::Element>& owned : owner.ownedElements())
        if (owned->metaclassId() == morvane::metaclass::kPackage)
            packages.insert(owned->uniqueId(), owned->name());
    return packages;
}

// Every requirement's GUID, tag and linked item id by one query, written as the log's elements
// by libxml2.
struct PlainLog {
    // Ids of the two user-defined fields that hold a link's item id and item type; they are bound
    // as parameters of the baseline query.
    int32_t itemField = 0;
    int32_t typeField = 0;
    QHash<QString, QString> packages;  // id -> name
    QString modelPath;
    QString projectName;
    QString projectPath;
    QString tagPrefix;  // the project's, before each requirement's tag
    QString comment;
};

// The baseline: one query and one pass over its rows. The return value counts the elements added
// to the tree, not whether the file was saved, so the benchmark counts the elements in the file as
// well.
int plainLog(repository::Database& db, const PlainLog& in, const QString& file) {
    // The table is joined twice, once for the type value and once for the item id, and a
    // requirement lacking either value drops out. The parameters follow the order of the
    // placeholders: type field first, item field second. LOWER lets the stored "Package" match
    // 'package'.
    const repository::ResultSet rows = db.run(
        QStringLiteral("SELECT R.VLGUID, R.REQUIREMENTPREFIX, I.FIELDVALUE FROM VLREQUIREMENTS R "
                       "JOIN VLUSERDEFINEDFIELDVALUES T ON T.REQUIREMENTID = R.ID AND T.FIELDID = ? "
                       "JOIN VLUSERDEFINEDFIELDVALUES I ON I.REQUIREMENTID = R.ID AND I.FIELDID = ? "
                       "WHERE LOWER(T.FIELDVALUE) IN ('package', 'category')"),
        {in.typeField, in.itemField});
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    // Added before the root so that the comment precedes the Log element. libxml2 copies the text,
    // so the temporary byte array may end with the statement.
    xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), xmlNewDocComment(doc, BAD_CAST in.comment.toUtf8().constData()));
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "Log");
    xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), root);
    xmlNodePtr entry = xmlNewChild(root, nullptr, BAD_CAST "CalderModel", nullptr);
    xmlNewProp(entry, BAD_CAST "Path", BAD_CAST in.modelPath.toUtf8().constData());
    xmlNewProp(entry, BAD_CAST "Date", BAD_CAST QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8().constData());
    xmlNodePtr project = xmlNewChild(entry, nullptr, BAD_CAST "VeltraProject", nullptr);
    xmlNewProp(project, BAD_CAST "Name", BAD_CAST in.projectName.toUtf8().constData());
    xmlNewProp(project, BAD_CAST "Path", BAD_CAST in.projectPath.toUtf8().constData());
    int written = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString id = rows.at(r, 2).toString();
        // The package name comes from the map rather than the query. A linked id that is not in
        // the map is skipped and not counted.
        const auto package = in.packages.constFind(id);
        if (package == in.packages.cend())
            continue;
        xmlNodePtr association = xmlNewChild(project, nullptr, BAD_CAST "Association", nullptr);
        // The column holds the tag without the project's prefix, so a prefix "ABC" and a tag "UC7"
        // give "ABC:UC7".
        const QByteArray name = (in.tagPrefix + rows.at(r, 1).toString()).toUtf8();
        xmlNewProp(association, BAD_CAST "ReqName", BAD_CAST name.constData());
        xmlNewProp(association, BAD_CAST "ReqGuid", BAD_CAST rows.at(r, 0).toString().toUtf8().constData());
        xmlNewProp(association, BAD_CAST "PackageName", BAD_CAST package->toUtf8().constData());
        xmlNewProp(association, BAD_CAST "PackageGuid", BAD_CAST id.toUtf8().constData());
        ++written;
    }
    // The last argument 0 turns indentation off, so no time goes into formatting whitespace.
    xmlSaveFormatFileEnc(QFile::encodeName(file).constData(), doc, "UTF-8", 0);
    // Frees the whole tree, including the comment, elements and attributes linked into it; none of
    // the node pointers may be used afterwards.
    xmlFreeDoc(doc);
    return written;
}

// The trailing space in the pattern matches an opening tag followed by attributes and leaves out
// closing tags. A file that cannot be opened gives -1, which cannot equal a requirement count.
int associationsIn(const QString& file) {
    QFile log(file);
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("<Association ")) : -1;
}

// Prepares the linked requirements outside the measured part, times the mediator's log against the
// plain one, and accepts the run only if both hold the same number of associations.
void WriteLogFileOfPackageLinks(benchmark::State& state, repository::Engine engine) {
    const int requirements = int(state.range(0));
    testing_env::offscreenApplication();
    dialogs::testing::registerComponents({dialogs::testing::Component::Veltra, dialogs::testing::Component::ResourceServices});
    repository::testing::SampleModel sample(engine);
    QStringList types;
    // Fills types as well as returning the field ids by attribute name; the requirements below are
    // created with the first of those types.
    const QHash<QString, int32_t> fields = morvaneaddin::testing::addBackLinkAttributes(sample, types);

    const QString modelPath = sample.folder() + QStringLiteral("/generated.mdx");
    morvane::writeModelFile(*morvane::testing::generatedModel(kUseCases, kPackages), modelPath);
    PlainLog plain;
    // The packages are read back from the file just written, so the ids stored in the back links
    // are those of the file that the session opens next.
    plain.packages = packagesOf(morvane::readModelFile(modelPath)->root());
    plain.modelPath = modelPath;
    plain.itemField = fields.value(QLatin1String(modelling::backlink::kItemId));
    plain.typeField = fields.value(QLatin1String(modelling::backlink::kType));
    const QStringList packageIds = plain.packages.keys();
    mc::ModProxy::SetCurrentModel(mc::ModProxy::GetSession()->openModel(modelPath));
    const mc::Ptr<mc::IMorvaneModel> model = mc::ModProxy::GetCurrentModel();

    {
        // The project used for writing lives in this inner block, so its reference is released
        // before the mediator's project is opened for the measurement.
        const com::Ptr<repository::Project> writer = sample.open();
        const int32_t type = sample.main().requirementTypes.value(types.first());
        for (int i = 0; i < requirements; ++i) {
            const com::Ptr<repository::Requirement> requirement =
                writer->createRequirement(QStringLiteral("Package link %1").arg(i), QStringLiteral("Linked"), type, 1);
            // Saved before the back link is written, so the attributes are attached to a
            // requirement that already exists in the project.
            requirement->save();
            // Links are dealt round the packages: with 100 ids, requirements 0 and 100 share the
            // first one. Even numbers get "category" and odd ones "Package", so both spellings
            // accepted by the baseline query occur.
            if (!modelling::backlink::write(com::LateBound{com::Ptr<com::Dispatchable>(requirement)},
                                            packageIds.at(i % packageIds.size()), modelPath,
                                            i % 2 ? QStringLiteral("Package") : QStringLiteral("category"))) {
                state.SkipWithError("the back link was not written");
                // Leaving here is possible without cleanup because the add-in context has not been
                // created or activated yet.
                return;
            }
        }
    }

    morvaneaddin::AddinContext context;
    context.loadResources(testing_env::processFolder());
    context.activate();
    const com::LateBound project{com::Ptr<com::Dispatchable>(sample.open())};
    plain.projectName = project.get("Name").toString();
    plain.projectPath = project.get("VLSFilepath").toString();
    // The colon is added once here, so plainLog can simply put the tag behind it.
    plain.tagPrefix = project.get("Prefix").toString() + u':';
    plain.comment = context.text(kCommentFirst) + context.text(kCommentFirst + 1) + context.text(kCommentFirst + 2);
    const QString log = sample.folder() + u'/' + kLogName;
    const QString plainFile = sample.folder() + QStringLiteral("/plain.xml");
    bool written = true;
    int plainWritten = 0;
    // Wall time is used because a PostgreSQL server works in another process, whose effort this
    // process's CPU time would not show.
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            // Removing the old log means that the count taken at the end can only come from the
            // last round, not from a file left by an earlier one.
            QFile::remove(log);
            // The call stands to the left of &&, so it runs even after a failed round; a single
            // failure still leaves written false.
            written = context.g_oVeltraMediator->WriteLogFile(project, model) && written;
        },
        [&] {
            plainWritten = plainLog(sample.mainDatabase(), plain, plainFile);
        },
        vl::benchmarking::Timing::Wall);
    const int logged = associationsIn(log);
    state.counters["logged"] = logged;
    state.counters["plain"] = plainWritten;
    // Four conditions guard the timing: the mediator reported success in all its rounds, and its
    // file, the plain row count and the plain file each show exactly the requested number. A
    // faster side that wrote less is thereby rejected.
    if (!written || logged != requirements || plainWritten != requirements || associationsIn(plainFile) != requirements)
        state.SkipWithError("the mediator's log and the plain one disagree");
    context.deactivate();
}
// At 2,000 requirements and a quarter of it, for the growth.
void atTwoSizes(benchmark::internal::Benchmark* b) {
    // Registers two runs, 500 and then 2000 requirements; comparing them shows whether the cost
    // grows faster than the fourfold input.
    b->ArgName("requirements")->Arg(kRequirements / kGrowthFactor)->Arg(kRequirements);
}
// The iteration count is fixed at kRounds rather than chosen by the library, which keeps the
// number of full log writes known.
BENCHMARK_CAPTURE(WriteLogFileOfPackageLinks, SQLite, repository::Engine::SQLite)
    ->Apply(atTwoSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);
BENCHMARK_CAPTURE(WriteLogFileOfPackageLinks, PostgreSQL, repository::Engine::PostgreSQL)
    ->Apply(atTwoSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);

}  // namespace
