#pragma once

#include <QString>

#include <vector>

namespace repository {

// Tokens of the model's query texts (requirement criteria and discussion criteria).
struct CriteriaToken {
    enum class Kind { Word, Number, Quoted, Symbol, End };
    Kind kind = Kind::End;
    QString text;  // a quoted literal without its quotes, '""' read as one '"'
    int position = 0;  // 1-based character position in the text

    bool isWord(QStringView word) const { return kind == Kind::Word && text.compare(word, Qt::CaseInsensitive) == 0; }
    bool isSymbol(QStringView symbol) const { return kind == Kind::Symbol && text == symbol; }
};

// Splits a query text into tokens. Words are letters, digits and "_" starting with a letter;
// numbers are digits (an optional fraction); symbols are ( ) . , = <> ~= >= <= > < and -.
// Blanks between tokens are free. An unbalanced quote or an unknown character raises
// 0x800403F4 from `source` naming the position.
std::vector<CriteriaToken> tokenizeCriteria(const QString& text, const char* className, const char* member);

// Reads tokens front to back for the parsers; failures raise 0x800403F4.
class CriteriaCursor {
public:
    CriteriaCursor(std::vector<CriteriaToken> tokens, const char* className, const char* member)
        : m_tokens(std::move(tokens)), m_class(className), m_member(member) {}

    const CriteriaToken& peek(size_t ahead = 0) const;
    CriteriaToken take();
    bool takeWord(QStringView word);
    bool takeSymbol(QStringView symbol);
    void expectWord(QStringView word);
    void expectSymbol(QStringView symbol);
    int32_t takeInteger();  // an optional "-" and digits
    bool atEnd() const { return peek().kind == CriteriaToken::Kind::End; }
    [[noreturn]] void fail(const QString& what) const;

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
    const char* m_class;
    const char* m_member;
};

}  // namespace repository
