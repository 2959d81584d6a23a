#pragma once

#include <QObject>

namespace ui {

class Form;

// Announces, from inside the wait, that a form waits for the user: shown
// modally, or shown modeless by a call that waits until it is hidden. A
// test harness listens and acts on the form so that no test blocks.
class FormEvents : public QObject {
    Q_OBJECT
public:
    static FormEvents& instance();

Q_SIGNALS:
    void waiting(ui::Form* form);

private:
    FormEvents() = default;
};

}  // namespace ui
