// A requirement document of 1,000 bookmarks (about 200,000 characters):
// open, the edit pass (each bookmark's text replaced and the bookmark added
// again), save as DOCX and as HTML. Open and save print their ratio to a bare
// unzip-and-parse and zip-and-write of the same content, measured in the
// same run.

#include "office/docxreader.h"
#include "office/docxwriter.h"
#include "office/htmlwriter.h"
#include "office/textrange.h"

#include <QBuffer>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <chrono>

namespace office {
namespace {

constexpr int kRequirements = 1000;

// The number is padded with zeros to six digits, so bookmarkName(7) is "REQ000007". The edit pass
// builds the same names again to find the bookmarks that package() set.
QString bookmarkName(int i) { return QStringLiteral("REQ%1").arg(i, 6, 10, QLatin1Char('0')); }

// Builds the document on the first call and keeps the bytes, so that the benchmarks all work on
// the same package. The text goes in first, in one call; the formats and bookmarks follow, because
// their spans are offsets into the finished text.
const QByteArray& package() {
    static const QByteArray bytes = [] {
        DocumentContent c = DocumentContent::blank();
        DocumentModel& m = *c.body;
        const QString text = QStringLiteral("The system shall record every change of the requirement with its author, "
                                            "its time and the reason given, and it shall show the history on request "
                                            "to every user who may read the requirement.");
        QString all;
        std::vector<Span> spans;
        for (int i = 0; i < kRequirements; ++i) {
            const QString tag = QStringLiteral("SR-%1 ").arg(i + 1);
            // The span runs from the tag to the no-break space and leaves out the paragraph mark,
            // so neighbouring bookmarks lie one character apart. Offsets in `all` hold as document
            // positions because the text is inserted at 0.
            spans.push_back({int32_t(all.size()), int32_t(all.size() + tag.size() + text.size() + 1)});
            all += tag + text + QChar(0xA0) + QChar(kParagraphMark);
        }
        TextRange(c.body, {0, 0}).setText(all);
        for (int i = 0; i < kRequirements; ++i) {
            const Span s = spans[size_t(i)];
            // Hides just the tag: "SR-" and the space make 4 characters and the digits come on
            // top, so 5 for "SR-1 " and 8 for "SR-1000 ".
            m.setFormat({s.start, s.start + 4 + int32_t(QString::number(i + 1).size())}, [](CharFormat& f) { f.hidden = true; });
            m.setBookmark(bookmarkName(i), s);
        }
        return docxPackage(c, kFormatXmlDocument);
    }();
    return bytes;
}

std::vector<Part> unzip(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdUnzip);
    QuaZipFile file(&zip);
    std::vector<Part> parts;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        file.open(QIODevice::ReadOnly);
        parts.push_back({zip.getCurrentFileName(), file.readAll()});
        file.close();
    }
    return parts;
}

void bareUnzipAndParse() {
    for (const Part& p : unzip(package())) {
        // Parts of other kinds are inflated but not parsed. XML_PARSE_HUGE lifts libxml2's
        // built-in size limits for a long document part, and xmlFreeDoc accepts the null that a
        // failed parse gives.
        if (p.name.endsWith(QLatin1String(".xml")) || p.name.endsWith(QLatin1String(".rels")))
            xmlFreeDoc(xmlReadMemory(p.data.constData(), int(p.data.size()), nullptr, nullptr, XML_PARSE_HUGE));
    }
}

void bareZipAndWrite(const std::vector<Part>& parts) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    QuaZipFile file(&zip);
    for (const Part& p : parts) {
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(p.name));
        file.write(p.data);
        file.close();
    }
    // Closing writes the archive's central directory, so it is part of the work measured and must
    // come before the bytes are used.
    zip.close();
    benchmark::DoNotOptimize(bytes.data());
}

// Milliseconds per call of f, over a few calls.
template <class F>
double millisecondsOf(F&& f) {
    constexpr int kRounds = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i)
        f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_Open(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(readDocx(package()));
    // Both figures are taken after the benchmark loop with the same short timer, so they compare
    // with each other and add nothing to the time reported for the loop. A ratio of 3 means that
    // readDocx takes three times as long as the bare pass.
    const double ours = millisecondsOf([] { benchmark::DoNotOptimize(readDocx(package())); });
    const double bare = millisecondsOf(bareUnzipAndParse);
    state.counters["ours_ms"] = ours;
    state.counters["bare_unzip_parse_ms"] = bare;
    state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_EditPass(benchmark::State& state) {
    for (auto _ : state) {
        // The edits change the content, so each iteration needs a freshly read one; the pause
        // keeps that reading out of the measured time.
        state.PauseTiming();
        DocumentContent c = readDocx(package());
        state.ResumeTiming();
        DocumentModel& m = *c.body;
        for (int i = 0; i < kRequirements; ++i) {
            // Looked up anew on each turn, because a replacement of another length moves the
            // bookmarks behind it. The pointer is used only before setText, and the name must have
            // survived saving and reading.
            const Bookmark* b = m.findBookmark(bookmarkName(i));
            TextRange r(c.body, b->span);
            r.setText(QStringLiteral("SR-%1 The changed text of the requirement.\xA0").arg(i + 1));
            m.setBookmark(bookmarkName(i), r.span());
        }
        benchmark::DoNotOptimize(m.length());
    }
}
BENCHMARK(BM_EditPass)->Unit(benchmark::kMillisecond);

void BM_SaveDocx(benchmark::State& state) {
    DocumentContent c = readDocx(package());
    for (auto _ : state)
        benchmark::DoNotOptimize(docxPackage(c, kFormatXmlDocument));
    const double ours = millisecondsOf([&] { benchmark::DoNotOptimize(docxPackage(c, kFormatXmlDocument)); });
    const std::vector<Part> parts = c.parts;
    const double bare = millisecondsOf([&] { bareZipAndWrite(parts); });
    state.counters["ours_ms"] = ours;
    state.counters["bare_zip_write_ms"] = bare;
    state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_SaveDocx)->Unit(benchmark::kMillisecond);

void BM_SaveHtml(benchmark::State& state) {
    const DocumentContent c = readDocx(package());
    std::vector<std::pair<QString, QByteArray>> pictures;
    for (auto _ : state)
        benchmark::DoNotOptimize(filteredHtml(c, QStringLiteral("doc_files"), false, &pictures));
}
BENCHMARK(BM_SaveHtml)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace office
