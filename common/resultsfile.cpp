#include "resultsfile.h"

#include "vb/sequentialfile.h"
#include "win/codepage.h"

namespace common::resultsfile {

QByteArray record(const QString& text) {
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return win::toAnsi(u'"' + quoted + QStringLiteral("\"\r\n"));
}

QStringList fields(const QByteArray& contents) {
    vb::InputFieldReader reader(win::fromAnsi(contents), vb::InputFieldReader::DoubledQuotes::One);
    QStringList read;
    while (const std::optional<QString> field = reader.next())
        read << *field;
    return read;
}

}  // namespace common::resultsfile
