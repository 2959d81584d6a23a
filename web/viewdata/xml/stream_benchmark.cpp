// The final pass over a 6 MB trace-matrix text beside the plain sequence of whole-text
// replacements it stands for.
#include "xml/escapereference.h"
#include "xml/stream.h"

#include <QString>

#include "testing/benchmarkratio.h"
#include "testing/testenvironment.h"

#include <QCoreApplication>

namespace {

// Row requirements with their relations, written as the trace-matrix writers write them.
const QString& traceMatrixText() {
    // Built on the first call and then shared, so both benchmarks work on the same text and
    // neither times its construction.
    static const QString text = [] {
        QString t;
        const QString q = QStringLiteral("@@quot;");
        // The size counts UTF-16 units and is tested between rows, so the text ends with a
        // complete row slightly past 6291456 units.
        for (int i = 0; t.size() < 6 * 1024 * 1024; ++i) {
            // The name and text values carry raw "<", "&", quotes and a carriage return, so each
            // row exercises escaping as well as placeholders.
            t += QStringLiteral("@@lt;req  key=") + q + QString::number(i) + q + QStringLiteral(" tag=") + q + QStringLiteral("FEAT") +
                 QString::number(i) + q + QStringLiteral(" taglvl=") + q + QStringLiteral("1.2") + q + QStringLiteral(" name=") + q +
                 QStringLiteral("Feature <%1> & 'more'").arg(i) + q + QStringLiteral(" text=") + q +
                 QStringLiteral("Line one\r\nLine two with \"quotes\"") + q + QStringLiteral(" hasDiscs=") + q + QStringLiteral("false") +
                 q + QStringLiteral(" hasRichText=") + q + QStringLiteral("false") + q + QStringLiteral(" @@gt; ");
            for (int r = 0; r < 3; ++r)
                t += QStringLiteral("@@lt;rel  type=") + q + QStringLiteral("TraceTo") + q + QStringLiteral(" relreqkey=") + q +
                     QString::number(i + r) + q + QStringLiteral(" suspect=") + q + QStringLiteral("false") + q + QStringLiteral("  /@@gt; ");
            t += QStringLiteral("@@lt;/req@@gt; ");
        }
        return t;
    }();
    return text;
}

void onePassEscape(benchmark::State& state) {
    const QString& text = traceMatrixText();
    for (auto _ : state)
        benchmark::DoNotOptimize(vlipos::escapeXML(text));
    // Each QChar takes two bytes, hence the factor 2.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}

void replacementSequence(benchmark::State& state) {
    const QString& text = traceMatrixText();
    // Compared once before the timed loop, so the check costs no measured time. After
    // SkipWithError the loop below runs no iteration, and no time is reported for passes that
    // differ.
    if (vlipos::sequentialEscapeXML(text) != vlipos::escapeXML(text))
        state.SkipWithError("the two passes disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(vlipos::sequentialEscapeXML(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}

}  // namespace

BENCHMARK(onePassEscape)->Unit(benchmark::kMillisecond);
BENCHMARK(replacementSequence)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    testing_env::prepare();
    QCoreApplication app(argc, argv);
    // The strings must match the function names registered above; renaming a benchmark means
    // changing its name here too.
    return testing_env::runBenchmarksWithRatios(argc, argv, {{"onePassEscape", "replacementSequence"}});
}
