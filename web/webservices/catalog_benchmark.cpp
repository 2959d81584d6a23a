// getCatalog over 1,000 entries, half of them present, beside a plain read of the same file's lines,
// and beside the floor of its result: that listing with each entry's file tested and the name read
// from each present project file.
#include "shared/testing/components.h"

#include "testing/ratiobenchmark.h"
#include "testing/testenvironment.h"

#include "com/activation.h"
#include "com/latebound.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Even, so the `i % 2` test below splits it into exactly 500 present and 500 missing project
// files.
constexpr int kEntries = 1000;

// Input for a benchmark, built before the measured lambdas run. The object has to live as long as
// the measurement, because QTemporaryDir removes the folder with its files when it is destroyed.
struct CatalogFiles {
    CatalogFiles() {
        QByteArray lines;
        for (int i = 0; i < kEntries; ++i) {
            const QString path = folder.filePath(QStringLiteral("Project%1.vls").arg(i));
            // Project0.vls is written, Project1.vls is only listed, and so on, so found and
            // missing entries alternate through the whole catalogue.
            if (i % 2 == 0) {
                QFile project(path);
                if (project.open(QIODevice::WriteOnly))
                    project.write(QStringLiteral("[Project]\nName=Project %1\n").arg(i).toUtf8());
            }
            // Local 8-bit text, because the reader opens the catalogue as ANSI and the baseline
            // decodes it with fromLocal8Bit.
            lines += path.toLocal8Bit() + "\r\n";
        }
        QFile file(catalog());
        if (file.open(QIODevice::WriteOnly))
            file.write(lines);
    }
    QString catalog() const { return folder.filePath(QStringLiteral("CATALOG.TXT")); }
    QTemporaryDir folder;
};

void GetCatalogOf1000Lines(benchmark::State& state) {
    if (!web::testing::registerComponents().isEmpty()) {
        state.SkipWithError("the components could not be registered");
        return;
    }
    const CatalogFiles files;
    const com::LateBound session(com::createObject(u"VlWebServices.Application"));
    // Both counts live outside the lambdas, so the values of the last run can be reported as
    // counters afterwards.
    int32_t entries = 0;
    qsizetype lines = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] { entries = com::LateBound::of(session.call("getCatalog", files.catalog())).get("Count").toLong(); },
        [&] {
            QFile file(files.catalog());
            file.open(QIODevice::ReadOnly | QIODevice::Text);
            // Set back to zero so that a repeated run does not add to the previous count.
            lines = 0;
            while (!file.atEnd())
                lines += !QString::fromLocal8Bit(file.readLine()).trimmed().isEmpty();
        });
    state.counters["entries"] = entries;
    state.counters["lines"] = double(lines);
}
BENCHMARK(GetCatalogOf1000Lines)->Iterations(15)->Unit(benchmark::kMillisecond);

// The "Name" of a project file's "[Project]" section, read the plainest way.
QString projectName(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // True only while the last header seen was "[Project]", so a "Name=" line of another section
    // is passed over.
    bool inProject = false;
    while (!file.atEnd()) {
        // Trimming also drops the line end that readLine keeps, so "Name=Project 4\n" ends as
        // "Project 4" once the five characters of "Name=" are cut.
        const QString line = QString::fromLocal8Bit(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inProject = line.compare(QStringLiteral("[Project]"), Qt::CaseInsensitive) == 0;
        else if (inProject && line.startsWith(QStringLiteral("Name="), Qt::CaseInsensitive))
            return line.mid(5);
    }
    return {};
}

// Unlike the first benchmark, this one fetches the entries and reads their names, so the
// late-bound Item and ProjectName calls are measured too.
void GetCatalogOf1000LinesBesideNamesRead(benchmark::State& state) {
    if (!web::testing::registerComponents().isEmpty()) {
        state.SkipWithError("the components could not be registered");
        return;
    }
    const CatalogFiles files;
    const com::LateBound session(com::createObject(u"VlWebServices.Application"));
    int32_t named = 0;
    int32_t plainNamed = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            const com::LateBound catalog = com::LateBound::of(session.call("getCatalog", files.catalog()));
            named = 0;
            // Positions run from 1 to Count. Missing projects have an empty name, so only the 500
            // present ones are counted.
            for (int32_t i = 1, count = catalog.get("Count").toLong(); i <= count; ++i)
                named += !com::LateBound::of(catalog.call("Item", i)).get("ProjectName").toString().isEmpty();
        },
        [&] {
            QFile file(files.catalog());
            file.open(QIODevice::ReadOnly | QIODevice::Text);
            plainNamed = 0;
            while (!file.atEnd()) {
                const QString entry = QString::fromLocal8Bit(file.readLine()).trimmed();
                // The file test mirrors the reader's own, which looks for a file before asking for
                // its name.
                if (!entry.isEmpty() && QFileInfo(entry).isFile())
                    plainNamed += !projectName(entry).isEmpty();
            }
        });
    // Both sides should arrive at 500. With different counts they did different work, and the
    // ratio of their times would mean nothing.
    if (named != plainNamed)
        state.SkipWithError("the catalogue and the plain listing name other projects");
    state.counters["named"] = named;
}
BENCHMARK(GetCatalogOf1000LinesBesideNamesRead)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    testing_env::prepare();
    QCoreApplication app(argc, argv);
    // Takes the benchmark library's own flags out of argv, so it has to come before the benchmarks
    // are run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
