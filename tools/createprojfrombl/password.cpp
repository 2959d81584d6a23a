#include "password.h"

#include "importcontext.h"
#include "passwordalphabets.h"

#include "com/error.h"
#include "win/codepage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace createprojfrombl {
namespace {

constexpr int32_t kInvalidPasswordText = 20081;
constexpr int32_t kSubscriptOutOfRange = 9;
constexpr int kFillersUpTo = 28;
constexpr int kLeadingFillerSpan = 8;
constexpr char kPipe = '|';
constexpr char kSemicolon = ';';
constexpr char kTilde = '~';
constexpr char kPipe40 = 127;
constexpr char kPipe2x = char(255);
constexpr char kPipe20 = 26;

using Codes = std::vector<int>;

int rounded(double value) {
    return int(std::lrint(value));
}

Codes codesOf(const QByteArray& bytes) {
    Codes out;
    out.reserve(size_t(bytes.size()));
    for (const char c : bytes)
        out.push_back(int(uint8_t(c)));
    return out;
}

QByteArray bytesOf(const Codes& codes) {
    QByteArray out;
    out.reserve(qsizetype(codes.size()));
    for (const int c : codes)
        out += char(uint8_t(c));
    return out;
}

// The code at a 1-based position.
int codeAt(const Codes& codes, int position) {
    if (position < 1 || size_t(position) > codes.size())
        throw com::Error(kSubscriptOutOfRange, QStringLiteral("Password"), QString());
    return codes[size_t(position - 1)];
}

void replaceAll(QByteArray& bytes, char from, char to) {
    bytes.replace(from, to);
}

}  // namespace

// What tells the forms apart.
struct Password::Scheme {
    int startRange;      // start positions 1 .. startRange + 1
    int modulus;
    int offset;          // added to every enciphered code
    int plainFloor;      // decoded codes are raised by the modulus until they reach it
    bool raiseOnce;      // ... once only
    bool lengthWithoutModulus;  // the 2.0 form's length character
    double fillerSpan;
    double fillerLow;
    QByteArray (Password::*alphabet)() const;
};

Password::Password(ImportContext* context, Clock clock)
    : m_context(context), m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {
    if (m_context) {
        try {
            m_invalidPasswordString = m_context->resourceText(kInvalidPasswordText);
        } catch (const com::Error&) {
        }
    }
}

QByteArray Password::Alphabet20() const {
    return passwordalphabets::alphabet20();
}

QByteArray Password::Alphabet40() const {
    return passwordalphabets::alphabet40();
}

void Password::seedFromHourMonthSecond() {
    const QDateTime now = m_clock();
    const QString digits = QString::number(now.time().hour() * now.date().month()) + QString::number(now.time().second());
    m_generator.seed(digits.toUInt());
}

void Password::seedFromDateTime() {
    m_generator.seed(uint32_t(m_clock().toMSecsSinceEpoch()));
}

double Password::random() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_generator);
}

QString Password::encode(const QString& plain, const Scheme& scheme, const char* source) {
    Codes out;
    try {
        const Codes alphabet = codesOf((this->*scheme.alphabet)());
        const Codes text = codesOf(win::toAnsi(plain));
        const int length = int(text.size());
        seedFromHourMonthSecond();
        const int start = rounded(random() * scheme.startRange + 1);
        const int fillers = start % kLeadingFillerSpan;
        const int trailing = kFillersUpTo - fillers - length;
        const int alphabetSize = int(alphabet.size());
        out.push_back(codeAt(alphabet, start));
        out.push_back((codeAt(alphabet, start + 1) + length) % scheme.modulus + scheme.offset);
        for (int i = 0; i < fillers; ++i)
            out.push_back(rounded(random() * scheme.fillerSpan + scheme.fillerLow));
        const int header = int(out.size());
        for (int i = 1; i <= length; ++i) {
            const int key = codeAt(alphabet, int((int64_t(start) * (start + i + header)) % alphabetSize) + 1);
            out.push_back((key + text[size_t(i - 1)]) % scheme.modulus + scheme.offset);
        }
        seedFromDateTime();
        for (int i = 0; i < trailing; ++i)
            out.push_back(rounded(random() * scheme.fillerSpan + scheme.fillerLow));
    } catch (const com::Error& error) {
        if (m_context)
            m_context->showError(QString::fromLatin1(source), error.description());
    }
    QByteArray bytes = bytesOf(out);
    if (scheme.modulus == passwordalphabets::kLength40) {
        replaceAll(bytes, kPipe, kPipe40);
        replaceAll(bytes, kSemicolon, kTilde);
    } else {
        replaceAll(bytes, kPipe, kPipe2x);
    }
    return win::fromAnsi(bytes);
}

QString Password::Encrypt40(const QString& plain) {
    static const Scheme scheme{80, 111, 14, 14, false, false, 111, 14, &Password::Alphabet40};
    return encode(plain, scheme, "Encrypt40");
}

QString Password::Encrypt25(const QString& plain) {
    static const Scheme scheme{96, 254, 1, 0, true, false, 100, 32, &Password::Alphabet20};
    return encode(plain, scheme, "Encrypt25");
}

QString Password::decode(QString& stored, const Scheme& scheme) {
    try {
        const Codes alphabet = codesOf((this->*scheme.alphabet)());
        const Codes text = codesOf(win::toAnsi(stored));
        const int alphabetSize = int(alphabet.size());
        const qsizetype found = alphabet.empty() ? -1 : qsizetype(std::find(alphabet.begin(), alphabet.end(), text[0]) - alphabet.begin());
        const int start = found < 0 || found >= qsizetype(alphabet.size()) ? 0 : int(found + 1);
        int length = scheme.lengthWithoutModulus ? codeAt(text, 2) - codeAt(alphabet, start + 1)
                                                 : (codeAt(text, 2) - codeAt(alphabet, start + 1)) % scheme.modulus - scheme.offset;
        if (length < -1)
            length += scheme.modulus;
        Codes plain;
        const int first = start % kLeadingFillerSpan + 3;
        for (int i = first; i <= first - 1 + length; ++i) {
            const int key = codeAt(alphabet, int((int64_t(start) * (start + i)) % alphabetSize) + 1);
            int x = (codeAt(text, i) - key) % scheme.modulus - scheme.offset;
            if (scheme.raiseOnce) {
                if (x < scheme.plainFloor)
                    x += scheme.modulus;
            } else {
                while (x < scheme.plainFloor)
                    x += scheme.modulus;
            }
            plain.push_back(x);
        }
        return win::fromAnsi(bytesOf(plain));
    } catch (const com::Error&) {
        return m_invalidPasswordString;
    }
}

QString Password::Decrypt40(QString& stored) {
    static const Scheme scheme{80, 111, 14, 14, false, false, 111, 14, &Password::Alphabet40};
    m_isValid = !stored.isEmpty();
    if (!m_isValid)
        return m_invalidPasswordString;
    QByteArray bytes = win::toAnsi(stored);
    replaceAll(bytes, kPipe40, kPipe);
    replaceAll(bytes, kTilde, kSemicolon);
    stored = win::fromAnsi(bytes);
    return decode(stored, scheme);
}

QString Password::Decrypt21(QString& stored) {
    static const Scheme scheme{96, 254, 1, 0, true, false, 100, 32, &Password::Alphabet20};
    m_isValid = !stored.isEmpty();
    if (!m_isValid)
        return m_invalidPasswordString;
    QByteArray bytes = win::toAnsi(stored);
    replaceAll(bytes, kPipe2x, kPipe);
    stored = win::fromAnsi(bytes);
    return decode(stored, scheme);
}

QString Password::Decrypt20(QString& stored) {
    static const Scheme scheme{96, 254, 1, 0, true, true, 100, 32, &Password::Alphabet20};
    m_isValid = !stored.isEmpty();
    if (!m_isValid)
        return m_invalidPasswordString;
    QByteArray bytes = win::toAnsi(stored);
    replaceAll(bytes, kPipe, kPipe20);
    replaceAll(bytes, kPipe2x, kPipe);
    stored = win::fromAnsi(bytes);
    return decode(stored, scheme);
}

bool Password::CheckValid(const QString& text) {
    m_isValid = !text.isEmpty();
    return m_isValid;
}

void Password::setStoredForm(const QString& stored) {
    if (!CheckValid(stored))
        return;
    m_storedForm = stored.leftJustified(kStoredLength, u' ', true);
    m_isModified = true;
}

QString Password::PlainText() {
    QString field = m_storedForm;
    const QString plain = Decrypt40(field);
    m_storedForm = field.leftJustified(kStoredLength, u' ', true);
    return plain;
}

void Password::setPlainText(const QString& plain) {
    m_storedForm = Encrypt40(plain).leftJustified(kStoredLength, u' ', true);
    m_isModified = true;
}

QString Password::ConvertFrom20() {
    QString field = m_storedForm;
    const QString plain = Decrypt20(field);
    m_storedForm = field.leftJustified(kStoredLength, u' ', true);
    setPlainText(plain);
    return {};
}

void Password::setIsModified(bool modified) {
    if (m_isModified != modified)
        m_isModified = modified;
}

}  // namespace createprojfrombl
