// A link stored in a requirement whose list holds 2,000 IDs and committed, beside a plain
// baseline: the same list text set and the requirement saved. SQLite sample and tracker.
#include "yllinkstorageimpl.h"

#include "linklist.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/ratiobenchmark.h"
#include "testing/testenvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

using namespace plexorlinkstorage;

struct World {
    repository::testing::SampleModel sample{repository::Engine::SQLite};
    dovrel::testing::TrackerFixture tracker{repository::Engine::SQLite};
    com::Ptr<repository::Project> project = sample.open();
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    com::Ptr<com::Dispatchable> defect =
        dovrel::testing::commitRecord(*session, dovrel::trackerschema::kDefect, {{"Headline", QStringLiteral("A")}});
    QString list;

    World() {
        QStringList ids;
        for (int i = 1; i <= 2000; ++i)
            ids.append(LinkList::idOf(int64_t(i) * 10 + 100000, QStringLiteral("CQ")));
        list = ids.join(QLatin1Char(','));
    }
    com::Ptr<repository::Requirement> requirement() {
        return project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT1")), 1);
    }
    QString attrGuid() {
        const auto value = requirement()->attrValue(QStringLiteral("Defect"), 4);
        return com::getProperty(*com::getProperty(*value, u"Attr").toObject(), u"GUID").toString();
    }
    void resetList() {  // the list of 2,000 IDs, saved
        const auto req = requirement();
        req->attrValue(QStringLiteral("Defect"), 4)->setText(list);
        req->save();
    }
};

World& world() {
    static std::unique_ptr<World> instance = [] {
        common::testing::registerComponents();
        return std::make_unique<World>();
    }();
    return *instance;
}

// Each round links one more defect (made beforehand) in the 2,000-ID list and commits; the
// baseline writes a list one ID longer and saves the requirement.
void StoreALinkInA2000IdListAndCommit(benchmark::State& state) {
    World& w = world();
    w.resetList();
    const QString guid = w.requirement()->guid();
    const QString attr = w.attrGuid();
    std::vector<com::Ptr<com::Dispatchable>> defects;
    for (int64_t i = 0; i < state.max_iterations; ++i)
        defects.push_back(dovrel::testing::commitRecord(*w.session, dovrel::trackerschema::kDefect,
                                                        {{"Headline", QStringLiteral("B")}}));
    size_t next = 0;
    int round = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            YLLinkStorageImpl storage;
            storage.setVeltraProject(w.project);
            QString keys;
            storage.createLink(defects.at(next), guid, attr, keys);
            storage.commit(defects.at(next));
            ++next;
        },
        [&] {
            const auto req = w.requirement();
            req->refresh(0);
            req->attrValue(QStringLiteral("Defect"), 4)->setText(w.list + QStringLiteral(",CQ%1").arg(++round, 8, 10, QLatin1Char('0')));
            req->save();
        },
        vl::benchmarking::Timing::Wall);
}

BENCHMARK(StoreALinkInA2000IdListAndCommit)->Unit(benchmark::kMillisecond)->Iterations(31);

}  // namespace

int main(int argc, char** argv) {
    testing_env::prepare();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
