// The names of one requirement type of 10,000 requirements (SQLite) taken from a text attribute
// without questions: the conversion run (one query, each requirement saved through the model with
// a revision) beside a plain SQL update of the same names, and beside the floor of its result:
// the rows each save writes (the name, the next version and one history row), written plainly
// in one transaction. The reset of the names before each round is timed on neither side; the
// run beside the plain update also runs at a quarter of the size, for its growth.

#include "conversionrun.h"
#include "opendatabase.h"

#include "repository/database/database.h"
#include "repository/generalservices/files.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/versionnumber.h"
#include "repository/sample/samplebuilder.h"
#include "testing/ratiobenchmark.h"

#include <QCoreApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>

namespace reqnameconv {
namespace {

constexpr int kRequirements = 10000;
constexpr int kGrowthFactor = 4;
const QString kType = QStringLiteral("SR");
const QString kAttribute = QStringLiteral("Source name");

class Generated {
public:
    explicit Generated(int size) : sample(repository::Engine::SQLite, repository::testing::scaleForRequirements(kType, size)) {
        typeKey = sample.main().requirementTypes.value(kType);
        attributeKey = repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), kAttribute, {kType});
        requirements = sample.mainDatabase()
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = ?"), {typeKey})
                           .toInt();
        sample.mainDatabase().run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) "
                                                 "SELECT ID, ?, 'Name ' || ID FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = ?"),
                                  {attributeKey, typeKey});
        const repository::Files files;
        connection = files.buildConnectionString(com::Variant(files.retrieveVlsFile(sample.mainPath())), kTableMarker);
    }

    // Each round starts from names that all differ from the values.
    void resetNames() {
        sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ? || ID WHERE REQUIREMENTTYPEID = ?"),
                                  {QString(), typeKey});
    }

    int32_t convert() {
        ConversionObserver observer;
        observer.ask = [](const QString&, const QString&, const QString&) { return NameAnswer::YesToAll; };
        observer.versionReason = [](const QString& label) { return QStringLiteral("Name taken from the attribute ") + label; };
        return convertNames({sample.mainPath(), connection, QStringLiteral("admin"), QString()},
                            {{typeKey, kType, attributeKey, kAttribute}}, observer)
            .updated;
    }

    int64_t plainUpdate() {
        sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = (SELECT SUBSTR(V.FIELDVALUE, 1, 128) "
                                                 "FROM VLUSERDEFINEDFIELDVALUES V WHERE V.REQUIREMENTID = VLREQUIREMENTS.ID AND "
                                                 "V.FIELDID = ?) WHERE REQUIREMENTTYPEID = ?"),
                                  {attributeKey, typeKey});
        return requirements;
    }

    // What each save writes, as plainly as the engine allows: prepared statements in one transaction.
    int64_t savesRows() {
        repository::Database& db = sample.mainDatabase();
        const repository::ResultSet rows = db.run(
            QStringLiteral("SELECT R.ID, R.VERSIONNUMBER, SUBSTR(V.FIELDVALUE, 1, 128) FROM VLREQUIREMENTS R JOIN "
                           "VLUSERDEFINEDFIELDVALUES V ON V.REQUIREMENTID = R.ID AND V.FIELDID = ? WHERE R.REQUIREMENTTYPEID = ?"),
            {attributeKey, typeKey});
        const QString reason = QStringLiteral("Name taken from the attribute ") + kAttribute;
        repository::Transaction transaction(db);
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QString version = repository::followingVersionNumber(rows.at(i, 1).toString());
            const QDateTime now = QDateTime::currentDateTimeUtc();
            db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ?, VERSIONNUMBER = ?, VERSIONUSERID = 1, "
                                  "VERSIONDATETIME = ?, VERSIONREASON = ? WHERE ID = ?"),
                   {rows.at(i, 2), version, now, reason, rows.at(i, 0)});
            db.run(QStringLiteral("INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, "
                                  "VERSIONDATETIME, VERSIONREASON, FLAGS, OVERFLOWIND) VALUES (?, ?, '', 1, ?, ?, 0, 0)"),
                   {rows.at(i, 0), version, now, reason});
        }
        transaction.commit();
        return rows.rowCount();
    }

    repository::testing::SampleModel sample;
    int32_t typeKey = 0;
    int32_t attributeKey = 0;
    int32_t requirements = 0;
    QString connection;
};

void NamesOfOneType(benchmark::State& state) {
    Generated generated(int(state.range(0)));
    int64_t converted = 0;
    int64_t plain = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { converted = generated.convert(); }, [&] { plain = generated.plainUpdate(); },
        vl::benchmarking::Timing::Wall, [&] { generated.resetNames(); });
    state.counters["requirements"] = double(generated.requirements);
    if (converted != generated.requirements || plain != generated.requirements)
        state.SkipWithError("not every name was converted");
}
BENCHMARK(NamesOfOneType)
    ->ArgName("requirements")
    ->Arg(kRequirements / kGrowthFactor)
    ->Arg(kRequirements)
    ->Iterations(2)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void NamesOfTenThousandRequirementsBesideTheSavesRows(benchmark::State& state) {
    Generated generated(kRequirements);
    int64_t converted = 0;
    int64_t floor = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { converted = generated.convert(); }, [&] { floor = generated.savesRows(); },
        vl::benchmarking::Timing::Wall, [&] { generated.resetNames(); });
    if (converted != generated.requirements || floor != generated.requirements)
        state.SkipWithError("not every name was converted");
}
BENCHMARK(NamesOfTenThousandRequirementsBesideTheSavesRows)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace reqnameconv
