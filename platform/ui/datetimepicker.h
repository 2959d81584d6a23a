#pragma once

#include <QDateTime>
#include <QWidget>

#include <optional>

class QCheckBox;
class QDateTimeEdit;

namespace ui {

// A date-time picker: long date, short date or time in the regional settings
// (win::currentLocale), or a custom format in the system's picture letters
// ("dd/MM/yyyy HH:mm", "h:mm tt"). With its check box it can hold no value
// (the run time's Null) while the box is cleared. CloseUp follows the close
// of the drop-down calendar.
class DateTimePicker : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VbType", "DTPicker")
public:
    enum class Format { LongDate = 0, ShortDate = 1, Time = 2, Custom = 3 };

    explicit DateTimePicker(QWidget* parent = nullptr);

    Format format() const { return m_format; }
    void setFormat(Format format);
    QString customFormat() const { return m_customFormat; }
    void setCustomFormat(const QString& pictureFormat);

    bool hasCheckBox() const { return m_check != nullptr; }
    void setCheckBox(bool checkBox);

    // nullopt while the check box is cleared.
    std::optional<QDateTime> value() const;
    void setValue(const std::optional<QDateTime>& value);

    QDateTimeEdit* editor() const { return m_edit; }

    // The Qt display format of a format in the system's picture letters.
    static QString qtFormat(const QString& pictureFormat);

Q_SIGNALS:
    void change();
    void closeUp();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFormat();
    void layoutParts();

    QDateTimeEdit* m_edit;
    QCheckBox* m_check = nullptr;
    Format m_format = Format::ShortDate;
    QString m_customFormat;
    bool m_watchingCalendar = false;
};

}  // namespace ui
