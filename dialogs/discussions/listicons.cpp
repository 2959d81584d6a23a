/*
 * Draws the list's pictures in code and puts them into image lists. The small helpers each paint
 * one picture on a transparent square, and the two fill methods add the results in a fixed order.
 * That order is the contract with the rest of the component, because the rows refer to a picture
 * by its number.
 */
#include "listicons.h"

#include "ui/imagelist.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vldiscussiongui {

namespace {

constexpr int kSize = 16;

QPixmap blank() {
    QPixmap picture(kSize, kSize);
    // A new pixmap has undefined content, so it must be filled before anything is painted on it.
    picture.fill(Qt::transparent);
    return picture;
}

// A speech bubble in the priority's colour; an unread message is filled, a read one only outlined.
QIcon bubble(const QColor& colour, bool unread, bool small) {
    QPixmap picture = blank();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The half coordinates put the one-pixel outline on pixel centres, which keeps it sharp under
    // antialiasing. The small bubble starts further right to leave room for the arrow.
    const QRectF body = small ? QRectF(4.5, 3.5, 10, 7) : QRectF(1.5, 1.5, 13, 9);
    QPainterPath path;
    path.addRoundedRect(body, 2.5, 2.5);
    QPainterPath tail;
    tail.moveTo(body.left() + 3, body.bottom() - 0.5);
    tail.lineTo(body.left() + 2, body.bottom() + 4);
    tail.lineTo(body.left() + 7, body.bottom() - 0.5);
    // Uniting the shapes gives a single outline, without a line between bubble and tail; the tail
    // starts half a pixel inside the body so that they overlap.
    path = path.united(tail);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(unread ? colour : QColor(Qt::white));
    p.drawPath(path);
    if (small) {  // a response: the arrow of a reply
        p.setPen(QPen(QColor(90, 90, 90), 1.2));
        p.drawLine(QPointF(1.5, 4), QPointF(1.5, 9));
        p.drawLine(QPointF(1.5, 9), QPointF(4, 9));
    }
    return QIcon(picture);
}

QIcon closedDiscussion() {
    QPixmap picture = blank();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 9), 2.5, 2.5);
    p.setPen(QPen(QColor(40, 120, 40), 2));
    p.drawLine(QPointF(4.5, 6), QPointF(7, 8.5));
    p.drawLine(QPointF(7, 8.5), QPointF(11.5, 3.5));
    return QIcon(picture);
}

// A thread mark: a box with "+" (collapsed) or "-" (expanded).
QIcon threadMark(bool expanded) {
    QPixmap picture = blank();
    QPainter p(&picture);
    p.setPen(QColor(120, 120, 120));
    p.setBrush(Qt::white);
    p.drawRect(3, 3, 9, 9);
    p.setPen(Qt::black);
    p.drawLine(5, 7, 10, 7);
    // The horizontal stroke alone is the minus; the vertical one makes it a plus.
    if (!expanded)
        p.drawLine(7, 5, 7, 10);
    return QIcon(picture);
}

}  // namespace

void ListIcons::fillSmallIcons(ui::ImageList& list) {
    const QColor high(214, 64, 52), low(66, 133, 214), medium(76, 170, 80), response(150, 150, 150);
    // Numbers follow the order of adding, starting at 1, so old pictures must go first. The unread
    // picture comes right after the read one: medium is 5 when read and 6 when unread.
    list.clear();
    list.setImageSize(QSize(kSize, kSize));
    list.add(QString(), bubble(high, false, false));
    list.add(QString(), bubble(high, true, false));
    list.add(QString(), bubble(low, false, false));
    list.add(QString(), bubble(low, true, false));
    list.add(QString(), bubble(medium, false, false));
    list.add(QString(), bubble(medium, true, false));
    list.add(QString(), bubble(response, false, true));
    list.add(QString(), bubble(QColor(240, 170, 40), true, true));
    list.add(QString(), closedDiscussion());
}

void ListIcons::fillStateIcons(ui::ImageList& list) {
    list.clear();
    list.setImageSize(QSize(kSize, kSize));
    // Collapsed must be added first to become state image 1.
    list.add(QString(), threadMark(false));
    list.add(QString(), threadMark(true));
}

}  // namespace vldiscussiongui
