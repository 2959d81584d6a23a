// The names of one requirement type of 10,000 requirements (SQLite) taken from a text attribute
// without questions: the conversion run (one query, each requirement saved through the model with
// a revision) beside a plain SQL update of the same names, in one run.

#include "conversionrun.h"
#include "opendatabase.h"

#include "repository/database/database.h"
#include "repository/generalservices/files.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "testing/ratiobenchmark.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace reqnameconv {
namespace {

constexpr int kRequirements = 10000;
const QString kType = QStringLiteral("SR");
const QString kAttribute = QStringLiteral("Source name");

class Generated {
public:
    Generated() : sample(repository::Engine::SQLite, repository::testing::scaleForRequirements(kType, kRequirements)) {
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
    void resetNames(const QString& prefix) {
        sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ? || ID WHERE REQUIREMENTTYPEID = ?"),
                                  {prefix, typeKey});
    }

    int32_t convert() {
        ConversionObserver observer;
        observer.ask = [](const QString&, const QString&, const QString&) { return NameAnswer::YesToAll; };
        observer.versionReason = [](const QString& label) { return QStringLiteral("Name taken from the attribute ") + label; };
        resetNames(QString());
        return convertNames({sample.mainPath(), connection, QStringLiteral("admin"), QString()},
                            {{typeKey, kType, attributeKey, kAttribute}}, observer)
            .updated;
    }

    int64_t plainUpdate() {
        resetNames(QString());
        sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = (SELECT SUBSTR(V.FIELDVALUE, 1, 128) "
                                                 "FROM VLUSERDEFINEDFIELDVALUES V WHERE V.REQUIREMENTID = VLREQUIREMENTS.ID AND "
                                                 "V.FIELDID = ?) WHERE REQUIREMENTTYPEID = ?"),
                                  {attributeKey, typeKey});
        return requirements;
    }

    repository::testing::SampleModel sample;
    int32_t typeKey = 0;
    int32_t attributeKey = 0;
    int32_t requirements = 0;
    QString connection;
};

void NamesOfTenThousandRequirements(benchmark::State& state) {
    Generated generated;
    int64_t converted = 0;
    int64_t plain = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { converted = generated.convert(); }, [&] { plain = generated.plainUpdate(); },
        vl::benchmarking::Timing::Wall);
    state.counters["requirements"] = double(generated.requirements);
    if (converted != generated.requirements || plain != generated.requirements)
        state.SkipWithError("not every name was converted");
}
BENCHMARK(NamesOfTenThousandRequirements)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace reqnameconv
