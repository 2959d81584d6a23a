#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The results file of the console setup tool, which the setup wizard also writes for its
// status report and reads back into its results box: quoted records in the ANSI code page.
namespace common::resultsfile {

// One record: a double quote, the text with every double quote inside it doubled (line breaks
// kept), a double quote, CR LF; in the ANSI code page.
QByteArray record(const QString& text);

// The fields of a file of such records, as "Input #" reads them, except that two double quotes
// inside a quoted field are one double quote of its text.
QStringList fields(const QByteArray& contents);

}  // namespace common::resultsfile
