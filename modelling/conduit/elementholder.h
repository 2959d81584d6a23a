#pragma once

// The one state of a wrapper: a counted reference to an object of the model services, set and
// read inside the library only (ElementRef).

#include "morvane/tessik/tessiklib.h"

#include <utility>

namespace vlmorvaneconduit {

template <class Held>
class ElementHolder {
public:
    const tessik::Ptr<Held>& elementRef() const { return m_element; }
    void setElementRef(tessik::Ptr<Held> element) { m_element = std::move(element); }

private:
    tessik::Ptr<Held> m_element;
};

}  // namespace vlmorvaneconduit
