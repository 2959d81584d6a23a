#pragma once

#include "ui/form.h"

namespace ui {
class ComboBox;
class Label;
class TextBox;
template <class T>
class ControlArray;
}  // namespace ui

namespace createprojfrombl {

// The login dialog: a user name and a password ("*" for each character), both trimmed; DataOK
// tells whether OK closed it. The text of the previous attempt stays.
class frmLogin final : public ui::Form {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    bool DataOK() const { return m_dataOK; }
    // Shows the dialog modally; DataOK afterwards.
    bool ask();
    QString UID() const;
    void setUID(const QString& user);
    QString PWD() const;
    void setPWD(const QString& password);
    // Hides the database set name and its label.
    void hideDatabaseSet();

protected:
    void onLoad() override;
    void onActivate() override;
    bool onQueryUnload(UnloadMode mode) override;

private:
    ui::ControlArray<ui::Label>* m_labels = nullptr;
    ui::TextBox* m_user = nullptr;
    ui::TextBox* m_password = nullptr;
    ui::ComboBox* m_databaseSets = nullptr;
    bool m_dataOK = false;
};

}  // namespace createprojfrombl
