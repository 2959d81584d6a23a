// Search-and-read rounds on loopback through the directory access object, beside the same rounds
// through libldap directly, against a directory server of the benchmark's own (or the one
// VL_LDAP_TEST_CONFIG names).
#include "ldapwrapper/veltraldapobject.h"

#include "ldapwrapper/testing/directoryserver.h"
#include "ldapwrapper/testing/owndirectoryserver.h"

#include "testing/ratiobenchmark.h"

#include <ldap.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

namespace {

using ldapwrapper::testing::DirectoryServer;

// Each functor call runs this many rounds, and compareWithBaseline gets the same number, so the
// loops and that argument have to agree.
constexpr int kRounds = 1000;
// Passed to Iterations(), which fixes the count instead of letting the benchmark library choose
// one.
constexpr int kRepetitions = 5;
const QString kBase = QStringLiteral("ou=people,dc=veltra,dc=test");
// Has to match exactly one entry; otherwise the DN and value reads, which are part of the round,
// drop out of the library side.
const QString kFilter = QStringLiteral("(uid=alice)");
const QString kAttribute = QStringLiteral("mail");

// One round through the object: the single-entry search, its DN and one attribute's values.
struct ObjectRounds {
    com::Ptr<ldapwrapper::Veltra_LDAP_Object> object = com::makeObject<ldapwrapper::Veltra_LDAP_Object>();
    // Connecting and binding happen here, once, so the rounds measure searching and reading alone.
    ObjectRounds() {
        const DirectoryServer& server = DirectoryServer::current();
        object->veltra_ldap_init(server.host(), server.port(), 1);
        // An empty name with an empty password is the anonymous bind, as on the library side.
        object->veltra_ldap_simple_bind_s(QString(), QString());
    }
    void operator()() {
        for (int i = 0; i < kRounds; ++i) {
            object->veltra_ldap_search_s(kBase, LDAP_SCOPE_SUBTREE, kFilter, nullptr, 0);
            QString dn;
            object->veltra_ldap_get_dn(&dn);
            com::Variant values;
            object->veltra_ldap_get_values(kAttribute, &values);
            benchmark::DoNotOptimize(values);
        }
    }
};

// The same round in libldap's own calls, keeping the same texts.
struct LibraryRounds {
    LDAP* ld = nullptr;
    LibraryRounds() {
        const DirectoryServer& server = DirectoryServer::current();
        const QByteArray url = QStringLiteral("ldap://%1:%2").arg(server.host()).arg(server.port()).toUtf8();
        ldap_initialize(&ld, url.constData());
        // libldap speaks version 2 until told otherwise, and the option has to be set before the
        // bind, which carries the version to the server.
        const int version = LDAP_VERSION3;
        ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &version);
        // Zero length and no data: an empty password, which with the empty name binds anonymously.
        berval none{};
        ldap_sasl_bind_s(ld, "", LDAP_SASL_SIMPLE, &none, nullptr, nullptr, nullptr);
    }
    ~LibraryRounds() { ldap_unbind_ext_s(ld, nullptr, nullptr); }
    void operator()() {
        // Converted once per call and not once per round: 3 conversions for 1000 searches.
        const QByteArray base = kBase.toUtf8();
        const QByteArray filter = kFilter.toUtf8();
        const QByteArray attribute = kAttribute.toUtf8();
        for (int i = 0; i < kRounds; ++i) {
            LDAPMessage* result = nullptr;
            ldap_search_ext_s(ld, base.constData(), LDAP_SCOPE_SUBTREE, filter.constData(), nullptr, 0, nullptr,
                              nullptr, nullptr, LDAP_NO_LIMIT, &result);
            if (ldap_count_entries(ld, result) == 1) {
                LDAPMessage* entry = ldap_first_entry(ld, result);
                char* dn = ldap_get_dn(ld, entry);
                const QString dnText = QString::fromUtf8(dn);
                ldap_memfree(dn);
                // Null when the entry lacks the attribute, which the loop condition covers;
                // otherwise the array ends with a null pointer. Each value carries its own length,
                // so the text does not depend on a closing NUL.
                berval** values = ldap_get_values_len(ld, entry, attribute.constData());
                QStringList texts;
                for (int v = 0; values && values[v]; ++v)
                    texts.append(QString::fromUtf8(values[v]->bv_val, qsizetype(values[v]->bv_len)));
                ldap_value_free_len(values);
                benchmark::DoNotOptimize(texts);
                benchmark::DoNotOptimize(dnText);
            }
            // The entry points into this message, so it is freed only after the DN and the values
            // have been read.
            ldap_msgfree(result);
        }
    }
};

void SearchAndReadWall(benchmark::State& state) {
    ObjectRounds object;
    LibraryRounds library;
    vl::benchmarking::compareWithBaseline(state, kRounds, object, library, vl::benchmarking::Timing::Wall);
}
BENCHMARK(SearchAndReadWall)->Iterations(kRepetitions)->Unit(benchmark::kMillisecond);

void SearchAndReadClientCpu(benchmark::State& state) {
    ObjectRounds object;
    LibraryRounds library;
    vl::benchmarking::compareWithBaseline(state, kRounds, object, library);
}
BENCHMARK(SearchAndReadClientCpu)->Iterations(kRepetitions)->Unit(benchmark::kMillisecond);

// A server of the benchmark's own when none is named.
class OwnServer {
public:
    // With the variable already set, no server is started. Otherwise the new server's connection
    // file is published through it, which has to happen before the rounds ask for the current
    // server.
    OwnServer() {
        if (std::getenv("VL_LDAP_TEST_CONFIG"))
            return;
        m_server.emplace();
        qputenv("VL_LDAP_TEST_CONFIG", QFile::encodeName(m_server->connectionFile()));
    }

private:
    std::optional<ldapwrapper::testing::OwnDirectoryServer> m_server;
};

}  // namespace

int main(int argc, char** argv) {
    // Lives until main returns, so a server started here outlasts the benchmarks.
    const OwnServer server;
    // Takes the library's own flags out of argv, so whatever is left over counts as unrecognized
    // below.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
