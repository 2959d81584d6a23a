// 100 Decrypt71 with the key database's key (a key read per call) beside 100 with a given key,
// through the real crypto component in this process. Runs in a private settings folder.
#include "componentsecurity.h"

#include "cipher/bytearray.h"
#include "cipher/keydatabase.h"
#include "cipher/keytexts.h"
#include "cipher/seftcipher.h"
#include "com/activation.h"
#include "com/classfactory.h"
#include "com/dispatch.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kCalls = 100;

// The securedservice's three texts, as the service answers them.
class KeyStoreSettings final : public com::AutomationObject<KeyStoreSettings> {
public:
    QString fileName;
    QString password;
    QString label;
    QString keyDbFileName() const { return fileName; }
    QString keyDbPassword() const { return password; }
    QString keyLabel() const { return label; }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<KeyStoreSettings>()
                                      .get("KeyDBFileName", &KeyStoreSettings::keyDbFileName)
                                      .get("KeyDBPassword", &KeyStoreSettings::keyDbPassword)
                                      .get("KeyLabel", &KeyStoreSettings::keyLabel);
        return table;
    }
};

struct Installation {
    QTemporaryDir folder;
    com::Ptr<KeyStoreSettings> settings = com::makeObject<KeyStoreSettings>();
    QString keyTexts = folder.filePath(QStringLiteral("restricted.ini"));

    Installation() {
        com::registerClassObject(cipher::kClsidSeftCipher, cipher::kSeftCipherProgId, com::makeClassFactory<cipher::SeftCipher>());
        QString error;
        if (!cipher::KeyTexts::generate().write(keyTexts, error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        settings->fileName = folder.filePath(QStringLiteral("keys.vlkdb"));
        settings->password = QStringLiteral("benchmark-only");
        settings->label = QStringLiteral("VeltraKey");
        cipher::KeyDatabase::create(settings->fileName, settings->password).addRecord(settings->label);
    }
};

Installation& installation() {
    static Installation one;
    return one;
}

void decryptHundred(benchmark::State& state, bool keyDatabase) {
    common::ComponentSecurity security(QStringLiteral("PlexorIntegration"), installation().keyTexts);
    security.loadKeyStoreSettings(installation().settings);
    const com::Variant key = keyDatabase ? com::Variant() : cipher::byteArrayVariant(QByteArray("a given 16 b key"));
    const QString cipherText = security.encrypt71(QStringLiteral("Repo-Password-1"), key, true);
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i)
            benchmark::DoNotOptimize(security.decrypt71(cipherText, key, true));
    }
}

void BM_Decrypt71_KeyDatabaseKey(benchmark::State& state) { decryptHundred(state, true); }
void BM_Decrypt71_GivenKey(benchmark::State& state) { decryptHundred(state, false); }

BENCHMARK(BM_Decrypt71_KeyDatabaseKey)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Decrypt71_GivenKey)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
