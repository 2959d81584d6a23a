#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace repository {

// Tokens of the query texts (requirement queries in their three forms, discussion criteria).
struct CriteriaToken {
    enum class Kind { Word, Number, Quoted, Guid, Bracketed, Symbol, End };
    Kind kind = Kind::End;
    // A quoted literal without its quotes ('""' read as one '"'); a GUID with its braces; a
    // bracketed name without its brackets ("]]" read as one "]").
    QString text;
    int position = 0;  // 1-based character position in the text

    bool isWord(QStringView word) const { return kind == Kind::Word && text.compare(word, Qt::CaseInsensitive) == 0; }
    bool isSymbol(QStringView symbol) const { return kind == Kind::Symbol && text == symbol; }
};

// Splits a query text into tokens. Words are letters, digits and "_" starting with a letter;
// numbers are digits (an optional fraction); a GUID is "{" 36 characters "}"; a bracketed name
// is "[" ... "]"; symbols are ( ) . , = <> ~= >= <= > < and -. Blanks between tokens are free.
// An unbalanced quote or bracket or an unknown character raises 0x800403F4 from `source`
// naming the position.
std::vector<CriteriaToken> tokenizeCriteria(const QString& text, const QString& source);
// The same with the object model's source "Veltra40.<class>.<member>".
std::vector<CriteriaToken> tokenizeCriteria(const QString& text, const char* className, const char* member);

// Reads tokens front to back for the parsers; failures raise 0x800403F4.
class CriteriaCursor {
public:
    CriteriaCursor(std::vector<CriteriaToken> tokens, QString source) : m_tokens(std::move(tokens)), m_source(std::move(source)) {}
    CriteriaCursor(std::vector<CriteriaToken> tokens, const char* className, const char* member);

    const CriteriaToken& peek(size_t ahead = 0) const;
    CriteriaToken take();
    bool takeWord(QStringView word);
    bool takeSymbol(QStringView symbol);
    void expectWord(QStringView word);
    void expectSymbol(QStringView symbol);
    int32_t takeInteger();  // an optional "-" and digits
    bool atEnd() const { return peek().kind == CriteriaToken::Kind::End; }
    [[noreturn]] void fail(const QString& what) const;
    // A well-formed name of an element the project lacks, at the token just read.
    [[noreturn]] void missing(const QString& what) const;
    const QString& source() const { return m_source; }

    // How deep parentheses and NOTs may nest: the parsers descend once a level, so a deeper
    // text would exhaust the stack; it is refused like any text that does not parse.
    static constexpr int kMaxNesting = 100;

    // One level of nesting while it lives; entering a level beyond kMaxNesting fails.
    class Nesting {
    public:
        explicit Nesting(CriteriaCursor& cursor);
        ~Nesting() { --m_cursor.m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        CriteriaCursor& m_cursor;
    };

private:
    std::vector<CriteriaToken> m_tokens;
    size_t m_next = 0;
    int m_depth = 0;
    QString m_source;
};

}  // namespace repository
