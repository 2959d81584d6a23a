#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QSize>
#include <QVariant>

namespace ui {

// An image list: pictures by key ("open", "closed") and by 1-based index.
class ImageList : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VbType", "ImageList")
public:
    explicit ImageList(QObject* parent = nullptr);

    // Returns the new index; a key already in the list is refused
    // ("key is not unique"). An empty key adds an image reached by index only.
    int add(const QString& key, const QIcon& picture);
    void clear();
    int count() const { return int(m_images.size()); }

    // By 1-based index (a number) or by key (a text); a null icon when missing.
    QIcon icon(const QVariant& indexOrKey) const;
    QString key(int index) const;
    int indexOf(const QString& key) const;

    QSize imageSize() const { return m_size; }
    void setImageSize(const QSize& size) { m_size = size; }

private:
    struct Entry {
        QString key;
        QIcon icon;
    };
    QList<Entry> m_images;
    QSize m_size{16, 16};
};

}  // namespace ui
