#pragma once

#include "ui/screenshot.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class QFont;
class QWidget;

namespace ui::testing {

// A caption (label, check box, option button, command button) whose text needs more room
// than its box gives it, measured at a desktop's font metrics.
struct CutLabel {
    QString window;   // the window's title, or its name when untitled
    QString control;  // the control's class and name
    QString text;
    QSize needed;
    QSize given;

    QString describe() const;
};

// The font a caption is measured in: its own when the program set one (the forms' fonts), else
// the desktop's (DejaVu Sans at 10 points), since an unset font follows the desktop, not the
// offscreen platform's default. DejaVu Sans is loaded from the system's font files when the font
// database lacks it.
QFont measuringFont(const QWidget& control);

// The captions of the window's shown controls that do not fit, in creation order.
std::vector<CutLabel> cutLabels(const QWidget& window);

// Shown command buttons of one container that overlap or touch (fewer than two free pixels between), as
// "window: first and second".
std::vector<QString> crowdedButtons(const QWidget& window);

// Each caption of the window that does not fit and each pair of crowded buttons, described.
std::vector<QString> labelProblems(const QWidget& window);

// Fails the running test once for each of the window's label problems.
void expectLabelsFit(const QWidget& window);

// Every picture this process takes (ui::Screenshot) first checks its window with expectLabelsFit.
// Windows without a font of their own get the desktop's from then on (the application's font).
void checkLabelsOfEveryPicture();

// For a program that writes pictures: while it lives, every picture the process takes first writes
// its window's label problems to standard error, one a line after the program's name. Windows
// without a font of their own get the desktop's, as with checkLabelsOfEveryPicture.
class PictureLabelCheck {
public:
    explicit PictureLabelCheck(QString program);
    ~PictureLabelCheck();
    PictureLabelCheck(const PictureLabelCheck&) = delete;
    PictureLabelCheck& operator=(const PictureLabelCheck&) = delete;

    // The problems found so far, described, and how many.
    const QStringList& found() const { return m_found; }
    int problems() const { return int(m_found.size()); }

private:
    QString m_program;
    QStringList m_found;
    Screenshot::Inspection m_previous;  // put back at the end
};

}  // namespace ui::testing
