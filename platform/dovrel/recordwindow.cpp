/*
 * Lays out a fixed dialog with one label and one locked text box per field, top to bottom, and a
 * Close button below them.
 */
#include "dovrel/recordwindow.h"

#include "ui/commandbutton.h"
#include "ui/label.h"
#include "ui/textbox.h"

namespace dovrel {

RecordWindow::RecordWindow(const QString& caption, const std::vector<std::pair<QString, QString>>& fields)
    : Form(QStringLiteral("frmDovrelRecord")) {
    constexpr double kRow = 405;
    // Two fields give 240 + 2 * 405 = 1050: the form is 1650 high and Close stands at 1170.
    const double height = 240 + kRow * double(fields.size());
    setDesignSize(6960, height + 600);
    setBorderStyle(BorderStyle::FixedDialog);
    setCaption(caption);
    clearIcon();
    double top = 120;
    int index = 0;
    for (const auto& [name, value] : fields) {
        add<ui::Label>(QStringLiteral("lblField%1").arg(index), {120, top + 45, 2055, 255})->setCaption(name + QLatin1Char(':'));
        auto* box = add<ui::TextBox>(QStringLiteral("txtField%1").arg(index), {2280, top, 4560, 315});
        // A value with several lines is joined by commas so that it stays on one line.
        box->setText(QString(value).replace(QLatin1Char('\n'), QStringLiteral(", ")));
        box->setLocked(true);
        top += kRow;
        ++index;
    }
    auto* close = add<ui::CommandButton>(QStringLiteral("cmdClose"), {5625, height + 120, 1215, 375});
    close->setCaption(QStringLiteral("Close"));
    setDefaultButton(close);
    setCancelButton(close);
    // Hiding leaves the window object alive; deleting it stays with its owner.
    connect(close, &ui::CommandButton::clicked, this, &QWidget::hide);
}

}  // namespace dovrel
