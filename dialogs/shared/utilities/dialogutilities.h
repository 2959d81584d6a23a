#pragma once

#include "utilities/latebound.h"
#include "utilities/resourcetexts.h"
#include "utilities/utilitysettings.h"

#include "com/error.h"

#include <QString>

namespace ui {
class Form;
}

namespace dialogs {

// The window utilities a dialog component compiles in, built with the
// component's settings: form localisation from resource ids kept in the
// controls' tags, control fonts, placement, z-order, help and the
// component's error box. One object per component holds its resource object
// and its help viewer (created at the first help call and kept).
class DialogUtilities {
public:
    explicit DialogUtilities(UtilitySettings settings);

    const UtilitySettings& settings() const { return m_settings; }
    ResourceTexts& texts() { return m_texts; }
    const ResourceTexts& texts() const { return m_texts; }

    // LocalizeForm: the window's caption from its tag, then each control's
    // caption (and numeric tool tip) from its tag; failing steps are skipped.
    void localizeForm(ui::Form& form) const;

    // SetFormFont: every control gets the resource font's name (and 9 points,
    // and the tree-view font, as the settings say); on Windows NT 5 a font of
    // character set 0 gets 128. An empty font name changes nothing.
    void setFormFont(ui::Form& form);
    // The character set the run time keeps with a control's font (0 unless set).
    static int fontCharSet(const QObject* control);
    static void setFontCharSet(QObject* control, int charSet);

    // SetFormPlacement: centred over the owner, or over the screen without one;
    // never clamped to the screen.
    static void setFormPlacement(ui::Form& form, const ui::Form* owner = nullptr);

    // Z-order (no move, no size); handles of 0 or less are ignored.
    void setTopMost(qint32 hwnd) const;
    void setZOrder(qint32 hwnd, qint32 insertAfter) const;
    void leaveTopMost(qint32 hwnd) const;

    // Help: the help viewer object, created on first use and kept.
    LateBound helpObject();
    // CallHelp, topic form: nothing for an empty topic; otherwise the window
    // leaves the top-most band and the viewer shows the topic. A failure goes
    // to the error box under `failureSource` (requirement and document).
    void callHelp(qint32 hwnd, ui::Form& window, const QString& topic,
                  const QString& failureSource = QStringLiteral("modDiscuss - CallHelp"));
    // CallHelp, context form: nothing for a context id of 0 or less; otherwise
    // the window leaves the top-most band and the help file opens at the context.
    void callHelp(qint32 hwnd, ui::Form& window, int32_t contextId, const QString& helpFile);
    // HelpDir: the help folder of the component's library; "" after a failure
    // (which the error box reports).
    QString helpDir();
    // The help folder for a library folder: the part before a folder named
    // "bin" (else "working"), any letter case, followed by "help"; the folder
    // itself when it has neither.
    static QString helpFolderOf(const QString& libraryFolder);

    // The component's error box: requirement and document components with a
    // source text naming the window or class and the procedure (the window
    // leaves the top-most band first in the requirement component) ...
    void showError(const QString& source, const com::Error& error, qint32 window = 0);
    // ... the package component with a resource id naming what failed.
    void showError(const com::Error& error, qint32 window, int32_t resourceId);

    // RemoveLineBreaks: drops line feeds, carriage returns, tabs and the
    // bullet (U+2022, code 149 of code page 1252).
    static QString removeLineBreaks(const QString& text);

private:
    bool isWindowsNt5() const;

    UtilitySettings m_settings;
    ResourceTexts m_texts;
    LateBound m_helpViewer;
};

}  // namespace dialogs
