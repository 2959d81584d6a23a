// Building and serialising a trace-tree part of 32,000 requirement objects
// with 15 pairs each (512,000 elements) with our document object model, beside
// the same tree built and dumped with libxml2's own tree and writer.
#include "xml/document.h"
#include "xml/serializer.h"

#include "testing/benchmarkratio.h"

#include <libxml/tree.h>

namespace {

constexpr int kObjects = 32000;
constexpr int kPairs = 15;
const char* const kPairNames[kPairs] = {"requirements", "tglvl", "name", "text", "avail", "suspect", "type", "depth",
                                        "rtl", "hasRichText", "hasMoreTraces", "projprefix", "projGUID", "hasdiscs", "msgs"};

void ourDocument(benchmark::State& state) {
    QString names[kPairs];
    QString values[kPairs];
    for (int p = 0; p < kPairs; ++p) {
        names[p] = QString::fromLatin1(kPairNames[p]);
        values[p] = QStringLiteral("value & <%1>").arg(p);
    }
    const QString nvp = QStringLiteral("nvp"), obj = QStringLiteral("obj");
    size_t bytes = 0;
    for (auto _ : state) {
        const com::Ptr<xml::Document> doc = com::makeObject<xml::Document>();
        doc->appendChild(doc->createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" standalone=\"yes\"")));
        const com::Ptr<xml::Node> root = doc->createElement(QStringLiteral("vlipos_stream"));
        for (int i = 0; i < kObjects; ++i) {
            const com::Ptr<xml::Node> o = doc->createElement(obj);
            o->setAttribute(QStringLiteral("type"), QStringLiteral("3"));
            o->setAttribute(QStringLiteral("key"), i);
            for (int p = 0; p < kPairs; ++p) {
                const com::Ptr<xml::Node> pair = doc->createElement(nvp);
                pair->setAttribute(names[p], values[p]);
                o->appendChild(pair);
            }
            root->appendChild(o);
        }
        doc->appendChild(root);
        const QByteArray text = xml::serializeUtf8(*doc);
        bytes = size_t(text.size());
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["bytes"] = double(bytes);
}

void libxml2Document(benchmark::State& state) {
    char values[kPairs][32];
    for (int p = 0; p < kPairs; ++p)
        std::snprintf(values[p], sizeof values[p], "value & <%d>", p);
    size_t bytes = 0;
    for (auto _ : state) {
        xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
        xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "vlipos_stream");
        xmlDocSetRootElement(doc, root);
        char value[32];
        for (int i = 0; i < kObjects; ++i) {
            xmlNodePtr o = xmlNewChild(root, nullptr, BAD_CAST "obj", nullptr);
            xmlNewProp(o, BAD_CAST "type", BAD_CAST "3");
            std::snprintf(value, sizeof value, "%d", i);
            xmlNewProp(o, BAD_CAST "key", BAD_CAST value);
            for (int p = 0; p < kPairs; ++p) {
                xmlNodePtr pair = xmlNewChild(o, nullptr, BAD_CAST "nvp", nullptr);
                xmlNewProp(pair, BAD_CAST kPairNames[p], BAD_CAST values[p]);
            }
        }
        xmlChar* text = nullptr;
        int size = 0;
        xmlDocDumpFormatMemoryEnc(doc, &text, &size, "UTF-8", 0);
        bytes = size_t(size);
        benchmark::DoNotOptimize(text);
        xmlFree(text);
        xmlFreeDoc(doc);
    }
    state.counters["bytes"] = double(bytes);
}

}  // namespace

BENCHMARK(ourDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(libxml2Document)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return testing_env::runBenchmarksWithRatios(argc, argv, {{"ourDocument", "libxml2Document"}});
}
