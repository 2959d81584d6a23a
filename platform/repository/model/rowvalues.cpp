/*
 * Turns stored text and numbers into the forms the model uses, with a fallback for numbers.
 */
#include "repository/model/rowvalues.h"

namespace repository {

QString readableText(QString text) {
    constexpr char16_t kPipeStandIn = 0x1A;
    text.replace(QChar(kPipeStandIn), u'|');
    return text;
}

int32_t toInt32(const QVariant& value, int32_t fallback) {
    return wholeOf(value, fallback);
}

}  // namespace repository
