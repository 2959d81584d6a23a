/*
 * Builds and drives the wizard window. The constructor makes the pictures, the navigation bar and
 * the button array; start() shows the shell and takes the first page from Steps, and later clicks
 * arrive in onNavigationClick. There Steps holds the position, the controller is told of the move,
 * and showPage places the page, sizes the shell round it and has setNavigationButtons choose the
 * buttons. Pages must be in Steps before start(). A controller call may cancel the move or end the
 * shell, so state is tested again afterwards.
 */
#include "frmnontextwizardshell.h"

#include "documentlog.h"

#include "documentcomponent.h"
#include "iwizardcontroller.h"
#include "iwizardstep.h"

#include "com/error.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/doevents.h"
#include "ui/image.h"
#include "ui/line.h"
#include "ui/picturebox.h"
#include "ui/services.h"
#include "ui/twips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

namespace vldocumentgui {

namespace {

// These sizes are in twips, 1440 to the inch; at 96 dpi a pixel is 15 twips, so the picture
// measures 128 by 203 pixels.
constexpr double kImageWidth = 1920;
constexpr double kImageHeight = 3045;
constexpr double kMargin = 180;
constexpr double kNavigationHeight = 570;
constexpr double kButtonWidth = 1092;
constexpr double kButtonHeight = 315;

struct ButtonDesign {
    const char* caption;
    const char* tag;
};
// Indexed by the Button enum, so the rows must keep its order: row 3 is Next.
constexpr ButtonDesign kButtons[] = {
    {"Help", "506"}, {"Cancel", "509"}, {"< &Back", "507"}, {"&Next >", "508"}, {"&Finish", "510"}, {"E&xit", "511"},
};

// The framework's own picture: pages of a document over a blue band.
QPixmap defaultPicture() {
    const QSize size(ui::Twips::toPixelsX(kImageWidth), ui::Twips::toPixelsY(kImageHeight));
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    band.setColorAt(1, QColor(0x9C, 0xC3, 0xE6));
    painter.fillRect(picture.rect(), band);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn from back to front: pages 2 and 1 are grey and shifted right and down, and page 0
    // covers them in white and alone gets the text lines and the coloured block.
    for (int i = 2; i >= 0; --i) {
        const QRectF page(size.width() * 0.22 + i * 8, size.height() * 0.30 + i * 10, size.width() * 0.5, size.height() * 0.36);
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        painter.setBrush(i == 0 ? QColor(Qt::white) : QColor(0xE8, 0xE8, 0xE8));
        painter.drawRect(page);
        if (i == 0) {
            painter.setPen(QPen(QColor(0x70, 0x90, 0xB0), 2));
            for (int line = 1; line <= 6; ++line) {
                const double y = page.top() + line * page.height() / 8;
                painter.drawLine(QPointF(page.left() + 6, y), QPointF(page.right() - (line % 3 == 0 ? 18 : 6), y));
            }
            painter.fillRect(QRectF(page.left() + 8, page.top() + page.height() * 0.55, page.width() * 0.4, page.height() * 0.25),
                             QColor(0xF2, 0xB1, 0x34));
        }
    }
    return picture;
}

}  // namespace

FrmNonTextWizardShell::FrmNonTextWizardShell(DocumentComponent& component)
    : Form(QStringLiteral("frmNonTextWizard_Shell")), m_component(component) {
    setDesignSize(12660, 7950);
    setCaption(QStringLiteral("Document Conversion Wizard"));
    ui::Control::setTag(this, QStringLiteral("512"));
    setKeyPreview(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);

    imgDefault = add<ui::Image>(QStringLiteral("imgDefault"), {kMargin, kMargin, kImageWidth, kImageHeight});
    imgDefault->setPicture(defaultPicture());
    imgDefault->setBorder(true);
    imgStep = add<ui::Image>(QStringLiteral("imgStep"), {kMargin, kMargin, kImageWidth, kImageHeight});
    imgStep->setBorder(true);
    imgStep->setStretch(true);
    imgStep->hide();

    picNav = add<ui::PictureBox>(QStringLiteral("picNav"), {0, 0, 12660, kNavigationHeight});
    picNav->setBorder(false);
    picNav->setAlign(ui::PictureBox::Align::Bottom);
    auto& lines = addArray<ui::Line>(QStringLiteral("Line1"), {0, 0, 12660, 30}, picNav);
    lineHighlight = lines.at(0);
    lineHighlight->setBorderColor(0xFFFFFF);
    lineShadow = lines.load(1);
    lineShadow->setBorderColor(0x808080);
    lineShadow->show();

    auto& buttons = addArray<ui::CommandButton>(QStringLiteral("cmdNavigationButton"), {0, 0, kButtonWidth, kButtonHeight}, picNav);
    for (int index = 0; index <= Exit; ++index) {
        // Element 0 exists as soon as the array is made; the others are loaded from it, in index
        // order.
        ui::CommandButton* button = index == 0 ? buttons.at(0) : buttons.load(index);
        button->setCaption(QString::fromUtf8(kButtons[index].caption));
        ui::Control::setTag(button, QString::fromLatin1(kButtons[index].tag));
        // Finish and Exit share their places with Next and Cancel and appear on the last pages.
        button->setVisible(index != Finish && index != Exit);
    }
    // One handler serves the whole array; the captured index tells it which button was clicked.
    buttons.connectAll([this](ui::CommandButton* button, int index) {
        connect(button, &ui::CommandButton::clicked, this, [this, index] { onNavigationClick(index); });
    });
    setCancelButton(buttons.at(Cancel));
    setDefaultButton(buttons.at(Next));
    setHelpButton(buttons.at(Help), HelpKey::KeyUp);

    connect(picNav, &ui::PictureBox::resized, this, &FrmNonTextWizardShell::layoutNavigationBar);
    layoutNavigationBar();
}

FrmNonTextWizardShell::~FrmNonTextWizardShell() {
    // The controller link goes first, so nothing can reach the controller through the shell while
    // the pages go. Pages that were shown are child widgets by now, so the steps are dropped
    // before the base destructor deletes the remaining children.
    m_controller = nullptr;
    m_steps.reset();
}

ui::CommandButton* FrmNonTextWizardShell::navigationButton(Button button) const {
    return array<ui::CommandButton>(QStringLiteral("cmdNavigationButton")).at(button);
}

Steps& FrmNonTextWizardShell::wizardSteps() {
    if (!m_steps)
        m_steps = std::make_unique<Steps>();
    return *m_steps;
}

void FrmNonTextWizardShell::onLoad() {
    // A failure to read the text is logged and passed over, which leaves the caption set by the
    // constructor and lets loading continue.
    passingOver(QStringLiteral("frmNonTextWizard_Shell - Form_Load"), [&] { setCaption(m_component.texts().text(512)); });
    m_component.utilities().localizeForm(*this);
    m_component.utilities().setFormFont(*this);
    // The outer height less the client height: 8400 twips outside and 530 client pixels at 15
    // twips each leave 450. showPage adds this to the height a page needs.
    m_titleBarHeight = heightTwips() - ui::Twips::perPixelY() * height();
}

void FrmNonTextWizardShell::onActivate() {
    m_component.utilities().setTopMost(hwnd());
}

void FrmNonTextWizardShell::onUnload() {
    // Closing the help viewer is optional, so an error there must not keep the pages from being
    // unloaded.
    try {
        if (m_helpUsed)
            services().help().winHelp(hwnd(), QString::fromLatin1(DocumentComponent::kHelpFileName), ui::HelpService::HelpQuit, 0);
    } catch (...) {
    }
    m_helpUsed = false;
    m_steps.reset();  // unloads every page, the last first
    m_controller = nullptr;
}

void FrmNonTextWizardShell::center(const ui::Form* parentWindow) {
    dialogs::DialogUtilities::setFormPlacement(*this, parentWindow);
}

void FrmNonTextWizardShell::showStep(int number) {
    // Without pages the call does nothing; the error below is for a number that gives no page.
    if (!m_steps || m_steps->count() == 0)
        return;
    IWizardStep* page = m_steps->gotoStep(number);
    if (!page)
        throw com::Error(com::kErrObjectNotSet);
    showPage(*page);
}

void FrmNonTextWizardShell::start() {
    load();
    // The window's frame is known once it is shown: the title bar height is
    // measured again then, before the first page sizes the shell.
    showModeless();
    m_titleBarHeight = heightTwips() - ui::Twips::perPixelY() * height();
    if (IWizardStep* first = wizardSteps().nextStep())
        showPage(*first);
}

void FrmNonTextWizardShell::showPage(IWizardStep& page) {
    ui::Form& window = page.window();
    window.load();
    // Done once for each page. Qt hides a widget when its parent changes, hence the show() further
    // down; with delete-on-close off, closing a page does not destroy it.
    if (window.parentWidget() != this) {
        window.setParent(this, Qt::Widget);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
    }
    const QPixmap picture = page.image();
    ui::Image* shown = imgDefault;
    // Exactly one of the two images is visible; a page without a picture of its own gets the
    // default one.
    if (picture.isNull()) {
        imgStep->hide();
        imgDefault->show();
    } else {
        imgStep->setPicture(picture);
        imgDefault->hide();
        imgStep->show();
        shown = imgStep;
    }
    ui::Control::move(shown, kMargin, kMargin);
    const double imageWidth = ui::Control::width(shown);
    // With an image 1920 wide the page starts at 1920 + 180 + 45 = 2145, and a page 6000 wide
    // makes the shell 2145 + 6000 + 180 + 60 = 8385 twips wide.
    const double pageLeft = imageWidth + kMargin + 45;
    setWidthTwips(pageLeft + page.width() + kMargin + 60);
    setHeightTwips(m_titleBarHeight + kMargin + page.height() + 45 + ui::Control::height(picNav));
    window.move(ui::Twips::toPixelsX(pageLeft), ui::Twips::toPixelsY(kMargin));
    window.show();
    window.raise();
    setNavigationButtons();
}

// Chooses the buttons from the position. With a count of 4, steps 1 and 2 offer Next and Cancel,
// step 3 offers Finish in Next's place, and step 4 leaves only Exit to end the wizard, also as the
// default button.
void FrmNonTextWizardShell::setNavigationButtons() {
    const Steps& steps = wizardSteps();
    const int current = steps.currentStepNumber();
    const int count = steps.count();
    ui::CommandButton* next = navigationButton(Next);
    ui::CommandButton* back = navigationButton(Back);
    ui::CommandButton* finish = navigationButton(Finish);
    ui::CommandButton* cancel = navigationButton(Cancel);
    ui::CommandButton* exit = navigationButton(Exit);
    if (current < count - 1) {
        next->raise();
        next->show();
        back->setEnabled(!steps.atStart());
        finish->hide();
        cancel->raise();
        cancel->show();
        exit->hide();
    } else if (current == count - 1) {
        next->hide();
        back->setEnabled(!steps.atStart());
        finish->raise();
        finish->show();
        finish->setFocus();
    } else {
        next->setEnabled(false);
        back->setEnabled(false);
        finish->setEnabled(false);
        cancel->hide();
        setDefaultButton(exit);
        exit->raise();
        exit->show();
        exit->setFocus();
    }
}

void FrmNonTextWizardShell::layoutNavigationBar() {
    const double width = picNav->scaleWidth();
    const double top = picNav->scaleHeight() / 2 - kButtonHeight / 2;
    lineShadow->setPoints(kMargin, 0, width - kMargin, 0);
    lineHighlight->setPoints(kMargin, ui::Twips::perPixelY(), width - kMargin, ui::Twips::perPixelY());
    const auto& buttons = array<ui::CommandButton>(QStringLiteral("cmdNavigationButton"));
    if (buttons.count() <= Exit)
        return;  // still being made
    const auto place = [&](Button b, double left) { ui::Control::move(buttons.at(b), left, top); };
    // Places are counted from the right edge, so they follow a resize. In a bar 12660 wide Cancel
    // and Exit stand at 11388, Next and Finish at 9936 and Back at 8784.
    const double cancelLeft = width - kMargin - kButtonWidth;
    const double nextLeft = cancelLeft - 360 - kButtonWidth;
    place(Help, kMargin);
    place(Cancel, cancelLeft);
    place(Exit, cancelLeft);
    place(Next, nextLeft);
    place(Finish, nextLeft);
    place(Back, nextLeft - 60 - kButtonWidth);
}

void FrmNonTextWizardShell::onNavigationClick(int index) {
    // The controller may destroy the shell during a call; this pointer then turns null, and no
    // member may be touched any more.
    const QPointer<FrmNonTextWizardShell> self(this);
    services().cursor().setScreenPointer(ui::MousePointer::Hourglass);
    Steps& steps = wizardSteps();
    switch (index) {
    case Help:
        m_helpUsed = true;
        if (m_controller)
            m_controller->onHelp(*this);
        break;
    case Cancel:
        // Set before the controller is called, and the button is disabled so that a second click
        // cannot come in while it works.
        m_cancel = true;
        navigationButton(Cancel)->setEnabled(false);
        if (m_controller)
            m_controller->onCancel();
        break;
    case Back:
    case Next: {
        // The move is made first, so the controller is given the page being entered. The page
        // shown is then read from the steps again, which takes in a further move made during that
        // call.
        IWizardStep* moved = index == Back ? steps.previousStep() : steps.nextStep();
        if (m_controller)
            m_controller->onBeforeStep(moved, m_cancel);
        if (self && !m_cancel && m_steps)
            if (IWizardStep* current = m_steps->currentStep())
                showPage(*current);
        break;
    }
    case Finish:
        navigationButton(Finish)->setEnabled(false);
        if (m_controller)
            m_controller->onBeforeFinish(steps.currentStep(), m_cancel);
        // The steps may have been dropped during the call, so m_steps is tested instead of using
        // the earlier reference. onAfterFinish is called even if no page follows.
        if (self && !m_cancel && m_steps) {
            if (IWizardStep* following = m_steps->nextStep())
                showPage(*following);
            if (m_controller)
                m_controller->onAfterFinish(m_steps->currentStep(), m_cancel);
        }
        break;
    case Exit:
        navigationButton(Exit)->setEnabled(false);
        if (m_controller)
            m_controller->onExit();
        break;
    default:
        break;
    }
    if (!self)
        return;
    services().cursor().setScreenPointer(ui::MousePointer::Default);
    // Must stay last: the events run here may bring another click or close the shell, and nothing
    // of it is used afterwards.
    ui::doEvents();
}

}  // namespace vldocumentgui
