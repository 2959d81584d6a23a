#pragma once

#include "ui/fileopenservice.h"

#include <QObject>
#include <QString>

namespace ui {

class Services;

// The common-dialog control: open and save dialogs through the file-dialog
// service and help files through the help service, set up by properties.
//
// ShowOpen/ShowSave (or Action 1/2) put the chosen path in FileName and its
// name without folder in FileTitle; a cancel leaves both as they were and,
// with CancelError set, raises 32755. ShowHelp (Action 6) opens HelpFile with
// HelpCommand and HelpContext. The owner of the dialogs is the form the
// control belongs to.
class CommonDialog : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VbType", "CommonDialog")
public:
    // Action values.
    static constexpr int ActionOpen = 1;
    static constexpr int ActionSave = 2;
    static constexpr int ActionHelp = 6;

    explicit CommonDialog(QObject* parent = nullptr);
    CommonDialog(QObject* parent, Services& services);

    bool cancelError() const { return m_cancelError; }
    void setCancelError(bool raise) { m_cancelError = raise; }
    QString dialogTitle() const { return m_request.title; }
    void setDialogTitle(const QString& title) { m_request.title = title; }
    // "Name|*.ext|Name|*.a;*.b"
    QString filter() const { return m_request.filter; }
    void setFilter(const QString& filter) { m_request.filter = filter; }
    // 1-based.
    int filterIndex() const { return m_request.filterIndex; }
    void setFilterIndex(int index) { m_request.filterIndex = index; }
    QString fileName() const { return m_request.fileName; }
    void setFileName(const QString& fileName) { m_request.fileName = fileName; }
    QString fileTitle() const { return m_fileTitle; }
    QString initDir() const { return m_request.initialFolder; }
    void setInitDir(const QString& folder) { m_request.initialFolder = folder; }
    QString defaultExt() const { return m_request.defaultExt; }
    void setDefaultExt(const QString& extension) { m_request.defaultExt = extension; }
    qint32 flags() const { return m_request.flags; }
    void setFlags(qint32 flags) { m_request.flags = flags; }

    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString& file) { m_helpFile = file; }
    int helpCommand() const { return m_helpCommand; }
    void setHelpCommand(int command) { m_helpCommand = command; }
    qint32 helpContext() const { return m_helpContext; }
    void setHelpContext(qint32 context) { m_helpContext = context; }

    void showOpen();
    void showSave();
    void showHelp();
    // Runs the dialog of an Action value; others raise "invalid property value".
    void setAction(int action);

private:
    void takeChoice(const QString& chosen);
    qint32 ownerHwnd() const;

    Services& m_services;
    FileOpenRequest m_request;  // its owner is filled in when a dialog shows
    bool m_cancelError = false;
    QString m_fileTitle;
    QString m_helpFile;
    int m_helpCommand = 0;
    qint32 m_helpContext = 0;
};

}  // namespace ui
