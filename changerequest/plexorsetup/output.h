#pragma once

#include <QString>

#include <functional>

namespace plexorsetup {

// Where a run writes and reads: the console (standard output and input), or, in results-file
// mode, the results file, to which every text is appended as one record, the file opened and
// closed for each so that the caller may read it while the run goes on.
class Output {
public:
    using PasswordSource = std::function<QString()>;

    // Console mode when `resultsFile` is empty. The password comes from `password` when one
    // is given (a caller in process), else from standard input.
    explicit Output(QString resultsFile = QString(), PasswordSource password = {})
        : m_resultsFile(std::move(resultsFile)), m_password(std::move(password)) {}

    bool resultsFileMode() const { return !m_resultsFile.isEmpty(); }
    const QString& resultsFile() const { return m_resultsFile; }

    // PrintToConsole_: the text as it stands (console) or as one record (results file).
    bool print(const QString& text);
    // GetFromConsole_: one line without blanks at both ends; the empty text in results-file
    // mode; False (and the empty text) when no line can be read.
    bool read(QString& line);
    // The change-request password: one line of standard input, echo off on a terminal; no
    // input gives the empty password.
    QString readPassword();
    // The closing wait for a line, on a terminal only.
    void closingWait();
    // Whether any text could not be written.
    bool failed() const { return m_failed; }

private:
    QString m_resultsFile;
    PasswordSource m_password;
    bool m_failed = false;
};

}  // namespace plexorsetup
