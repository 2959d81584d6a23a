#pragma once

#include <QObject>

namespace ui {
class TextBox;
}

namespace morvaneaddin {

// Discards every character typed into a text box except the copy and shift-control codes (3, 16,
// 17); keys that type nothing (Delete, the arrows) still reach it.
class TypedCharacterFilter final : public QObject {
    Q_OBJECT
public:
    static void install(ui::TextBox& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace morvaneaddin
