/*
 * Works out the icon number of a discussion row, with read and unread numbers side by side.
 */
#include "rowpictures.h"

namespace vldiscussiongui {

int RowPictures::ofOpenDiscussion(int32_t priority, bool read) {
    switch (priority) {
    case 1: return read ? 1 : 2;
    case 3: return read ? 3 : 4;
    case 2: return read ? 5 : 6;
    default: return kNone;
    }
}

int RowPictures::ofDiscussion(int32_t priority, bool read, int32_t status) {
    return status == 2 ? kClosed : ofOpenDiscussion(priority, read);
}

int RowPictures::afterMark(int picture, bool read) {
    if (picture == kClosed || picture == kNone)
        return picture;
    // Counts on a mark that really changed: picture 1 marked read again would become 0, which is
    // kNone.
    return read ? picture - 1 : picture + 1;
}

}  // namespace vldiscussiongui
