#pragma once

#include <QString>

namespace repository::sample {

struct SampleFiles;

// The sample's main project made ready for one change-notification run: user kSubscriber gets
// the address kSubscriberAddress, requirement kNotifiedRequirement a text attribute
// "Subscribers" naming that user and a new name after the last notification, and email.xml
// beside the project file sends by SMTP through `smtpServer` ("host:port") hourly, the last run
// two hours ago, logging to kNotificationLog beside the project file. Returns the path of
// email.xml.
inline constexpr const char* kSubscriber = "ann";
inline constexpr const char* kSubscriberAddress = "ann@example.test";
inline constexpr const char* kNotifiedRequirement = "SR1";
inline constexpr const char* kNotificationLog = "notification.log";
inline constexpr const char* kNotifiedName = "Renamed since the last notification";
QString prepareNotification(const SampleFiles& files, const QString& smtpServer);

}  // namespace repository::sample
