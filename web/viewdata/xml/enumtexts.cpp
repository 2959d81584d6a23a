/*
 * Turns enumeration values into lower-case names and keeps two pieces of per-thread state: the
 * common resource texts and the index of the last traversed base requirement.
 * InitCommonResourceStrings() has to succeed on a thread before commonResourceTexts() returns
 * filled texts there. Two small helpers test and convert variants for callers.
 */
#include "xml/enumtexts.h"

#include "builder/modmain.h"
#include "service/ipos.h"

#include "vlipos/vlipos.h"

#include "com/error.h"
#include "vb/conversions.h"

#include <QStringList>

#include <utility>

namespace vlipos {

namespace {

struct BitName {
    int32_t bit;
    const char* name;
};

// The names of the bits set, in the table's order, joined by ","; "invalid" for none.
template <size_t N>
QString bitNames(int32_t value, const BitName (&names)[N]) {
    // Zero is told apart from a value whose bits are all unknown: 0 gives "empty", 16 as a
    // direction gives "invalid". Unknown bits beside a known one are dropped, so 20 gives
    // "traceto".
    if (value == 0)
        return QStringLiteral("empty");
    QStringList parts;
    for (const BitName& b : names) {
        if (value & b.bit)
            parts << QString::fromLatin1(b.name);
    }
    return parts.isEmpty() ? QStringLiteral("invalid") : parts.join(QLatin1Char(','));
}

// The name of the first bit set, in the table's order; `none` for none.
template <size_t N>
QString firstBitName(int32_t value, const BitName (&names)[N], const QString& none) {
    if (value == 0)
        return QStringLiteral("empty");
    // The table's order decides when several bits are set; the later matches are not reported.
    for (const BitName& b : names) {
        if (value & b.bit)
            return QString::fromLatin1(b.name);
    }
    return none;
}

// Each thread starts with empty texts and loads its own copy, so no lock is needed.
thread_local CommonResourceTexts t_texts;
thread_local int32_t t_lastIndexOfBaseReqRelTraversed = 0;

}  // namespace

QString getNameOfReqRelDirection(int32_t value) {
    // The order here is the order in the output: 5 gives "traceto,parent" although the parent's
    // bit is the lower one.
    static const BitName names[] = {{eReqRelDir_TraceTo, "traceto"}, {eReqRelDir_TraceFrom, "tracefrom"},
                                    {eReqRelDir_Parent, "parent"}, {eReqRelDir_Child, "child"}};
    return bitNames(value, names);
}

QString getNameOfReqLocation(int32_t value, bool showModifiers) {
    static const BitName names[] = {{eReqLocs_Base, "base"}, {eReqLocs_Intern, "internal"}, {eReqLocs_XProjIntern, "xprojintern"},
                                    {eReqLocs_XProjExtern, "xprojextern"}};
    // A value with none of these location bits gives an empty text here, not "invalid" as in
    // getNameOfProjLocation().
    QString text = firstBitName(value, names, QString());
    if (value != 0 && showModifiers) {
        // At most one modifier is appended; related wins when both are set.
        if (value & eReqLocsModifier_Related)
            text += QStringLiteral(",related");
        else if (value & eReqLocsModifier_Submitted)
            text += QStringLiteral(",submitted");
    }
    return text;
}

QString getNameOfProjLocation(int32_t value) {
    static const BitName names[] = {{eProjLocs_Base, "base"}, {eProjLocs_XProjIntern, "xprojintern"}, {eProjLocs_XProjExtern, "xprojextern"}};
    return firstBitName(value, names, QStringLiteral("invalid"));
}

QString getNameOfViewType(int32_t value) {
    // View types are compared as whole values, unlike the bit sets above.
    switch (value) {
        case eViewType_Empty: return QStringLiteral("empty");
        case eViewType_ReqAttrMatrix: return QStringLiteral("reqattrmatrix");
        case eViewType_ReqTraceMatrix: return QStringLiteral("reqtracematrix");
        case eViewType_ReqTraceTree: return QStringLiteral("reqtracetree");
        default: return QStringLiteral("invalid");
    }
}

QString getNameOfFlags(int32_t value) {
    static const BitName names[] = {{eFlag_RefreshQueryResults, "refreshqueryresults"}, {eFlag_SweepQueryResults, "sweepqueryresults"},
                                    {eFlag_SweepYLXBucket, "sweepylxbucket"}};
    return bitNames(value, names);
}

const CommonResourceTexts& commonResourceTexts() {
    // The reference is to the calling thread's own object. Loading assigns into that same object,
    // so a reference taken earlier on the thread sees the texts afterwards.
    return t_texts;
}

void InitCommonResourceStrings(IPOS* ipos) {
    const QString source = QStringLiteral("VlIPOS.modIPOS.InitCommonResourceStrings");
    try {
        // Once the texts are loaded, further calls do nothing, even with a null service object.
        if (!t_texts.loaded && ipos) {
            if (const Outside resources = ipos->loadResources__()) {
                // Filled in a local copy and published only when complete. If one text cannot be
                // read, the thread's texts stay unloaded and the next call tries again.
                CommonResourceTexts texts;
                const std::pair<int32_t, QString CommonResourceTexts::*> fields[] = {
                    {eMsg_NonDocBasedReqContainerName, &CommonResourceTexts::sNonDocBasedReqContainerName},
                    {eMsg_VPTagName_Key, &CommonResourceTexts::sVPTagName_Key},
                    {eMsg_sVPTagName_Container, &CommonResourceTexts::sVPTagName_Container},
                    {eMsg_sVPTagName_RootNumber, &CommonResourceTexts::sVPTagName_RootNumber},
                    {eMsg_sVPTagName_VersionDateTime, &CommonResourceTexts::sVPTagName_VersionDateTime},
                    {eMsg_sVPTagName_VersionNumber, &CommonResourceTexts::sVPTagName_VersionNumber},
                    {eMsg_sVPTagName_VersionReason, &CommonResourceTexts::sVPTagName_VersionReason},
                    {eMsg_sVPTagName_VersionUser, &CommonResourceTexts::sVPTagName_VersionUser},
                    {eMsg_sVPTagName_TraceFrom, &CommonResourceTexts::sVPTagName_TraceFrom},
                    {eMsg_sVPTagName_TraceTo, &CommonResourceTexts::sVPTagName_TraceTo},
                    {eMsg_sVPTagName_Package, &CommonResourceTexts::sVPTagName_Package},
                };
                for (const auto& [id, field] : fields)
                    texts.*field = resources.call("ResourceString", id).toString();
                texts.loaded = true;
                t_texts = std::move(texts);
            }
        }
        // Reached unloaded when there is no service object or it gives no resource service.
        // Without the object the error carries a fixed English text, since raiseMessage() is given
        // that object to work with.
        if (!t_texts.loaded) {
            if (!ipos)
                throw com::Error(eMsg_ResourcesUnavailable, source, QStringLiteral("Resources unavailable."));
            raiseMessage(ipos, source, eMsg_ResourcesUnavailable);
        }
    } catch (...) {
        // Both errors raised above also pass through here, as do failures while reading a text.
        raiseCapturedError(captureError(source));
    }
}

int32_t toLongOrZero(const com::Variant& value) {
    const com::Variant& v = value.value();
    // Empty values, objects and arrays give 0 before the numeric test is reached. Of the rest, "x"
    // gives 0, 2.5 gives 2 and 3.5 gives 4, while 3000000000 does not fit and raises an error.
    if (v.isEmpty() || v.isObject() || v.isArray() || !vb::isNumeric(v))
        return 0;
    return vb::cLng(v);
}

bool isNonEmptyValue(const com::Variant& value) {
    // Null is tested first, so it is never converted to text; a single blank counts as non-empty.
    return !value.isNull() && !value.toString().isEmpty();
}

void setLastIndexOfBaseReqRelTraversed(int32_t index) {
    // The value stays until the next call on the same thread; nothing here resets it, and a new
    // thread starts at 0.
    t_lastIndexOfBaseReqRelTraversed = index;
}

int32_t lastIndexOfBaseReqRelTraversed() {
    return t_lastIndexOfBaseReqRelTraversed;
}

}  // namespace vlipos
