#include "legacycipher.h"

#include <QDateTime>

#include <cmath>
#include <random>

namespace common::legacycipher {

namespace {

// The scheme's random numbers in [0, 1). Seeding mixes the seed into the generator's state,
// so two texts encrypted within one second still differ; decryption never depends on them.
class Random {
public:
    void seed(uint32_t value) { m_engine.seed(m_engine() ^ value); }
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937 m_engine{std::random_device{}()};
};

Random& random() {
    thread_local Random generator;
    return generator;
}

// Rounded to the nearest whole number, halves to even.
int rounded(double value) { return int(std::lrint(value)); }

// The character code at a 1-based position; Damaged outside the text.
int codeAt(const QString& text, qsizetype position) {
    if (position < 1 || position > text.size())
        throw LegacyFailure{Failure::Damaged};
    return text.at(position - 1).unicode();
}

// The first of a scheme's outputs: the start position in the key, drawn from [1, range + 1].
struct Header {
    int start;
    int fillers;
};

Header drawHeader(int range) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString seedText = QString::number(now.time().hour() * now.date().month()) + QString::number(now.time().second());
    random().seed(seedText.toUInt());
    const int start = rounded(random().next() * range + 1);
    return {start, start % 8};
}

void reseedFromClock() {
    random().seed(uint32_t(QDateTime::currentMSecsSinceEpoch()));
}

// The 1-based position of the first occurrence of `c` in `key`; Damaged when it is not there.
int positionInKey(const QString& key, QChar c) {
    const qsizetype at = key.indexOf(c);
    if (at < 0)
        throw LegacyFailure{Failure::Damaged};
    return int(at + 1);
}

int keyCodeFor(const QString& key, int start, int position) {
    return codeAt(key, qsizetype((qint64(start) * (start + position)) % key.size() + 1));
}

// Every output holds the header, the text and fillers up to this length, or more.
constexpr qsizetype kShortestOutput = 30;

// What tells the two schemes apart.
struct Scheme {
    int startRange;  // start positions 1 to startRange + 1
    int modulus;
    int shift;       // added to every encoded code
    int floor;       // decoded codes are raised by the modulus up to this
    QChar (*headerFiller)();
    QChar (*trailingFiller)();
};

QChar randomFiller() { return QChar(char16_t(rounded(random().next() * 111 + 14))); }
QChar letterP() { return QLatin1Char('P'); }
QChar letterS() { return QLatin1Char('S'); }

const Scheme kLegacy{80, 111, 14, 14, &randomFiller, &randomFiller};
const Scheme kWide{96, 254, 1, 0, &letterP, &letterS};

QString encode(const QString& text, const QString& key, const Scheme& scheme) {
    const Header header = drawHeader(scheme.startRange);
    const int length = int(text.size());
    QString out;
    out += key.at(header.start - 1);
    out += QChar(char16_t((codeAt(key, header.start + 1) + length) % scheme.modulus + scheme.shift));
    for (int i = 0; i < header.fillers; ++i)
        out += scheme.headerFiller();
    const int h = int(out.size());
    for (int j = 1; j <= length; ++j)
        out += QChar(char16_t((keyCodeFor(key, header.start, j + h) + text.at(j - 1).unicode()) % scheme.modulus + scheme.shift));
    reseedFromClock();
    for (int i = 0; i < 28 - header.fillers - length; ++i)
        out += scheme.trailingFiller();
    return out;
}

// The remainders keep the sign of the dividend, as the schemes were written. A text shorter than
// any output is not one (a clear text can otherwise decode to a few characters of garbage).
QString decode(const QString& text, const QString& key, const Scheme& scheme) {
    if (text.size() < kShortestOutput)
        throw LegacyFailure{Failure::Damaged};
    const int p = positionInKey(key, text.at(0));
    int length = (codeAt(text, 2) - codeAt(key, p + 1)) % scheme.modulus - scheme.shift;
    if (length < -1)
        length += scheme.modulus;
    QString plain;
    const int first = p % 8 + 3;
    for (int i = first; i <= first - 1 + length; ++i) {
        int v = (codeAt(text, i) - keyCodeFor(key, p, i)) % scheme.modulus - scheme.shift;
        while (v < scheme.floor)
            v += scheme.modulus;
        plain += QChar(char16_t(v));
    }
    return plain;
}

}  // namespace

QString encrypt(const QString& text, const QString& key) {
    for (const QChar c : text)
        if (c.unicode() < 14 || c.unicode() > 124)
            throw LegacyFailure{Failure::IllegalCharacter};
    QString out = encode(text, key, kLegacy);
    out.replace(QLatin1Char('|'), QChar(char16_t(127)));
    out.replace(QLatin1Char(';'), QLatin1Char('~'));
    return out;
}

QString decrypt(const QString& cipherText, const QString& key) {
    if (cipherText.isEmpty())
        return {};
    QString text = cipherText;
    text.replace(QChar(char16_t(127)), QLatin1Char('|'));
    text.replace(QLatin1Char('~'), QLatin1Char(';'));
    return decode(text, key, kLegacy);
}

QString encipherWide(const QString& text, const QString& key) {
    QString out = encode(text, key, kWide);
    out.replace(QLatin1Char('|'), QChar(char16_t(255)));
    return out;
}

QString decipherWide(const QString& cipherText, const QString& key) {
    if (cipherText.isEmpty())
        return {};
    QString text = cipherText;
    text.replace(QChar(char16_t(255)), QLatin1Char('|'));
    return decode(text, key, kWide);
}

}  // namespace common::legacycipher
