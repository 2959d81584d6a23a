#pragma once

namespace ui {
class ImageList;
}

namespace vldiscussiongui {

// The pictures of the Discussions window's list. Small icons, by number: 1/2 a read/unread
// discussion of high priority, 3/4 low, 5/6 medium, 7/8 a read/unread response, 9 a closed
// discussion. State images: 1 a collapsed thread, 2 an expanded one.
class ListIcons {
public:
    static void fillSmallIcons(ui::ImageList& list);
    static void fillStateIcons(ui::ImageList& list);
};

}  // namespace vldiscussiongui
