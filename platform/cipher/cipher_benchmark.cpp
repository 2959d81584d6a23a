// One key-database read (what every encryption with the store's key costs) beside a bare
// PBKDF2 derivation at the same iteration count, and one text encryption.
#include "cipher/keydatabase.h"
#include "cipher/keyderivation.h"
#include "cipher/textcipher.h"

#include <QDir>
#include <QTemporaryDir>

#include "testing/benchmarkratio.h"

#include <benchmark/benchmark.h>

namespace {

const QString kPassword = QStringLiteral("benchmark password");

void KeyDatabaseRead(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.keydb"));
    cipher::KeyDatabase::create(path, kPassword).addRecord(QStringLiteral("PWKey"));
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher::KeyDatabase::open(path, kPassword).record(QStringLiteral("PWKey")));
}
BENCHMARK(KeyDatabaseRead)->Unit(benchmark::kMillisecond);

void BarePbkdf2(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            cipher::pbkdf2Sha256(kPassword.toUtf8(), "0123456789abcdef", cipher::KeyDatabase::kDefaultIterations, 16));
}
BENCHMARK(BarePbkdf2)->Unit(benchmark::kMillisecond);

void EncryptText(benchmark::State& state) {
    const QByteArray key(21, '\x11');
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher::textcipher::encrypt(QStringLiteral("a stored password"), key));
}
BENCHMARK(EncryptText)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return testing_env::runBenchmarksWithRatios(argc, argv, {{"KeyDatabaseRead", "BarePbkdf2"}});
}
