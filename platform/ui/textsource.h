#pragma once

#include <QString>

namespace ui {

// Where a form's captions come from: the text of a resource identifier. The
// component's resource object stands behind it; `text` may throw when the
// text cannot be read.
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual QString text(qint32 id) const = 0;
};

}  // namespace ui
