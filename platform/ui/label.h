#pragma once

#include <QLabel>

namespace ui {

// A label. Its caption marks a mnemonic with "&" ("&&" shows "&"): with a
// buddy control the mnemonic moves the focus there, without one the "&" is
// not shown. The text wraps at word boundaries inside the label's box.
class Label : public QLabel {
    Q_OBJECT
    Q_CLASSINFO("VbType", "Label")
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    // Alignment numbers of the run time.
    enum Alignment { LeftJustify = 0, RightJustify = 1, Center = 2 };

    explicit Label(QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    void setBuddyControl(QWidget* buddy);
    QWidget* buddyControl() const { return buddy(); }

    void setTextAlignment(Alignment alignment);

    // The caption as shown: mnemonic marks removed.
    static QString withoutMnemonic(const QString& caption);

private:
    void refresh();

    QString m_caption;
};

}  // namespace ui
