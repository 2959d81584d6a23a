#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

namespace datatransport {

// What the move reaches of the wizard window: the navigation buttons, the progress bar and
// status line of the pre-move report page, the logon properties, the texts the move reads
// and the caption. The wizard's window implements it; PlainWizardWindow serves a move
// without a window.
class WizardWindow {
public:
    virtual ~WizardWindow() = default;

    // With false, every navigation button but Help is disabled.
    virtual void EnableWizardButtons(bool enabled) = 0;

    // ProgressBar1.
    virtual void setProgressMax(int32_t maximum) = 0;
    virtual int32_t progressMax() const = 0;
    virtual void setProgressValue(int32_t value) = 0;
    virtual int32_t progressValue() const = 0;
    // lblStatus, then a repaint.
    virtual void setStatus(const QString& text) = 0;
    // Lets waiting window events through.
    virtual void processEvents() = 0;

    // The logon the move opens the source project with, the one the logon dialog gave, and
    // the project the dialog names.
    QString UserID;
    QString PW;
    QString VeltraUID;
    QString VeltraPW;
    bool LoginCanceled = false;
    QString CurrentProject;

    // Shows the logon dialog modally (frmVeltraLogin); it sets VeltraUID, VeltraPW and
    // LoginCanceled.
    virtual void showLogonDialog() = 0;
    // A question with Yes and No (title text 106, question icon); true for Yes.
    virtual bool askYesNo(const QString& text) = 0;

    // txtSourceLocation, txtPreReport (read and set) and the caption.
    virtual QString sourceLocation() const = 0;
    virtual QString preReport() const = 0;
    virtual void setPreReport(const QString& text) = 0;
    virtual QString caption() const = 0;
};

// A wizard window without a window: it keeps what the move sets, and each status text in order.
class PlainWizardWindow : public WizardWindow {
public:
    void EnableWizardButtons(bool enabled) override { buttonsEnabled = enabled; }
    void setProgressMax(int32_t maximum) override { m_max = maximum; }
    int32_t progressMax() const override { return m_max; }
    void setProgressValue(int32_t value) override { m_value = value; }
    int32_t progressValue() const override { return m_value; }
    void setStatus(const QString& text) override {
        statusTexts.append(text);
        statusProgress.append(m_value);
    }
    void processEvents() override {}
    // Each logon the dialog would give, in turn (none left: cancelled).
    void showLogonDialog() override {
        ++logonDialogsShown;
        if (logons.isEmpty()) {
            LoginCanceled = true;
            return;
        }
        const auto [user, password] = logons.takeFirst();
        VeltraUID = user;
        VeltraPW = password;
        LoginCanceled = false;
    }
    bool askYesNo(const QString& text) override {
        questions.append(text);
        return answerYes;
    }
    QString sourceLocation() const override { return sourceLocationText; }
    QString preReport() const override { return preReportText; }
    void setPreReport(const QString& text) override { preReportText = text; }
    QString caption() const override { return captionText; }

    bool buttonsEnabled = true;
    QStringList statusTexts;
    QList<int32_t> statusProgress;  // the progress value when each status text was set
    QString sourceLocationText;
    QString preReportText;
    QString captionText;
    QList<std::pair<QString, QString>> logons;
    int logonDialogsShown = 0;
    QStringList questions;
    bool answerYes = true;

private:
    int32_t m_max = 100;
    int32_t m_value = 0;
};

}  // namespace datatransport
