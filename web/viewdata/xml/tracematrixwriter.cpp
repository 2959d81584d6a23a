/*
 * Builds the trace matrix document piece by piece as text in which the markup characters stand as
 * placeholders, to be turned into real ones by a later pass. Attribute values go through
 * appendStreamValue, while element names, relation types and declarations are joined in as given.
 * The write functions append to the caller's buffer and keep no state, so the caller sets the
 * order: matrix open, column list, row list, matrix close, with a row's relations between its open
 * and close. The text functions return the same pieces as strings for callers that don't append to
 * a buffer.
 */
#include "xml/tracematrixwriter.h"

#include "xml/stream.h"

#include <charconv>
#include <iterator>

namespace vlipos {

namespace {

// Only markup made here may use these placeholders raw. A stored text that happens to contain one
// must be escaped first, or it would become markup in the final pass.
const QString kLt = QStringLiteral("@@lt;");
const QString kGt = QStringLiteral("@@gt;");
const QString kQuot = QStringLiteral("@@quot;");

// ` name="value" ` as the writers put it: the name, "=", the quoted value and one blank.
void appendAttribute(QString& out, QStringView name, QStringView value) {
    // The name is not escaped, so it has to be a plain attribute name.
    out += name;
    out += QLatin1Char('=');
    out += kQuot;
    appendStreamValue(out, value);
    out += kQuot;
    out += QLatin1Char(' ');
}

QString attribute(const QString& name, const QString& value) {
    QString out;
    appendAttribute(out, name, value);
    return out;
}

// Reduces the variant to -1 or 0 before getBooleanText, the same two values the suspect mark uses.
QString flagText(const com::Variant& value) {
    return getBooleanText(value.toBool() ? -1 : 0);
}

// The text comes without its angle brackets and is not escaped, so a quote inside it must already
// be kQuot.
QString declaration(const QString& text) {
    return kLt + text + kGt + QLatin1Char(' ');
}

// Leaves the element unfinished after its last attribute: a column adds a self-closing end, a row
// a plain one so that relations can follow. Both kinds of req therefore carry the same attributes
// in the same order.
QString reqAttributes(int32_t key, const QString& tag, const QString& taglvl, const QString& name, const QString& text,
                      const com::Variant& hasDiscs, const com::Variant& hasRichText) {
    QString out = kLt + QStringLiteral("req  ");
    // The seven names with their equals signs, quote placeholders and blanks take 39 + 7 * 16 =
    // 151 characters, leaving 9 of the 160 for the key and the two flags. This is only a size
    // hint: a longer key or escaped values just make the string grow.
    out.reserve(out.size() + tag.size() + taglvl.size() + name.size() + text.size() + 160);
    appendAttribute(out, u"key", QString::number(key));
    appendAttribute(out, u"tag", tag);
    appendAttribute(out, u"taglvl", taglvl);
    appendAttribute(out, u"name", name);
    appendAttribute(out, u"text", text);
    appendAttribute(out, u"hasDiscs", flagText(hasDiscs));
    appendAttribute(out, u"hasRichText", flagText(hasRichText));
    return out;
}

// Unlike most pieces, this one has no blank after the closing placeholder. The blank before it
// comes from the last attribute.
QString reqsOpen(const QString& element, const QString& projPrefix, const QString& projGUID) {
    return kLt + element + QLatin1Char(' ') + attribute(QStringLiteral("projPrefix"), projPrefix) +
           attribute(QStringLiteral("projGUID"), projGUID) + kGt;
}

}  // namespace

// The content model puts colReqs before rowReqs, and rel elements only inside req, so the order of
// the write calls has to match it.
QString getTraceMatrixDTD() {
    return kLt + QStringLiteral("!DOCTYPE traceMatrix [") +
           declaration(QStringLiteral("!ELEMENT traceMatrix (colReqs, rowReqs)")) +
           declaration(QStringLiteral("!ATTLIST traceMatrix "
                                      "colCount        CDATA           #REQUIRED "
                                      "rowCount        CDATA           #REQUIRED "
                                      "showName        (true | false)  #REQUIRED "
                                      "showText        (true | false)  #REQUIRED "
                                      "showHierarchy   (true | false)  #REQUIRED "
                                      "showDiscs       (true | false)  #REQUIRED")) +
           declaration(QStringLiteral("!ELEMENT colReqs (req*)")) +
           declaration(QStringLiteral("!ATTLIST colReqs projPrefix CDATA #IMPLIED projGUID CDATA #REQUIRED")) +
           declaration(QStringLiteral("!ELEMENT rowReqs (req*)")) +
           declaration(QStringLiteral("!ATTLIST rowReqs projPrefix CDATA #IMPLIED projGUID CDATA #REQUIRED")) +
           declaration(QStringLiteral("!ELEMENT req (rel*)")) +
           declaration(QStringLiteral("!ATTLIST req "
                                      "key         CDATA           #REQUIRED "
                                      "tag         CDATA           #REQUIRED "
                                      "taglvl      CDATA           #IMPLIED "
                                      "name        CDATA           #IMPLIED "
                                      "text        CDATA           #IMPLIED "
                                      "hasDiscs    (true | false) ") +
                       kQuot + QStringLiteral("false") + kQuot) +
           declaration(QStringLiteral("!ELEMENT rel EMPTY")) +
           declaration(QStringLiteral("!ATTLIST rel type (Child | Parent | TraceFrom | TraceTo | TraceFromIndirect | TraceToIndirect ) "
                                      "#REQUIRED relreqkey CDATA #REQUIRED suspect (true | false) ") +
                       kQuot + QStringLiteral("false") + kQuot) +
           QStringLiteral(" ]") + kGt;
}

// An XML declaration is valid only at the very start of a document, so nothing may be put in the
// buffer ahead of this text.
QString getTraceMatrixHeader() {
    return kLt + QStringLiteral("?xml version=") + kQuot + QStringLiteral("1.0") + kQuot + QStringLiteral("?") + kGt +
           QStringLiteral(" ") + getTraceMatrixDTD();
}

// Takes the row count first but writes colCount first. Both are int32_t, so the compiler won't
// notice swapped arguments.
void writeTraceMatrixOpen(const Outside& buffer, int32_t rowCount, int32_t colCount, bool showName, bool showText,
                          bool showHierarchy, bool showDiscs) {
    const QString second = attribute(QStringLiteral("colCount"), QString::number(colCount)) +
                           attribute(QStringLiteral("rowCount"), QString::number(rowCount)) +
                           attribute(QStringLiteral("showName"), getBooleanText(showName)) +
                           attribute(QStringLiteral("showText"), getBooleanText(showText)) +
                           attribute(QStringLiteral("showHierarchy"), getBooleanText(showHierarchy)) +
                           attribute(QStringLiteral("showDiscs"), getBooleanText(showDiscs)) + kGt;
    // Header and start tag go in as the first argument, the attributes as the second, in one
    // Append call.
    buffer.call("Append", getTraceMatrixHeader() + kLt + QStringLiteral("traceMatrix "), second);
}

void writeColReqsOpen(const Outside& buffer, const QString& projPrefix, const QString& projGUID) {
    buffer.call("Append", reqsOpen(QStringLiteral("colReqs"), projPrefix, projGUID));
}

void writeRowReqsOpen(const Outside& buffer, const QString& projPrefix, const QString& projGUID) {
    buffer.call("Append", reqsOpen(QStringLiteral("rowReqs"), projPrefix, projGUID));
}

void writeColReq(const Outside& buffer, int32_t key, const QString& tag, const QString& taglvl, const QString& name,
                 const QString& text, const com::Variant& hasDiscs, const com::Variant& hasRichText) {
    buffer.call("Append", reqAttributes(key, tag, taglvl, name, text, hasDiscs, hasRichText) + QStringLiteral(" /") + kGt +
                              QLatin1Char(' '));
}

void writeRowReqOpen(const Outside& buffer, int32_t key, const QString& tag, const QString& taglvl, const QString& name,
                     const QString& text, const com::Variant& hasDiscs, const com::Variant& hasRichText) {
    buffer.call("Append", rowReqOpenText(key, tag, taglvl, name, text, hasDiscs, hasRichText));
}

// Ends with an open start tag; reqCloseText has to follow once the row's relations are written,
// even when there are none.
QString rowReqOpenText(int32_t key, const QString& tag, const QString& taglvl, const QString& name, const QString& text,
                       const com::Variant& hasDiscs, const com::Variant& hasRichText) {
    return reqAttributes(key, tag, taglvl, name, text, hasDiscs, hasRichText) + kGt + QLatin1Char(' ');
}

// The fixed runs between a relation's three values, joined once.
struct RelRuns {
    QString beforeType = kLt + QStringLiteral("rel  type=") + kQuot;
    QString beforeKey = kQuot + QStringLiteral(" relreqkey=") + kQuot;
    QString beforeSuspect = kQuot + QStringLiteral(" suspect=") + kQuot;
    QString end = kQuot + QStringLiteral("  /") + kGt + QLatin1Char(' ');

    // Built on the first call rather than at program start, because the members are joined from
    // kLt, kGt and kQuot, which must be initialised before them.
    static const RelRuns& get() {
        static const RelRuns runs;
        return runs;
    }
};

// The part of a relation up to its key. A caller can keep it per type and put the key's digits and
// relTextAfterKey behind it: TraceTo, 12 and false give the same text as writeRel with those
// values. Change the two together with writeRel.
QString relTextBeforeKey(QStringView type) {
    QString text = RelRuns::get().beforeType;
    text += type;
    return text + RelRuns::get().beforeKey;
}

QString relTextAfterKey(bool suspect) {
    return RelRuns::get().beforeSuspect + getBooleanText(suspect ? -1 : 0) + RelRuns::get().end;
}

void writeRel(const Outside& buffer, const QString& type, int32_t relreqkey, const com::Variant& suspect) {
    const RelRuns& runs = RelRuns::get();
    // The longest int32_t, -2147483648, takes 11 characters, so to_chars can't run out of room and
    // its error code needs no check.
    char key[12];
    const char* keyEnd = std::to_chars(std::begin(key), std::end(key), relreqkey).ptr;
    QString text = runs.beforeType;
    text += type;
    text += runs.beforeKey;
    // to_chars writes no terminating zero, so the length is taken from the end pointer.
    text += QLatin1StringView(key, keyEnd - key);
    text += runs.beforeSuspect;
    text += getBooleanText(suspect.toBool() ? -1 : 0);
    text += runs.end;
    buffer.call("Append", text);
}

void writeReqClose(const Outside& buffer) {
    buffer.call("Append", reqCloseText());
}

QString reqCloseText() {
    return kLt + QStringLiteral("/req") + kGt + QLatin1Char(' ');
}

void writeColReqsClose(const Outside& buffer) {
    buffer.call("Append", kLt + QStringLiteral("/colReqs") + kGt + QLatin1Char(' '));
}

void writeRowReqsClose(const Outside& buffer) {
    buffer.call("Append", rowReqsCloseText());
}

QString rowReqsCloseText() {
    return kLt + QStringLiteral("/rowReqs") + kGt + QLatin1Char(' ');
}

void writeTraceMatrixClose(const Outside& buffer) {
    buffer.call("Append", traceMatrixCloseText());
}

// XML allows the blank before the closing bracket of an end tag. As the last piece of the
// document, this one has no blank after it.
QString traceMatrixCloseText() {
    return kLt + QStringLiteral("/traceMatrix ") + kGt;
}

}  // namespace vlipos
