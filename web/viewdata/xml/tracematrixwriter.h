#pragma once

#include "outside/outside.h"

#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace vlipos {

// The traceMatrix document: its header and the writers of its elements, each one append.
QString getTraceMatrixDTD();
QString getTraceMatrixHeader();
void writeTraceMatrixOpen(const Outside& buffer, int32_t rowCount, int32_t colCount, bool showName, bool showText,
                          bool showHierarchy, bool showDiscs);
void writeColReqsOpen(const Outside& buffer, const QString& projPrefix, const QString& projGUID);
void writeRowReqsOpen(const Outside& buffer, const QString& projPrefix, const QString& projGUID);
// The truth-value arguments are texts ("True", "False" or numbers); another text raises 13.
void writeColReq(const Outside& buffer, int32_t key, const QString& tag, const QString& taglvl, const QString& name,
                 const QString& text, const com::Variant& hasDiscs, const com::Variant& hasRichText);
void writeRowReqOpen(const Outside& buffer, int32_t key, const QString& tag, const QString& taglvl, const QString& name,
                     const QString& text, const com::Variant& hasDiscs, const com::Variant& hasRichText);
// The text writeRowReqOpen appends.
QString rowReqOpenText(int32_t key, const QString& tag, const QString& taglvl, const QString& name, const QString& text,
                       const com::Variant& hasDiscs, const com::Variant& hasRichText);
void writeRel(const Outside& buffer, const QString& type, int32_t relreqkey, const com::Variant& suspect);
// The fixed parts of the text writeRel appends: before the key (by type) and after it (by suspect mark).
QString relTextBeforeKey(QStringView type);
QString relTextAfterKey(bool suspect);
void writeReqClose(const Outside& buffer);
// The text writeReqClose appends.
QString reqCloseText();
void writeColReqsClose(const Outside& buffer);
void writeRowReqsClose(const Outside& buffer);
void writeTraceMatrixClose(const Outside& buffer);
// The texts those two append.
QString rowReqsCloseText();
QString traceMatrixCloseText();

}  // namespace vlipos
