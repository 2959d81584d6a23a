#include "cipher/keytexts.h"

#include "win/profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/rand.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace cipher {

namespace {

const QString kTextA = QStringLiteral("KeyTextA");
const QString kTextB = QStringLiteral("KeyTextB");
const QString kBuiltInKey = QStringLiteral("BuiltInKey");

constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// The characters in a random order (Fisher-Yates over the system's random bytes).
QString shuffled(std::vector<char16_t> codes) {
    for (size_t i = codes.size() - 1; i > 0; --i) {
        uint32_t r = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&r), sizeof r) != 1)
            throw std::runtime_error("no random bytes");
        std::swap(codes[i], codes[r % (i + 1)]);
    }
    return QString(reinterpret_cast<const QChar*>(codes.data()), qsizetype(codes.size()));
}

std::vector<char16_t> range(char16_t from, char16_t to) {
    std::vector<char16_t> codes;
    for (char16_t c = from; c <= to; ++c)
        codes.push_back(c);
    return codes;
}

// Positions 1..n hold no character met earlier.
bool distinctUpTo(const QString& text, qsizetype n) {
    for (qsizetype i = 1; i < n; ++i)
        if (text.left(i).contains(text.at(i)))
            return false;
    return true;
}

QString setting(const QString& name, const QString& path) {
    return QStringLiteral("[%1] %2 in %3").arg(KeyTexts::kSection, name, path);
}

}  // namespace

QString KeyTexts::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Sefton/Veltra/restricted.ini");
}

std::optional<KeyTexts> KeyTexts::load(QString& error, const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("The key settings file %1 is missing; the key texts of this installation are made with vlkeydb keytexts.").arg(path);
        return std::nullopt;
    }
    if (info.permissions() & kOthers) {
        error = QStringLiteral("The key settings file %1 can be read or written by other users; allow its owner only.").arg(path);
        return std::nullopt;
    }
    win::LSTATUS status = win::ERROR_SUCCESS;
    const win::ProfileFile file = win::ProfileFile::load(path, &status);
    if (status != win::ERROR_SUCCESS) {
        error = QStringLiteral("The key settings file %1 cannot be read.").arg(path);
        return std::nullopt;
    }
    const auto bytes = [&](const QString& name) -> std::optional<QByteArray> {
        const std::optional<QString> value = file.value(kSection, name);
        if (!value || value->isEmpty()) {
            error = QStringLiteral("%1 is not set.").arg(setting(name, path));
            return std::nullopt;
        }
        return QByteArray::fromBase64(value->toLatin1());
    };
    KeyTexts texts;
    const std::optional<QByteArray> a = bytes(kTextA);
    const std::optional<QByteArray> b = a ? bytes(kTextB) : std::nullopt;
    const std::optional<QByteArray> key = b ? bytes(kBuiltInKey) : std::nullopt;
    if (!key)
        return std::nullopt;
    texts.a = QString::fromLatin1(*a);
    texts.b = QString::fromLatin1(*b);
    texts.builtInKey = *key;
    if (const QString problem = texts.problem(); !problem.isEmpty()) {
        error = QStringLiteral("The key texts of [%1] in %2 are not usable: %3").arg(kSection, path, problem);
        return std::nullopt;
    }
    return texts;
}

KeyTexts KeyTexts::generate() {
    KeyTexts texts;
    texts.b = shuffled(range(33, 125));
    std::vector<char16_t> codesA = range(33, 126);
    const std::vector<char16_t> upper = range(161, 254);
    codesA.insert(codesA.end(), upper.begin(), upper.end());
    texts.a = shuffled(std::move(codesA));
    for (int i = 0; i < kBuiltInKeyBytes; ++i)
        texts.builtInKey.append(char(texts.b.at(2 + 2 * i).unicode() & 0xFF));
    return texts;
}

bool KeyTexts::write(const QString& path, QString& error) const {
    if (const QString why = problem(); !why.isEmpty()) {
        error = why;
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = QStringLiteral("The key settings file %1 cannot be written.").arg(path);
        return false;
    }
    ::close(fd);
    win::LSTATUS status = win::ERROR_SUCCESS;
    win::ProfileFile file = win::ProfileFile::load(path, &status);
    if (status != win::ERROR_SUCCESS) {
        error = QStringLiteral("The key settings file %1 cannot be read.").arg(path);
        return false;
    }
    if (file.hasKey(kSection, kTextA) || file.hasKey(kSection, kTextB) || file.hasKey(kSection, kBuiltInKey)) {
        error = QStringLiteral("The key settings file %1 holds key texts already; texts encrypted under them would be lost.").arg(path);
        return false;
    }
    file.setValue(kSection, kTextA, QString::fromLatin1(a.toLatin1().toBase64()));
    file.setValue(kSection, kTextB, QString::fromLatin1(b.toLatin1().toBase64()));
    file.setValue(kSection, kBuiltInKey, QString::fromLatin1(builtInKey.toBase64()));
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.saveAs(path) != win::ERROR_SUCCESS
        || !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        error = QStringLiteral("The key settings file %1 cannot be written.").arg(path);
        return false;
    }
    return true;
}

QString KeyTexts::problem() const {
    if (b.size() < 82 || !distinctUpTo(b, 81))
        return QStringLiteral("key text B needs 82 characters or more, the first 81 distinct");
    if (b.left(81).contains(QChar(u'~')) || b.left(81).contains(QChar(char16_t(127))))
        return QStringLiteral("key text B may not hold \"~\" or code 127 in its first 81 characters");
    if (a.size() < 98 || !distinctUpTo(a, 97) || a.left(97).contains(QChar(char16_t(255))))
        return QStringLiteral("key text A needs 98 characters or more, the first 97 distinct and none of code 255");
    if (builtInKey.size() != kBuiltInKeyBytes)
        return QStringLiteral("the built-in key needs 26 bytes");
    return {};
}

}  // namespace cipher
