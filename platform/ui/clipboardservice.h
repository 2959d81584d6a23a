/*
 * An interface through which callers set, read and clear the clipboard's text.
 */
#pragma once

#include <QString>

namespace ui {

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
    virtual void clear() = 0;
};

}  // namespace ui
