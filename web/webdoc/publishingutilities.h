#pragma once

// Small helpers of publishing: skipping a tag in a range, the MIME type of a
// picture file, text replacement, the array test, package conversion and the
// temporary folder.

#include "latebound.h"

#include "com/variant.h"

namespace vlwebdoc {

class PublishingUtilities {
public:
    // The range starts one character after `tag` when it holds it; failures
    // leave it as it is at that moment.
    static void excludeTagFromRange(const QString& tag, const ObjectPtr& range);
    // "gif", "jpg"/"jpeg"/"jpe", "tiff"/"tif", "rgb" (case-sensitive), else empty.
    static QString getMimeType(const QString& fileName);
    static QString replaceText(const QString& text, const QString& find, const QString& replacement);
    // 1 for a dimensioned array whose upper bound fits 16 bits, else 0.
    static int16_t arraySize(const com::Variant& array);
    // A package as it is, a root package's internal package, else Nothing.
    // A failure raises 20316 with the failure's own text as the detail.
    static ObjectPtr getPackageFromIPackage(const ObjectPtr& package);
    // The service's temporary folder with a trailing "/".
    static QString getTempFolder();
};

}  // namespace vlwebdoc
