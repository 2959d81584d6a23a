// Packages that would inflate without limit are refused with memory bounded, whatever their
// headers declare; small compressible parts still open; names that climb out of the package
// are left out when the file is read, so a save does not pass them on.

#include "office/docxreader.h"
#include "office/docxwriter.h"
#include "office/worderrors.h"

#include "testing/errornumber.h"
#include "testing/testenvironment.h"
#include "win/registry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gmock/gmock.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <zlib.h>

namespace office {
namespace {

using testing::HasSubstr;

constexpr int64_t kMiB = 1 << 20;

// A raw deflate stream of `mebibytes` MiB of zeros: one fully flushed block of 1 MiB (about a
// kilobyte, no reference outside itself) repeated, then an empty final block.
QByteArray zerosDeflated(int mebibytes) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray zeros(kMiB, '\0'), block(kMiB, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
    stream.avail_in = uInt(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(block.data());
    stream.avail_out = uInt(block.size());
    EXPECT_EQ(deflate(&stream, Z_FULL_FLUSH), Z_OK);
    block.truncate(block.size() - stream.avail_out);
    deflateEnd(&stream);
    return block.repeated(mebibytes) + QByteArray("\x03\x00", 2);
}

struct Entry {
    QString name;
    QByteArray data;  // raw deflate data declared to inflate to `declared` bytes, when that is set
    int64_t declared = -1;
};

QByteArray package(const std::vector<Entry>& entries) {
    DocumentContent blank = DocumentContent::blank();
    blank.partForWriting(QStringLiteral("word/document.xml")).data = blank.rootStartTag + "<w:body><w:p/></w:body></w:document>";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip archive(&buffer);
    EXPECT_TRUE(archive.open(QuaZip::mdCreate));
    QuaZipFile file(&archive);
    for (const Part& p : blank.parts) {
        if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == p.name; }))
            continue;  // replaced
        EXPECT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(p.name)));
        file.write(p.data);
        file.close();
    }
    for (const Entry& e : entries) {
        if (e.declared < 0) {
            EXPECT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(e.name)));
            file.write(e.data);
            file.close();
        } else {
            QuaZipNewInfo info(e.name);
            info.uncompressedSize = ulong(e.declared);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_BEST_COMPRESSION, true));
            file.write(e.data);
            file.close();
        }
    }
    archive.close();
    return bytes;
}

// The peak resident size since the last reset, in bytes.
int64_t peakResident() {
    QFile status(QStringLiteral("/proc/self/status"));
    EXPECT_TRUE(status.open(QIODevice::ReadOnly));
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
    return -1;
}

void resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(clear.open(QIODevice::WriteOnly));
    clear.write("5");
}

class PackageLimits : public testing::Test {
protected:
    void TearDown() override { setMaxPartSize(0); }  // 0: the default
    void setMaxPartSize(uint32_t bytes) { ASSERT_EQ(win::writeDword(win::HKEY_LOCAL_MACHINE, kKey, kValue, bytes), win::ERROR_SUCCESS); }

    const QString kKey = QStringLiteral("Software\\Sefton\\Veltra\\4.0\\WordProcessor");
    const QString kValue = QStringLiteral("MaxPartSize");
};

TEST_F(PackageLimits, BombsAreRefusedWithMemoryBoundedWhateverTheirHeadersDeclare) {
    const QByteArray bomb = zerosDeflated(3000);  // 3,000 MiB from about 3 MB
    ASSERT_LT(bomb.size(), 4 * kMiB);
    const QByteArray documentBomb = package({{QStringLiteral("word/unused.bin"), bomb, 3000 * kMiB}});
    const QByteArray lyingBomb = package({{QStringLiteral("word/media/image1.png"), bomb, 1000}});
    const QByteArray mainPartBomb = package({{QStringLiteral("word/document.xml"), bomb, 4096}});
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* part;
        const char* reason;
    };
    resetPeakResident();
    const int64_t before = peakResident();
    for (const Case& c : {Case{"declared", documentBomb, "word/unused.bin", "past 536870912 bytes"},
                          Case{"declared small", lyingBomb, "word/media/image1.png", "100 times its compressed size"},
                          Case{"document part", mainPartBomb, "word/document.xml", "100 times its compressed size"}}) {
        const std::optional<com::Error> error = testing_env::errorOf([&] { readDocx(c.bytes); });
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->number(), kErrUnreadableFile) << c.what;
        EXPECT_THAT(error->description().toStdString(), HasSubstr(c.part)) << c.what;
        EXPECT_THAT(error->description().toStdString(), HasSubstr(c.reason)) << c.what;
    }
    // The ratio trips once a part passes 10 MiB: a few chunks more than that, never gigabytes.
    EXPECT_LT(peakResident() - before, 64 * kMiB);

    // The bound is a setting and holds against the data, not the header.
    setMaxPartSize(2 * kMiB);
    QByteArray incompressible(3 * kMiB, '\0');
    for (qsizetype i = 0; i < incompressible.size(); ++i)
        incompressible[i] = char((i * 2654435761u) >> 13);
    const std::optional<com::Error> tooLarge =
        testing_env::errorOf([&] { readDocx(package({{QStringLiteral("word/media/big.bin"), incompressible}})); });
    ASSERT_TRUE(tooLarge);
    EXPECT_THAT(tooLarge->description().toStdString(), HasSubstr("past 2097152 bytes"));
}

TEST_F(PackageLimits, SmallAndVeryCompressiblePartsStillOpen) {
    QByteArray repetitive = QByteArray("<w:p><w:r><w:t>same</w:t></w:r></w:p>").repeated(200000);  // 7.6 MB, ratio above 100
    const DocumentContent read = readDocx(package({{QStringLiteral("word/vlTest.xml"), repetitive}}));
    const auto found = std::find_if(read.parts.begin(), read.parts.end(),
                                    [](const Part& p) { return p.name == QLatin1String("word/vlTest.xml"); });
    ASSERT_NE(found, read.parts.end());
    EXPECT_EQ(found->data, repetitive);
    // A bound just above the parts together lets them through.
    setMaxPartSize(uint32_t(repetitive.size() + 64 * 1024));
    EXPECT_EQ(testing_env::errorNumberOf([&] { readDocx(package({{QStringLiteral("word/vlTest.xml"), repetitive}})); }), 0);
}

TEST(PackageNames, EntriesThatClimbOutOfThePackageAreDroppedWhenTheFileIsRead) {
    const QStringList climbing = {QStringLiteral("../../x"), QStringLiteral("/etc/x"), QStringLiteral("\\x"),
                                  QStringLiteral("C:x"), QStringLiteral("word/../../y"), QStringLiteral("word\\..\\..\\z")};
    std::vector<Entry> entries;
    for (const QString& name : climbing)
        entries.push_back({name, "climbs"});
    entries.push_back({QStringLiteral("word/..kept/a..b"), "stays"});
    const QString path = QDir(testing_env::processFolder()).filePath(QStringLiteral("climbing.docx"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(package(entries));
    out.close();

    DocumentContent read = readDocx(path);
    for (const Part& p : read.parts)
        EXPECT_FALSE(climbing.contains(p.name)) << p.name.toStdString();
    writeDocx(read, path, kFormatXmlDocument);
    QuaZip saved(path);
    ASSERT_TRUE(saved.open(QuaZip::mdUnzip));
    const QStringList names = saved.getFileNameList();
    for (const QString& name : climbing)
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("word/..kept/a..b")));
    EXPECT_TRUE(names.contains(QStringLiteral("word/document.xml")));
}

}  // namespace
}  // namespace office
