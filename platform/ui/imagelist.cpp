/*
 * Keeps pictures in insertion order and searches keys one by one. Indexes are 1-based outside and
 * 0-based in the storage, which leaves 0 free to mean "not found". Lookups that miss give a null
 * icon or an empty string.
 */
#include "ui/imagelist.h"

#include "ui/controlerror.h"

namespace ui {

ImageList::ImageList(QObject* parent) : QObject(parent) {}

int ImageList::add(const QString& key, const QIcon& picture) {
    // Empty keys skip the test, so several pictures can go without one.
    if (!key.isEmpty() && indexOf(key) > 0)
        ControlError::raise(ControlError::KeyNotUnique);
    m_images.push_back(Entry{key, picture});
    return count();
}

void ImageList::clear() { m_images.clear(); }

QIcon ImageList::icon(const QVariant& indexOrKey) const {
    if (!indexOrKey.isValid() || indexOrKey.isNull())
        return QIcon();
    // Only a QString counts as a key: the text "2" looks for a key "2", not for the second
    // picture.
    if (indexOrKey.typeId() == QMetaType::QString) {
        const int index = indexOf(indexOrKey.toString());
        return index > 0 ? m_images[index - 1].icon : QIcon();
    }
    // A value that does not convert becomes 0, which is out of range and gives the null icon.
    const int index = indexOrKey.toInt();
    return index >= 1 && index <= count() ? m_images[index - 1].icon : QIcon();
}

QString ImageList::key(int index) const { return index >= 1 && index <= count() ? m_images[index - 1].key : QString(); }

// The comparison is case-sensitive, so "Open" does not find "open".
int ImageList::indexOf(const QString& key) const {
    for (int i = 0; i < count(); ++i)
        if (m_images[i].key == key)
            return i + 1;
    return 0;
}

}  // namespace ui
