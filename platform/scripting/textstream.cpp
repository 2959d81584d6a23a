/*
 * Implements text streams that either read or write, never both. The static functions check their
 * arguments, open the QFile and build the object; a reading stream decodes everything at once and
 * then moves m_at through m_text, without touching the file again. Writing encodes each text and
 * flushes it straight away. Both directions keep the line and column, which start at 1. The
 * presence of m_file marks the stream as open, so the require functions test it before they test
 * the mode.
 */
#include "scripting/textstream.h"

#include "scripting/fileerrors.h"

#include "win/codepage.h"
#include "win/fileattributes.h"

#include "com/error.h"

#include <QFileInfo>

#include <cerrno>

namespace scripting {

namespace {

const QByteArray kBom("\xFF\xFE", 2);

// The byte count is twice the number of UTF-16 units, so a character outside the basic plane takes
// four bytes. No mark is added here; open writes it.
QByteArray encode(const QString& text, bool unicode) {
    if (!unicode)
        return win::toAnsi(text);
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);  // UTF-16LE on this platform
}

// Takes its own copy of the bytes because the mark is cut from it. The mark is optional, and an
// odd last byte is dropped: 5 bytes after the mark give 2 characters.
QString decode(QByteArray bytes, bool unicode) {
    if (!unicode)
        return win::fromAnsi(bytes);
    if (bytes.startsWith(kBom))
        bytes.remove(0, 2);
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

bool isReadOnlyFile(const QString& path) {
    const win::DWORD attributes = win::getFileAttributes(path);
    // The failure value is ruled out first, or its bits would be read as attributes.
    return attributes != win::INVALID_FILE_ATTRIBUTES && (attributes & win::FILE_ATTRIBUTE_READONLY);
}

}  // namespace

TextStream::TextStream(std::unique_ptr<QFile> file, int32_t mode, bool unicode, QString text)
    : m_file(std::move(file)), m_mode(mode), m_unicode(unicode), m_text(std::move(text)) {}

com::Ptr<TextStream> TextStream::open(const QString& given, int32_t mode, bool create, int32_t format) {
    const QString path = normalizedPath(given);
    if (mode != ForReading && mode != ForWriting && mode != ForAppending)
        throw com::Error(com::kErrInvalidProcedureCall);
    if (format != TristateFalse && format != TristateTrue && format != TristateUseDefault)
        throw com::Error(com::kErrInvalidProcedureCall);
    // TristateUseDefault passes the check above but counts as ANSI.
    const bool unicode = format == TristateTrue;
    const QFileInfo info(path);
    // Comes before the existence test because a directory exists too, and would otherwise go on to
    // the open.
    if (info.isDir())
        raiseFileError(com::kErrPermissionDenied, path);
    // Reading never creates a file, whatever create says; writing and appending do so only when it
    // is set.
    if (!info.exists() && (mode == ForReading || !create))
        raiseFromErrno(ENOENT, path);
    // Refused here, not only by the system, so that a read-only file stays unwritten for every user.
    if (mode != ForReading && info.exists() && isReadOnlyFile(path))
        raiseFileError(com::kErrPermissionDenied, path);

    auto file = std::make_unique<QFile>(path);
    const QIODevice::OpenMode openMode = mode == ForReading ? QIODevice::ReadOnly
                                         : mode == ForWriting ? QIODevice::WriteOnly | QIODevice::Truncate
                                                              : QIODevice::WriteOnly | QIODevice::Append;
    // Cleared so that a value left by an earlier call is not reported as the reason; EACCES stands
    // in when the failed open sets none.
    errno = 0;
    if (!file->open(openMode))
        raiseFromErrno(errno ? errno : EACCES, path);
    if (mode == ForReading) {
        const QByteArray bytes = file->readAll();
        return com::makeObject<TextStream>(std::move(file), mode, unicode, decode(bytes, unicode));
    }
    // Truncation leaves size 0, so ForWriting always gets the mark. Appending gets it only in an
    // empty file, since a mark in the middle would become part of the text.
    if (unicode && file->size() == 0 && file->write(kBom) != 2)
        raiseFileError(com::kErrPathFileAccess, path);
    return com::makeObject<TextStream>(std::move(file), mode, unicode, QString());
}

com::Ptr<TextStream> TextStream::create(const QString& given, bool overwrite, bool unicode) {
    const QString path = normalizedPath(given);
    // Tested before open, which truncates an existing file.
    if (QFileInfo::exists(path) && !overwrite)
        raiseFileError(com::kErrFileAlreadyExists, path);
    return open(path, ForWriting, true, unicode ? TristateTrue : TristateFalse);
}

com::Ptr<TextStream> TextStream::standardStream(int32_t kind, bool unicode) {
    // Also keeps kind within the handles array below.
    if (kind < 0 || kind > 2)
        throw com::Error(com::kErrInvalidProcedureCall);
    auto file = std::make_unique<QFile>();
    FILE* const handles[] = {stdin, stdout, stderr};
    if (!file->open(handles[kind], kind == 0 ? QIODevice::ReadOnly : QIODevice::WriteOnly))
        raiseFileError(com::kErrPathFileAccess, QString());
    // Standard input is read to its end here, so the call waits until the other side closes it.
    // Unlike open, no mark is written for Unicode output.
    QString text = kind == 0 ? decode(file->readAll(), unicode) : QString();
    return com::makeObject<TextStream>(std::move(file), kind == 0 ? ForReading : ForWriting, unicode, std::move(text));
}

void TextStream::requireReading() const {
    if (!m_file)
        throw com::Error(com::kErrBadFileNameOrNumber);
    if (m_mode != ForReading)
        throw com::Error(com::kErrBadFileMode);
}

void TextStream::requireWriting() const {
    if (!m_file)
        throw com::Error(com::kErrBadFileNameOrNumber);
    if (m_mode == ForReading)
        throw com::Error(com::kErrBadFileMode);
}

bool TextStream::atEndOfStream() const {
    requireReading();
    return m_at >= m_text.size();
}

bool TextStream::atEndOfLine() const {
    requireReading();
    // The end of the text counts as a line end. A lone CR does not; it must be followed by LF.
    return m_at >= m_text.size() || m_text[m_at] == u'\n' ||
           (m_text[m_at] == u'\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == u'\n');
}

// The caller must keep m_at + n within the text. Only LF starts a new line; CR takes a column like
// other characters.
void TextStream::advance(qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) {
        if (m_text[m_at + i] == u'\n') {
            ++m_line;
            m_column = 1;
        } else {
            ++m_column;
        }
    }
    m_at += n;
}

QString TextStream::read(int32_t characters) {
    // The end is tested before the count, so even read(0) raises there, as does any read of an
    // empty file.
    if (atEndOfStream())
        throw com::Error(com::kErrInputPastEndOfFile);
    if (characters < 0)
        throw com::Error(com::kErrInvalidProcedureCall);
    // Asking for more than is left gives the rest without an error.
    const qsizetype n = std::min<qsizetype>(characters, m_text.size() - m_at);
    QString result = m_text.mid(m_at, n);
    advance(n);
    return result;
}

QString TextStream::readLine() {
    if (atEndOfStream())
        throw com::Error(com::kErrInputPastEndOfFile);
    // With "two\r\nthree" at position 0, lf is 4: the slice "two\r" loses its CR and the position
    // moves by 5, past the LF. Without an LF the line runs to the end of the text.
    const qsizetype lf = m_text.indexOf(u'\n', m_at);
    const qsizetype end = lf < 0 ? m_text.size() : lf;
    QString result = m_text.mid(m_at, end - m_at);
    if (result.endsWith(u'\r'))
        result.chop(1);
    advance((lf < 0 ? end : lf + 1) - m_at);
    return result;
}

QString TextStream::readAll() {
    if (atEndOfStream())
        throw com::Error(com::kErrInputPastEndOfFile);
    QString result = m_text.mid(m_at);
    advance(m_text.size() - m_at);
    return result;
}

// Skipping is reading with the result thrown away, so it raises the same errors.
void TextStream::skip(int32_t characters) { read(characters); }

void TextStream::skipLine() { readLine(); }

void TextStream::write(const QString& text) {
    requireWriting();
    const QByteArray bytes = encode(text, m_unicode);
    // Flushed on each call so that a failure surfaces here. The position below moves only after
    // success.
    if (m_file->write(bytes) != bytes.size() || !m_file->flush())
        raiseFileError(com::kErrPathFileAccess, m_file->fileName());
    for (const QChar c : text) {
        if (c == u'\n') {
            ++m_line;
            m_column = 1;
        } else {
            ++m_column;
        }
    }
}

void TextStream::writeLine(const com::Variant& text) {
    // A left-out argument writes just the line end.
    write((text.isMissing() ? QString() : text.toString()) + QStringLiteral("\r\n"));
}

void TextStream::writeBlankLines(int32_t lines) {
    if (lines < 0)
        throw com::Error(com::kErrInvalidProcedureCall);
    // Zero lines still go through write, so a closed or reading stream raises even then.
    write(QStringLiteral("\r\n").repeated(lines));
}

// Destroying the QFile closes it. Closing twice is harmless, and line and column can still be read
// afterwards.
void TextStream::close() { m_file.reset(); }

const com::DispatchTable& TextStream::dispatchTable() {
    static const auto table = com::DispatchTable::of<TextStream>(QStringLiteral("TextStream"))
        .get("Line", &TextStream::line)
        .get("Column", &TextStream::column)
        .get("AtEndOfStream", &TextStream::atEndOfStream)
        .get("AtEndOfLine", &TextStream::atEndOfLine)
        .method("Read", &TextStream::read)
        .method("ReadLine", &TextStream::readLine)
        .method("ReadAll", &TextStream::readAll)
        .method("Write", &TextStream::write)
        .method("WriteLine", &TextStream::writeLine)
        .method("WriteBlankLines", &TextStream::writeBlankLines)
        .method("Skip", &TextStream::skip)
        .method("SkipLine", &TextStream::skipLine)
        .method("Close", &TextStream::close);
    return table;
}

}  // namespace scripting
