/*
 * Keeps a single credits window, paints its picture in code and fills its label from a late-bound
 * application object. A caller gets the window from instance, sets the application, fills the
 * credits and then shows it, in that order, since filling reads the application. Showing takes a
 * server lock that unloading gives back.
 */
#include "frmcredits.h"

#include "com/remote/localserver.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/services.h"
#include "ui/twips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

namespace vlguiservices {

namespace {

// A QPointer turns null when its window is deleted, so after a close has been carried out instance
// makes a new window instead of using a dead one.
QPointer<FrmCredits>& theWindow() {
    static QPointer<FrmCredits> window;
    return window;
}

// Paints five translucent discs around one centre over a vertical gradient. Their radii grow from
// 0.15 to 0.47 of the width, and the overlap makes the middle brightest.
QPixmap creditsPicture(const QSize& size) {
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x0B, 0x2A, 0x55));
    sky.setColorAt(1, QColor(0x4F, 0x8F, 0xC9));
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    for (int i = 0; i < 5; ++i)
        painter.drawEllipse(QPointF(size.width() * 0.5, size.height() * 0.45), size.width() * (0.15 + i * 0.08),
                            size.width() * (0.15 + i * 0.08));
    return picture;
}

}  // namespace

FrmCredits& FrmCredits::instance() {
    QPointer<FrmCredits>& window = theWindow();
    if (!window)
        window = new FrmCredits();
    window->load();
    return *window;
}

FrmCredits::FrmCredits() : Form(QStringLiteral("frmCredits")) {
    setBorderStyle(BorderStyle::FixedSingle);
    setDesignSize(5925, 4200);
    setCaption(QStringLiteral("Veltra Extensibility"));
    Image1 = add<ui::Image>(QStringLiteral("Image1"), {120, 120, 1980, 3915});
    Image1->setStretch(true);
    Image1->setBorder(true);
    // The picture is made at the control's own size, converted from twips to pixels.
    Image1->setPicture(creditsPicture(QSize(ui::Twips::toPixelsX(1980), ui::Twips::toPixelsY(3915))));
    lblCredits = add<ui::Label>(QStringLiteral("lblCredits"), {2280, 120, 3495, 3975});
    lblCredits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

FrmCredits::~FrmCredits() = default;

void FrmCredits::fillCredits() {
    lblCredits->setCaption(m_oApp.get("Credits").toString());
}

void FrmCredits::showCredits() {
    // Showing a window that is already open keeps the lock it has, so one unload is enough to
    // release it.
    if (!m_serverLock)
        m_serverLock = std::make_unique<com::ServerLock>();
    showModeless();
}

void FrmCredits::onActivate() {
    showMe(hwnd());
}

void FrmCredits::showMe(qint32 hwnd) {
    if (hwnd > 0)
        services().stacking().setTopMost(hwnd);
    if (m_oApp)
        m_oApp.call("CreditsSpoken");
}

void FrmCredits::onUnload() {
    m_oApp = dialogs::LateBound();
    deleteLater();
    // The last window of the broker may end its process: only once this one is gone.
    m_serverLock.reset();
}

}  // namespace vlguiservices
