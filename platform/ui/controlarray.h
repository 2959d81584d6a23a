#pragma once

#include "ui/control.h"
#include "ui/controlerror.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace ui {

class Form;

namespace detail {
// The form's list of controls, for elements loaded and unloaded at run time.
void registerControl(Form& form, QObject* control);
void forgetControl(Form& form, QObject* control);
}  // namespace detail

// What the form keeps of each of its control arrays.
class ControlArrayBase {
public:
    virtual ~ControlArrayBase() = default;
};

// A control array: elements of one control name told apart by index.
// Element 0 is made at design time; Load makes a new element as a copy of
// the element with the lowest index (font, geometry, colours, tag, caption or
// text, and the settings its class copies), hidden, on top of its siblings.
// Connectors given to connectAll run for every element, present and future.
template <class T>
class ControlArray final : public ControlArrayBase {
public:
    using Connector = std::function<void(T* element, int index)>;

    ControlArray(Form& form, T* designed, int index = 0);

    bool exists(int index) const;
    // Raises "control array element doesn't exist" for an index not loaded.
    T* at(int index) const;
    T* operator[](int index) const { return at(index); }

    T* load(int index);
    void unload(int index);

    int count() const;
    int lbound() const;
    int ubound() const;
    std::vector<int> indexes() const;

    void connectAll(Connector connector);

private:
    T* makeLike(const T& prototype) const;

    Form& m_form;
    int m_designed;
    std::map<int, QPointer<T>> m_elements;
    std::vector<Connector> m_connectors;
};

template <class T>
ControlArray<T>::ControlArray(Form& form, T* designed, int index) : m_form(form), m_designed(index) {
    Control::setIndex(designed, index);
    m_elements[index] = designed;
}

template <class T>
bool ControlArray<T>::exists(int index) const {
    const auto it = m_elements.find(index);
    return it != m_elements.end() && !it->second.isNull();
}

template <class T>
T* ControlArray<T>::at(int index) const {
    if (!exists(index))
        ControlError::raise(ControlError::ElementDoesNotExist);
    return m_elements.at(index);
}

template <class T>
T* ControlArray<T>::makeLike(const T& prototype) const {
    QWidget* parent = prototype.parentWidget();
    T* element = nullptr;
    if constexpr (requires(const T& p, QWidget* w) { p.clone(w); })
        element = prototype.clone(parent);
    else
        element = new T(parent);
    Control::copyDesign(&prototype, element);
    return element;
}

template <class T>
T* ControlArray<T>::load(int index) {
    if (exists(index))
        ControlError::raise(ControlError::AlreadyLoaded);
    const std::vector<int> present = indexes();
    if (present.empty())
        ControlError::raise(ControlError::ElementDoesNotExist);
    const T* prototype = m_elements.at(present.front());
    T* element = makeLike(*prototype);
    element->setObjectName(prototype->objectName());
    Control::setIndex(element, index);
    element->hide();
    element->raise();
    m_elements[index] = element;
    detail::registerControl(m_form, element);
    for (const Connector& connect : m_connectors)
        connect(element, index);
    return element;
}

template <class T>
void ControlArray<T>::unload(int index) {
    if (index == m_designed)
        ControlError::raise(ControlError::CannotUnloadDesigned);
    if (!exists(index))
        ControlError::raise(ControlError::ElementDoesNotExist);
    T* element = m_elements.at(index);
    m_elements.erase(index);
    detail::forgetControl(m_form, element);
    element->hide();
    element->deleteLater();  // an element may unload itself from its own event
}

template <class T>
int ControlArray<T>::count() const {
    return int(indexes().size());
}

template <class T>
int ControlArray<T>::lbound() const {
    const auto all = indexes();
    return all.empty() ? 0 : all.front();
}

template <class T>
int ControlArray<T>::ubound() const {
    const auto all = indexes();
    return all.empty() ? -1 : all.back();
}

template <class T>
std::vector<int> ControlArray<T>::indexes() const {
    std::vector<int> result;
    for (const auto& [index, element] : m_elements)
        if (!element.isNull())
            result.push_back(index);
    return result;
}

template <class T>
void ControlArray<T>::connectAll(Connector connector) {
    for (const auto& [index, element] : m_elements)
        if (!element.isNull())
            connector(element, index);
    m_connectors.push_back(std::move(connector));
}

}  // namespace ui
