#pragma once

// Requirement links in the working copy of a document: the tag refresh of a
// requirement bookmark, the hyperlinks over its text, the link address and
// the anchor fix of the oldest converter's HTML.

#include "applicationstate.h"

namespace vlwebdoc {

class LinkRewriter {
public:
    // The tag ends before the first character below code 33 (the range's
    // start when there is none): the position of that character.
    static int32_t tagEnd(const ObjectPtr& range);
    // Links the bookmark range to `address` in the target frame "ContentFrame":
    // the tag only (fields, several tables), the table with the character
    // before it, each non-empty cell, or the text without its closing marks.
    static void addReqHyperlink(const ObjectPtr& document, const ObjectPtr& range, const QString& address);
    // Replaces the tag at the range's start by the requirement's tag; the
    // range keeps its whole text afterwards. Failures raise.
    static void updateTagText(const ObjectPtr& requirement, const ObjectPtr& range);
    // Copies basePath.htm to basePath.html with TARGET="ContentFrame" before
    // the first requirement link of each line.
    static bool fixW97ReqAnchors(const QString& basePath, const QString& reqBaseUrl);
    // A base URL fit for a link: any non-empty address that names no scheme
    // (relative to the page) or http(s). The escaping of the link keeps every
    // character inside its script string; another scheme (javascript:,
    // data:) would make the link run or load something else.
    static bool isAcceptableBaseUrl(const QString& url);
    // <base>?BookMark=<name>&DocKey=<key>, the name percent-encoded; "&"
    // instead of "?" when the base already has a query; a fragment of the
    // base ("#...") goes after the parameters.
    static QString requirementLinkTarget(const QString& reqBaseUrl, const QString& bookmark, int32_t docKey);
    // javascript:window.location.href='<target>' with the target escaped for
    // a script string inside an HTML attribute and its "%" encoded, so that
    // the browser's decoding of the address gives the target back as built.
    static QString requirementLinkAddress(const QString& reqBaseUrl, const QString& bookmark, int32_t docKey);
};

}  // namespace vlwebdoc
