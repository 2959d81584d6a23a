#pragma once

#include "com/hresult.h"

#include <exception>

namespace bridge {

// A Java argument that cannot be converted: the native stops before the call
// and raises a Java exception with this HRESULT.
class ConversionError : public std::exception {
public:
    explicit ConversionError(com::Hresult hr) noexcept : m_hr(hr) {}
    com::Hresult hresult() const noexcept { return m_hr; }
    const char* what() const noexcept override { return "Argument conversion failed"; }

private:
    com::Hresult m_hr;
};

}  // namespace bridge
