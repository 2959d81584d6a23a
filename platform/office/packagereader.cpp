/*
 * Unpacks a zip archive held in memory into named parts while limiting what it may inflate to.
 * readPackageParts walks the entries in archive order, tests each declared size against one
 * InflationBudget, and has inflatePart unpack the raw bytes, testing the same budget again as the
 * output grows. The real size of a finished part is then spent, so later parts have less room. A
 * part that fails a test ends the whole read with kErrUnreadableFile.
 */
#include "office/packagereader_p.h"

#include "office/worderrors.h"

#include "win/registry.h"

#include <QBuffer>
#include <QRegularExpression>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace office {

namespace {

constexpr int kStored = 0;
constexpr int kDeflated = Z_DEFLATED;
constexpr quint16 kEncryptedFlag = 0x1;
// A negative window size tells zlib to expect a raw deflate stream without zlib header or
// checksum, which is the form zip entries hold.
constexpr int kRawDeflateWindow = -MAX_WBITS;
constexpr qsizetype kChunk = 64 * 1024;

[[noreturn]] void raiseUnreadablePart(const QString& name) {
    raiseWordError(kErrUnreadableFile, QStringLiteral("The part %1 of the file cannot be read.").arg(name));
}

// What a part may inflate to: the bound for a part and what is left of it for all parts, and
// the ratio above the floor.
class InflationBudget {
public:
    explicit InflationBudget(int64_t bound) : m_bound(bound) {}

    // `inflated` is the part's total so far, not the size of the last chunk. The check changes
    // nothing, so it can run for each chunk; only spend() uses up the budget. Testing the part
    // alone first keeps the sum after it from overflowing on a huge declared size.
    void check(const QString& name, int64_t inflated, int64_t compressed) const {
        if (inflated > m_bound || m_used + inflated > m_bound)
            raiseWordError(kErrUnreadableFile, QStringLiteral("The part %1 of the file inflates past %2 bytes, more than a document holds.")
                                                   .arg(name)
                                                   .arg(m_bound));
        // For example, 12 MiB from 100,000 bytes is refused, since the limit is then 10,000,000
        // bytes, while 12 MiB from 200,000 bytes passes. A compressed size of 0 counts as 1.
        if (inflated > kRatioFloor && inflated > kMaxInflationRatio * std::max<int64_t>(compressed, 1))
            raiseWordError(kErrUnreadableFile,
                           QStringLiteral("The part %1 of the file inflates to more than %2 times its compressed size.")
                               .arg(name)
                               .arg(kMaxInflationRatio));
    }
    void spend(int64_t inflated) { m_used += inflated; }

private:
    int64_t m_bound;
    int64_t m_used = 0;
};

// The part's compressed bytes, inflated here so that the bound holds against what the data
// really gives, not against what the header declares.
QByteArray inflatePart(QuaZipFile& file, const QString& name, int method, const InflationBudget& budget) {
    QByteArray out;
    std::array<char, kChunk> input{};
    if (method == kStored) {
        for (qint64 got; (got = file.read(input.data(), kChunk)) > 0;) {
            // Stored bytes are their own compressed size, so the ratio is 1 and only the bound can
            // refuse them.
            budget.check(name, out.size() + got, out.size() + got);
            out.append(input.data(), got);
        }
        return out;
    }
    z_stream stream{};
    if (inflateInit2(&stream, kRawDeflateWindow) != Z_OK)
        raiseUnreadablePart(name);
    // Releases zlib's state on return and also when a raise leaves the function.
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> held(&stream, inflateEnd);
    std::array<char, kChunk> output{};
    for (;;) {
        // Input is read only when zlib has used up the last chunk, since next_in points into the
        // buffer that gets overwritten. Running out of data here, before the end of the stream,
        // means that the part is cut off.
        if (stream.avail_in == 0) {
            const qint64 got = file.read(input.data(), kChunk);
            if (got <= 0)
                raiseUnreadablePart(name);
            stream.next_in = reinterpret_cast<Bytef*>(input.data());
            stream.avail_in = uInt(got);
        }
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = uInt(kChunk);
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR)
            continue;  // no progress without more input
        if (status != Z_OK && status != Z_STREAM_END)
            raiseUnreadablePart(name);
        // Tested before the append and with the counts zlib really consumed and produced, so at
        // most one chunk of 64 KiB is inflated past a limit.
        budget.check(name, int64_t(stream.total_out), int64_t(stream.total_in));
        out.append(output.data(), kChunk - qsizetype(stream.avail_out));
        if (status == Z_STREAM_END)
            break;
    }
    return out;
}

}  // namespace

int64_t maxPartSize() {
    const std::optional<std::uint32_t> configured = win::readDword(
        win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton\\Veltra\\4.0\\WordProcessor"), QStringLiteral("MaxPartSize"));
    return configured && *configured > 0 ? int64_t(*configured) : kDefaultMaxPartSize;
}

// ".." counts only as a whole component: "a..b" does not climb, but "word/../x" does, even though
// it would resolve inside the package.
bool climbsOutOfPackage(const QString& name) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.startsWith(u'/') || name.startsWith(u'\\') || drive.match(name).hasMatch())
        return true;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return name.split(separators).contains(QStringLiteral(".."));
}

std::vector<Part> readPackageParts(const QByteArray& package) {
    QByteArray copy = package;
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        raiseWordError(kErrUnreadableFile, QStringLiteral("The file is not a document this program can read."));
    InflationBudget budget(maxPartSize());
    std::vector<Part> parts;
    QuaZipFile file(&zip);
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            raiseWordError(kErrUnreadableFile, QStringLiteral("The file is not a document this program can read."));
        const QString& name = info.name;
        // Skipped before the budget check, so such an entry is neither inflated nor counted.
        if (climbsOutOfPackage(name))
            continue;
        // The compressed size read cannot pass the file's own.
        const int64_t compressed = std::min<int64_t>(int64_t(info.compressedSize), package.size());
        budget.check(name, int64_t(info.uncompressedSize), compressed);
        if ((info.flags & kEncryptedFlag) || (info.method != kStored && info.method != kDeflated))
            raiseUnreadablePart(name);
        int method = 0, level = 0;
        // The last argument asks for raw mode: QuaZip hands over the compressed bytes as they are
        // and inflatePart does the inflating, according to the method set here.
        if (!file.open(QIODevice::ReadOnly, &method, &level, true))
            raiseUnreadablePart(name);
        QByteArray data = inflatePart(file, name, method, budget);
        file.close();
        budget.spend(data.size());
        parts.push_back({name, std::move(data)});
    }
    zip.close();
    return parts;
}

}  // namespace office
