#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <random>

namespace createprojfrombl {

class ImportContext;

// The obscured stored forms of user passwords: the 4.0 form (Encrypt40, Decrypt40), the 2.x form
// (Encrypt25, Decrypt21) and the older 2.0 form (Decrypt20), and one held stored form of 30
// characters. Characters are taken by their codes in the system's single-byte code page; the
// alphabets come from the installation's settings (passwordalphabets.h).
//
// The decoders make their escape replacements in the caller's text; an empty or undecodable
// input gives InvalidPasswordString. The encoders draw their start position from a generator
// seeded from the clock's hour × month and second, and their trailing fillers after reseeding
// from the whole date and time.
class Password {
public:
    using Clock = std::function<QDateTime()>;

    static constexpr qsizetype kStoredLength = 30;

    // `context` gives text 20081 and the error box of the encoders; without one the invalid
    // text stays empty and encoder failures are not shown.
    explicit Password(ImportContext* context = nullptr, Clock clock = {});

    QString Decrypt21(QString& stored);
    bool IsModified() const { return m_isModified; }
    QString Encrypt25(const QString& plain);
    bool IsValid() const { return m_isValid; }
    QString Decrypt20(QString& stored);
    QString Decrypt40(QString& stored);
    QString Encrypt40(const QString& plain);
    QString InvalidPasswordString() const { return m_invalidPasswordString; }

    // Inside the program.
    QString StoredForm() const { return m_storedForm; }
    void setStoredForm(const QString& stored);
    QString PlainText();
    void setPlainText(const QString& plain);
    QString ConvertFrom20();
    void setIsModified(bool modified);
    bool CheckValid(const QString& text);
    QByteArray Alphabet20() const;
    QByteArray Alphabet40() const;

private:
    struct Scheme;
    QString encode(const QString& plain, const Scheme& scheme, const char* source);
    QString decode(QString& stored, const Scheme& scheme);
    void seedFromHourMonthSecond();
    void seedFromDateTime();
    double random();

    ImportContext* m_context;
    Clock m_clock;
    std::mt19937 m_generator;
    QString m_storedForm = QString(kStoredLength, u' ');
    bool m_isValid = false;
    bool m_isModified = false;
    QString m_invalidPasswordString;
};

}  // namespace createprojfrombl
