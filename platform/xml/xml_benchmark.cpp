// Building and serialising a trace-tree part of 32,000 requirement objects
// with 15 pairs each (512,000 elements) with our document object model, beside
// the same tree built and dumped with libxml2's own tree and writer. And
// freeing a baseline package document (elements holding one text each, few
// attributes) beside libxml2 freeing the same tree.
#include "xml/document.h"
#include "xml/serializer.h"

#include "testing/benchmarkratio.h"

#include <libxml/tree.h>

#include <map>
#include <string>

namespace {

constexpr int kObjects = 32000;
constexpr int kPairs = 15;
// The bound is kPairs, so a name left out would still compile and leave a null pointer at the end
// for both builders to read. Change the count and the list together.
const char* const kPairNames[kPairs] = {"requirements", "tglvl", "name", "text", "avail", "suspect", "type", "depth",
                                        "rtl", "hasRichText", "hasMoreTraces", "projprefix", "projGUID", "hasdiscs", "msgs"};

void ourDocument(benchmark::State& state) {
    // Names and values are converted once, before the loop, so the timed part holds only building,
    // writing and releasing the document.
    QString names[kPairs];
    QString values[kPairs];
    for (int p = 0; p < kPairs; ++p) {
        names[p] = QString::fromLatin1(kPairNames[p]);
        // Each value holds &, < and >, for example "value & <0>", so the writer cannot pass it
        // through unchanged and has to escape all 480,000 of them (32,000 objects times 15 pairs).
        values[p] = QStringLiteral("value & <%1>").arg(p);
    }
    const QString nvp = QStringLiteral("nvp"), obj = QStringLiteral("obj");
    size_t bytes = 0;
    for (auto _ : state) {
        // The document is released at the end of each pass, inside the timed part, which matches
        // the xmlFreeDoc call in the libxml2 loop.
        const com::Ptr<xml::Document> doc = com::makeObject<xml::Document>();
        // The XML declaration is added as a node here. The libxml2 dump writes its declaration by
        // itself, so the two byte counts are close in meaning but need not be equal.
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
        // The text is the whole document in memory. Its size is kept outside the loop so that the
        // counter can report the last pass.
        const QByteArray text = xml::serializeUtf8(*doc);
        bytes = size_t(text.size());
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["bytes"] = double(bytes);
}

void libxml2Document(benchmark::State& state) {
    // The longest value, "value & <14>", takes 12 characters and a terminator, well within the 32
    // bytes.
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
                // xmlNewProp takes the raw text and leaves escaping to the dump, so the & and <
                // may be given as they are and the escaping cost falls in the writer, as on our
                // side.
                xmlNewProp(pair, BAD_CAST kPairNames[p], BAD_CAST values[p]);
            }
        }
        xmlChar* text = nullptr;
        int size = 0;
        // The last argument 0 turns indentation off, so no whitespace is added to the output. The
        // dump allocates the buffer and the caller owns it, hence the xmlFree below.
        xmlDocDumpFormatMemoryEnc(doc, &text, &size, "UTF-8", 0);
        bytes = size_t(size);
        benchmark::DoNotOptimize(text);
        xmlFree(text);
        xmlFreeDoc(doc);
    }
    state.counters["bytes"] = double(bytes);
}

// A baseline package document's requirements: per requirement 14 elements with a text, three
// lists and two traces of four texts.
constexpr int kRequirements = 500;
const char* const kReqTexts[] = {"GUID", "Tag", "LCTag", "LTNum", "RPre", "RText", "RName", "Flags", "RTID"};
const char* const kPositionTexts[] = {"BM", "BMDoc", "DPos", "LDText"};
const char* const kTraceTexts[] = {"TRID", "TRVer", "State", "TRTag"};

// For example, requirement 3 and field 1 give "{3-1}". The arg calls can be chained because a
// number never contains a place marker that the second call could replace.
QString valueText(int i, int field) { return QStringLiteral("{%1-%2}").arg(i).arg(field); }

// The writers' names are made once and shared by every node carrying them.
const QString& sharedName(const char* name) {
    // A std::map keeps its elements in place when others are added, so the returned reference
    // stays valid for the rest of the run. There is no lock, so this serves one thread only.
    static std::map<std::string, QString> names;
    auto [at, added] = names.try_emplace(name);
    if (added)
        at->second = QString::fromLatin1(name);
    return at->second;
}

// appendNewChild returns the node it made, so the second call hangs the text below the element
// just added. Field numbers restart at 0 for each list of names.
void ourTextElements(xml::Node& parent, const char* const* names, size_t count, int i) {
    for (size_t n = 0; n < count; ++n)
        parent.appendNewChild(xml::NodeType::Element, sharedName(names[n])).appendNewChild(xml::NodeType::Text, {}, valueText(i, int(n)));
}

xml::Node& ourElement(xml::Node& parent, const char* name) { return parent.appendNewChild(xml::NodeType::Element, sharedName(name)); }

// The writers' documents cut their nodes from a pool; a document made with makeObject (loaded,
// or built with the create members) from the heap.
com::Ptr<xml::Document> ourPackageDocument(bool pooled) {
    const com::Ptr<xml::Document> doc = pooled ? xml::Document::withNodePool() : com::makeObject<xml::Document>();
    doc->appendNewChild(xml::NodeType::ProcessingInstruction, QStringLiteral("xml"), QStringLiteral("version=\"1.0\""));
    xml::Node& root = ourElement(*doc, "PROJECT");
    root.appendParsedAttribute(QStringLiteral("GUID"), valueText(0, 0));
    xml::Node& requirements = ourElement(ourElement(root, "Pkg"), "Requirements");
    // Each pass adds 29 elements and 21 texts: Req and its 9, RDInfo and its 4, LVs, FVs, and
    // twice a side, a TReq and its 4. With 500 requirements that makes 14,500 elements below
    // Requirements.
    for (int i = 0; i < kRequirements; ++i) {
        xml::Node& req = ourElement(requirements, "Req");
        ourTextElements(req, kReqTexts, std::size(kReqTexts), i);
        ourTextElements(ourElement(req, "RDInfo"), kPositionTexts, std::size(kPositionTexts), i);
        ourElement(req, "LVs");
        ourElement(req, "FVs");
        for (const char* side : {"TTo", "TFrom"})
            ourTextElements(ourElement(ourElement(req, side), "TReq"), kTraceTexts, std::size(kTraceTexts), i);
    }
    return doc;
}

// xmlNewTextChild copies the content into the tree, so the temporary UTF-8 array needs to live
// only until the call ends.
void libxml2TextElements(xmlNodePtr parent, const char* const* names, size_t count, int i) {
    for (size_t n = 0; n < count; ++n)
        xmlNewTextChild(parent, nullptr, BAD_CAST names[n], BAD_CAST valueText(i, int(n)).toUtf8().constData());
}

// This must stay in step with ourPackageDocument, element for element, or the freeing times would
// compare different trees.
xmlDocPtr libxml2PackageDocument() {
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "PROJECT");
    xmlDocSetRootElement(doc, root);
    xmlNewProp(root, BAD_CAST "GUID", BAD_CAST valueText(0, 0).toUtf8().constData());
    xmlNodePtr requirements = xmlNewChild(xmlNewChild(root, nullptr, BAD_CAST "Pkg", nullptr), nullptr, BAD_CAST "Requirements", nullptr);
    for (int i = 0; i < kRequirements; ++i) {
        xmlNodePtr req = xmlNewChild(requirements, nullptr, BAD_CAST "Req", nullptr);
        libxml2TextElements(req, kReqTexts, std::size(kReqTexts), i);
        libxml2TextElements(xmlNewChild(req, nullptr, BAD_CAST "RDInfo", nullptr), kPositionTexts, std::size(kPositionTexts), i);
        xmlNewChild(req, nullptr, BAD_CAST "LVs", nullptr);
        xmlNewChild(req, nullptr, BAD_CAST "FVs", nullptr);
        for (const char* side : {"TTo", "TFrom"})
            libxml2TextElements(xmlNewChild(xmlNewChild(req, nullptr, BAD_CAST side, nullptr), nullptr, BAD_CAST "TReq", nullptr),
                                kTraceTexts, std::size(kTraceTexts), i);
    }
    return doc;
}

// Only the freeing is timed: each document is built with the timer paused.
void ourDocumentFreed(benchmark::State& state, bool pooled) {
    for (auto _ : state) {
        state.PauseTiming();
        com::Ptr<xml::Document> doc = ourPackageDocument(pooled);
        state.ResumeTiming();
        // This pointer has to hold the last reference, or the reset would free nothing and the
        // measured time would mean little.
        doc.reset();
    }
}
// The overloads with one argument have the signature BENCHMARK needs. They fix the allocation kind
// and give each variant its own registered name.
void ourDocumentFreed(benchmark::State& state) { ourDocumentFreed(state, false); }
void ourPooledDocumentFreed(benchmark::State& state) { ourDocumentFreed(state, true); }

void libxml2DocumentFreed(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        xmlDocPtr doc = libxml2PackageDocument();
        state.ResumeTiming();
        xmlFreeDoc(doc);
    }
}

}  // namespace

BENCHMARK(ourDocumentFreed)->Unit(benchmark::kMillisecond);
BENCHMARK(ourPooledDocumentFreed)->Unit(benchmark::kMillisecond);
BENCHMARK(libxml2DocumentFreed)->Unit(benchmark::kMillisecond);
BENCHMARK(ourDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(libxml2Document)->Unit(benchmark::kMillisecond);

// The pairs refer to benchmarks by registered function name, so renaming a function means changing
// its string here. Both ways of allocating our nodes are set against the same libxml2 run.
int main(int argc, char** argv) {
    return testing_env::runBenchmarksWithRatios(argc, argv, {{"ourDocument", "libxml2Document"}, {"ourDocumentFreed", "libxml2DocumentFreed"},
                                                        {"ourPooledDocumentFreed", "libxml2DocumentFreed"}});
}
