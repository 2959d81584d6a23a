#pragma once

#include <QString>

#include <initializer_list>
#include <optional>

namespace com {
class Variant;
}

// The text rules of the run time's sequential files, as pure functions.
namespace vb {

// One field as "Write #" writes it: a text in double quotes as it stands
// (inner quotes and line breaks kept), a number with "." as its decimal
// point, #TRUE#/#FALSE#, #NULL#, #ERROR n#, a date as #yyyy-mm-dd hh:mm:ss#
// (the date or the time alone when the other part is zero), Empty as nothing.
QString writeField(const com::Variant& value);
// A whole "Write #" record: the fields separated by "," and CR LF at the end.
QString writeRecord(std::initializer_list<com::Variant> fields);

// Reads fields as "Input #" does: blanks before a field are skipped; a field
// in double quotes runs to the closing quote (commas and line breaks
// included) and whatever follows it up to the next "," or line end is
// dropped; an unquoted field ends at a "," or a line end, without trailing
// blanks. A line end ends a field and is consumed with it.
class InputFieldReader {
public:
    // What two double quotes inside a quoted field are: its end, as "Input #" reads them, or
    // one double quote of the field's text (records written with inner quotes doubled).
    enum class DoubledQuotes { End, One };

    explicit InputFieldReader(QString text, DoubledQuotes doubled = DoubledQuotes::End)
        : m_text(std::move(text)), m_doubled(doubled) {}
    // The next field; nothing at the end of the text.
    std::optional<QString> next();
    bool atEnd() const noexcept { return m_pos >= m_text.size(); }

private:
    void skipSeparator();

    // The quoted field at m_pos, m_pos moved past its closing quote.
    QString quotedField();

    QString m_text;
    DoubledQuotes m_doubled;
    qsizetype m_pos = 0;
};

}  // namespace vb
