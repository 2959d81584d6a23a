#pragma once

#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace vlipos {

class IPOS;

QString getNameOfReqRelDirection(int32_t value);
QString getNameOfReqLocation(int32_t value, bool showModifiers);
QString getNameOfProjLocation(int32_t value);
QString getNameOfViewType(int32_t value);
QString getNameOfFlags(int32_t value);

// The resource texts the attribute-matrix writers show, loaded once per thread.
struct CommonResourceTexts {
    bool loaded = false;
    QString sNonDocBasedReqContainerName;
    QString sVPTagName_Key;
    QString sVPTagName_Container;
    QString sVPTagName_RootNumber;
    QString sVPTagName_VersionDateTime;
    QString sVPTagName_VersionNumber;
    QString sVPTagName_VersionReason;
    QString sVPTagName_VersionUser;
    QString sVPTagName_TraceFrom;
    QString sVPTagName_TraceTo;
    QString sVPTagName_Package;
};
const CommonResourceTexts& commonResourceTexts();
// Loads this thread's texts through the service object's resource service; 26021 when they cannot be read.
void InitCommonResourceStrings(IPOS* ipos);

// A value that reads as a number, as a 32-bit integer (halves to even; 6 beyond the range); anything else 0.
int32_t toLongOrZero(const com::Variant& value);
// Not Null and a text form of at least one character.
bool isNonEmptyValue(const com::Variant& value);

// The trace tree's index of the last base requirement whose relationships were traversed (per thread).
void setLastIndexOfBaseReqRelTraversed(int32_t index);
int32_t lastIndexOfBaseReqRelTraversed();

}  // namespace vlipos
