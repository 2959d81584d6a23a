#include "office/spanrules.h"

namespace office {

std::optional<Span> adjustSpan(Span s, const Edit& e) {
    const int32_t n = e.inserted;
    if (e.from == e.to) {
        const int32_t p = e.from;
        if (p < s.start)
            return Span{s.start + n, s.end + n};
        if (p < s.end || p == s.start)  // inside, or at the start (also of an empty span)
            return Span{s.start, s.end + n};
        return s;  // at or after the end
    }
    const int32_t d = e.delta();
    if (e.to <= s.start)
        return Span{s.start + d, s.end + d};
    if (s.end <= e.from)
        return s;
    if (e.from <= s.start && s.end <= e.to) {  // covered
        if (n > 0 && e.from == s.start)
            return Span{e.from, e.from + n};
        return std::nullopt;
    }
    if (e.from <= s.start)  // starts before, ends inside: clipped, new text at the new start
        return Span{e.from, s.end + d};
    if (e.to <= s.end)  // inside
        return Span{s.start, s.end + d};
    return Span{s.start, e.from + n};  // starts inside, runs past the end
}

Span adjustLiveSpan(Span s, const Edit& e) {
    if (const std::optional<Span> adjusted = adjustSpan(s, e))
        return *adjusted;
    return Span{e.from + e.inserted, e.from + e.inserted};
}

std::optional<int32_t> adjustPoint(int32_t p, int32_t width, const Edit& e) {
    if (e.from == e.to)
        return p >= e.from ? p + e.inserted : p;
    if (p + width <= e.from)
        return p;
    if (width == 0 ? (p > e.from && p < e.to) : (p >= e.from && p < e.to))
        return std::nullopt;
    return p + e.delta();
}

}  // namespace office
