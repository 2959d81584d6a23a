#pragma once

#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace msprojectwiz {

// The requirement criteria of the requirement-type step and the query text they make: the
// requirements of one type, optionally only its roots, optionally holding a text and comparing
// one attribute, sorted on field -2.
//
// The search text and text values are written as the query language's quoted literals (inner
// quotes doubled), so that a quote, a parenthesis or ".Criteria(" in them selects only what
// they name. Numbers, and the key lists of the list comparisons ("in", "all in"), are written
// as they stand.
class clsQueryCriteria {
public:
    bool NotPRESENT = false;
    QString QueryString;
    com::Variant AttrValue;
    QString AttrOperator;
    int32_t AttrKey = 0;
    QString Text;
    int32_t ReqKey = 0;

    QString ConstructQueryString(bool bRootOnly);
    void ClearQueryCriteria();

private:
    QString attrValueText() const;
};

}  // namespace msprojectwiz
