#pragma once

#include <cstdint>

namespace vldiscussiongui {

// The picture numbers of the Discussions window's rows (the list's small icons).
class RowPictures {
public:
    static constexpr int kNone = 0;
    static constexpr int kReadResponse = 7;
    static constexpr int kUnreadResponse = 8;
    static constexpr int kClosed = 9;

    // An open discussion by priority (1 High 1/2, 3 Low 3/4, 2 Medium 5/6, read/unread); a closed
    // one (status 2) 9 whatever it is; any other priority none.
    static int ofDiscussion(int32_t priority, bool read, int32_t status);
    // The picture of an open discussion by priority; kNone for any other priority.
    static int ofOpenDiscussion(int32_t priority, bool read);
    static int ofResponse(bool read) { return read ? kReadResponse : kUnreadResponse; }
    // A discussion's picture after its read mark changed: read lowers it by one, unread raises it
    // (2 -> 1, 1 -> 2, ...); a closed discussion's picture and no picture stay.
    static int afterMark(int picture, bool read);
};

}  // namespace vldiscussiongui
