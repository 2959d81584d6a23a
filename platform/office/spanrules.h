#pragma once

// How an edit moves the things that live on positions of a document's text.
// An edit replaces [from, to) by `inserted` characters (a pure insertion has
// from == to). The rules, one place for bookmarks, fields, cells and live
// ranges (see README.md for the table):
//   - text put at a span's start goes inside it, at its end outside;
//   - text before a span shifts it, text inside grows or shrinks it;
//   - a deletion clips the part of a span it covers;
//   - a span wholly covered by a deletion is gone, unless new text replaces
//     it from the span's own start (then it spans the new text).

#include <cstdint>
#include <optional>

namespace office {

struct Span {
    int32_t start = 0;
    int32_t end = 0;
    int32_t length() const { return end - start; }
    bool contains(int32_t position) const { return start <= position && position <= end; }
    bool operator==(const Span&) const = default;
};

struct Edit {
    int32_t from = 0;
    int32_t to = 0;
    int32_t inserted = 0;
    int32_t delta() const { return inserted - (to - from); }
};

// The span after the edit; nothing when the edit removes it.
std::optional<Span> adjustSpan(Span span, const Edit& edit);
// A span that cannot be removed (a live range): collapses where the rule
// would remove it.
Span adjustLiveSpan(Span span, const Edit& edit);
// A point (an anchored object of width 0 or 1 character): shifts with text
// before it; gone when the edit deletes it.
std::optional<int32_t> adjustPoint(int32_t position, int32_t width, const Edit& edit);

}  // namespace office
