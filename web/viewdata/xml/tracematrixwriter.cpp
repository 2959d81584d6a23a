#include "xml/tracematrixwriter.h"

#include "xml/stream.h"

namespace vlipos {

namespace {

const QString kLt = QStringLiteral("@@lt;");
const QString kGt = QStringLiteral("@@gt;");
const QString kQuot = QStringLiteral("@@quot;");

// ` name="value" ` as the writers put it: the name, "=", the quoted value and one blank.
QString attribute(const QString& name, const QString& value) {
    return name + QLatin1Char('=') + kQuot + value + kQuot + QLatin1Char(' ');
}

QString flagText(const com::Variant& value) {
    return getBooleanText(value.toBool() ? -1 : 0);
}

QString declaration(const QString& text) {
    return kLt + text + kGt + QLatin1Char(' ');
}

QString reqAttributes(int32_t key, const QString& tag, const QString& taglvl, const QString& name, const QString& text,
                      const com::Variant& hasDiscs, const com::Variant& hasRichText) {
    const QString discs = flagText(hasDiscs);
    const QString richText = flagText(hasRichText);
    return kLt + QStringLiteral("req  ") + attribute(QStringLiteral("key"), QString::number(key)) + attribute(QStringLiteral("tag"), tag) +
           attribute(QStringLiteral("taglvl"), taglvl) + attribute(QStringLiteral("name"), name) +
           attribute(QStringLiteral("text"), text) + attribute(QStringLiteral("hasDiscs"), discs) +
           attribute(QStringLiteral("hasRichText"), richText);
}

QString reqsOpen(const QString& element, const QString& projPrefix, const QString& projGUID) {
    return kLt + element + QLatin1Char(' ') + attribute(QStringLiteral("projPrefix"), projPrefix) +
           attribute(QStringLiteral("projGUID"), projGUID) + kGt;
}

}  // namespace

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

QString getTraceMatrixHeader() {
    return kLt + QStringLiteral("?xml version=") + kQuot + QStringLiteral("1.0") + kQuot + QStringLiteral("?") + kGt +
           QStringLiteral(" ") + getTraceMatrixDTD();
}

void writeTraceMatrixOpen(const Outside& buffer, int32_t rowCount, int32_t colCount, bool showName, bool showText,
                          bool showHierarchy, bool showDiscs) {
    const QString second = attribute(QStringLiteral("colCount"), QString::number(colCount)) +
                           attribute(QStringLiteral("rowCount"), QString::number(rowCount)) +
                           attribute(QStringLiteral("showName"), getBooleanText(showName)) +
                           attribute(QStringLiteral("showText"), getBooleanText(showText)) +
                           attribute(QStringLiteral("showHierarchy"), getBooleanText(showHierarchy)) +
                           attribute(QStringLiteral("showDiscs"), getBooleanText(showDiscs)) + kGt;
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
    buffer.call("Append", reqAttributes(key, tag, taglvl, name, text, hasDiscs, hasRichText) + kGt + QLatin1Char(' '));
}

QString relText(const QString& type, int32_t relreqkey, const com::Variant& suspect) {
    const QString suspectText = flagText(suspect);
    return kLt + QStringLiteral("rel  ") + attribute(QStringLiteral("type"), type) +
           attribute(QStringLiteral("relreqkey"), QString::number(relreqkey)) + attribute(QStringLiteral("suspect"), suspectText) +
           QStringLiteral(" /") + kGt + QLatin1Char(' ');
}

void writeRel(const Outside& buffer, const QString& type, int32_t relreqkey, const com::Variant& suspect) {
    buffer.call("Append", relText(type, relreqkey, suspect));
}

void writeReqClose(const Outside& buffer) {
    buffer.call("Append", kLt + QStringLiteral("/req") + kGt + QLatin1Char(' '));
}

void writeColReqsClose(const Outside& buffer) {
    buffer.call("Append", kLt + QStringLiteral("/colReqs") + kGt + QLatin1Char(' '));
}

void writeRowReqsClose(const Outside& buffer) {
    buffer.call("Append", kLt + QStringLiteral("/rowReqs") + kGt + QLatin1Char(' '));
}

void writeTraceMatrixClose(const Outside& buffer) {
    buffer.call("Append", kLt + QStringLiteral("/traceMatrix ") + kGt);
}

}  // namespace vlipos
