#pragma once

#include "com/dispatch.h"
#include "scripting/interfaces.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <memory>

namespace scripting {

// A text stream on a file or a standard stream. ANSI streams use the
// configured code page (win/codepage.h), Unicode streams UTF-16LE with a
// byte-order mark (written at the start of a new file). Lines are written with
// CR LF and read up to CR LF or LF. A reading stream holds the file's text from
// the moment it was opened.
class TextStream final : public com::AutomationObject<TextStream, ITextStream> {
public:
    enum IoMode : int32_t { ForReading = 1, ForWriting = 2, ForAppending = 8 };
    enum Format : int32_t { TristateFalse = 0, TristateTrue = -1, TristateUseDefault = -2 };

    // Opens the file (the caller has checked the name and the rights); raises the file errors.
    static com::Ptr<TextStream> open(const QString& path, int32_t mode, bool create, int32_t format);
    // A new file for writing: 58 when it exists and overwrite is clear.
    static com::Ptr<TextStream> create(const QString& path, bool overwrite, bool unicode);
    // Stream 0 standard input, 1 output, 2 error.
    static com::Ptr<TextStream> standardStream(int32_t kind, bool unicode);

    int32_t line() const { return m_line; }
    int32_t column() const { return m_column; }
    bool atEndOfStream() const;
    bool atEndOfLine() const;
    QString read(int32_t characters);
    QString readLine();
    QString readAll();
    void write(const QString& text);
    void writeLine(const com::Variant& text);
    void writeBlankLines(int32_t lines);
    void skip(int32_t characters);
    void skipLine();
    void close();

    static const com::DispatchTable& dispatchTable();

    TextStream(std::unique_ptr<QFile> file, int32_t mode, bool unicode, QString text);

private:
    void requireReading() const;
    void requireWriting() const;
    // Moves the position on by n characters, counting lines and columns.
    void advance(qsizetype n);

    std::unique_ptr<QFile> m_file;
    int32_t m_mode;
    bool m_unicode;
    QString m_text;       // reading: the whole content
    qsizetype m_at = 0;   // reading: the next character
    int32_t m_line = 1;
    int32_t m_column = 1;
};

}  // namespace scripting
