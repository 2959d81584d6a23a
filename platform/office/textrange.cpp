/*
 * Keeps an editable range in step with its document by attaching its span to the model for as long
 * as the range lives. Editing methods hand the text change to the model, which moves attached
 * spans, and then set their own span to the result the caller is promised. Searching reads the
 * model's runs and changes nothing but the span.
 */
#include "office/textrange.h"

#include <algorithm>

namespace office {

namespace {
// Line feeds, alone or after a carriage return, become paragraph marks.
QString paragraphText(const QString& text) {
    if (!text.contains(QLatin1Char('\n')))
        return text;
    QString out = text;
    // The pair must go first: replacing line feeds alone would turn "a\r\nb" into "a\r\rb", two
    // marks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    out.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return out;
}
}  // namespace

TextRange::TextRange(std::shared_ptr<DocumentModel> model, Span span) : m_model(std::move(model)) {
    m_model->attach(&m_live);
    setSpan(span);
}

// The copy attaches a live span of its own, so the two ranges move independently afterwards.
TextRange::TextRange(const TextRange& other) : TextRange(other.m_model, other.span()) {}

TextRange::~TextRange() { m_model->detach(&m_live); }

void TextRange::setSpan(Span span) {
    const int32_t s = std::clamp(span.start, 0, m_model->length());
    const int32_t e = std::clamp(span.end, 0, m_model->length());
    m_live.span = {std::min(s, e), std::max(s, e)};
}

// A start past the end takes the end along: {4, 7} with start 9 becomes {9, 9}.
void TextRange::setStart(int32_t start) {
    const int32_t s = std::clamp(start, 0, m_model->length());
    m_live.span = {s, std::max(s, m_live.span.end)};
}

void TextRange::setEnd(int32_t end) {
    const int32_t e = std::clamp(end, 0, m_model->length());
    m_live.span = {std::min(m_live.span.start, e), e};
}

void TextRange::setText(const QString& text) { m_live.span = m_model->replace(span(), paragraphText(text)); }

void TextRange::insertBefore(const QString& text) {
    // Read before the insertion, because the model may move the live span during it.
    const Span before = span();
    const Span added = m_model->insert(before.start, paragraphText(text));
    m_live.span = {before.start, before.end + added.length()};
}

void TextRange::insertAfter(const QString& text) {
    const Span before = span();
    const Span added = m_model->insert(before.end, paragraphText(text));
    m_live.span = {before.start, before.end + added.length()};
}

void TextRange::remove() {
    const Span before = span();
    m_model->replace(before, {});
    m_live.span = {before.start, before.start};
}

bool TextRange::find(const QString& what, bool showHidden) {
    if (what.isEmpty())
        return false;
    const Span s = span();
    QString visible;
    std::vector<int32_t> positions;
    visible.reserve(s.length());
    positions.reserve(size_t(s.length()));
    int32_t at = 0;
    const QString& text = m_model->text();
    const auto& runs = m_model->runs();
    for (size_t i = m_model->runAt(s.start, &at); i < runs.size(); ++i) {
        const Run& run = runs[i];
        const int32_t next = at + run.length;
        const int32_t from = std::max(at, s.start), to = std::min(next, s.end);
        if (from < to && (showHidden || !m_model->format(run.format).hidden)) {
            visible.append(QStringView(text).mid(from, to - from));
            // Maps each searched character back to its place in the document, since skipped hidden
            // text makes the two differ.
            for (int32_t p = from; p < to; ++p)
                positions.push_back(p);
        }
        if (next >= s.end)
            break;
        at = next;
    }
    const qsizetype hit = visible.indexOf(what, 0, Qt::CaseInsensitive);
    if (hit < 0)
        return false;
    // The end comes from the last matched character, not from the hit's length, so hidden text
    // between matched characters falls inside the span.
    m_live.span = {positions[size_t(hit)], positions[size_t(hit + what.size() - 1)] + 1};
    return true;
}

}  // namespace office
