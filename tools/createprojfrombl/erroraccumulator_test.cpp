// The error accumulator: assembling from program texts, appending lines, storing a pending error
// with the base's bits, raising with the procedure as source, and the base number.
#include "erroraccumulator.h"
#include "plainimportcontext.h"

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

TEST(VlCreateProjFromBLErrorAccumulator, AssembleAppendStoreAndRaise) {
    const PlainImportContext texts;
    struct Case {
        int32_t type;
        const char* info;
        QString description;
    };
    const QString first = texts.resourceText(10001);
    const Case cases[] = {
        {1, "1010", first + QStringLiteral("\r\n") + texts.resourceText(1010)},
        {1, "abc", first + QStringLiteral("\r\nabc")},
        {1, "", first},
        {2, "7", texts.resourceText(0) + QStringLiteral("\r\n") + QString(QChar(char16_t(10001)))},
        {3, "x", texts.resourceText(0) + QStringLiteral("\r\n") + texts.resourceText(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        error e;
        e.Assemble(QStringLiteral("frmX.Do"), c.type, 10001, QString::fromLatin1(c.info), {}, {}, true, &texts);
        EXPECT_EQ(e.number(), int32_t(0x80040000u | 10001u));
        EXPECT_EQ(e.BaseNumber(), 10001);
        EXPECT_EQ(e.description(), c.description);
    }

    error e;
    e.Append(QStringLiteral("ignored"));
    EXPECT_FALSE(e.IsErrorLoaded());
    EXPECT_EQ(e.BaseNumber(), 0);
    e.Raise(QStringLiteral("P"));  // nothing stored: returns

    e.Assemble(QStringLiteral("S"), 0, 5, QStringLiteral("first"), {}, {}, false);
    e.Append(QStringLiteral("second")).Append(QStringLiteral("not a number"), &texts);
    // Without lookup the message line is empty: the description starts with the line break.
    EXPECT_EQ(e.description(), QStringLiteral("\r\nfirst\r\nsecond"));
    try {
        e.Raise(QStringLiteral("frmWizard.CreateProject"));
        ADD_FAILURE() << "not raised";
    } catch (const com::Error& raised) {
        EXPECT_EQ(raised.number(), int32_t(0x80040005u));
        EXPECT_EQ(raised.source(), QStringLiteral("frmWizard.CreateProject"));
    }
    e.Generate();  // returns

    e.Store(std::nullopt);
    EXPECT_TRUE(e.IsErrorLoaded());
    EXPECT_EQ(e.BaseNumber(), 0);
    try {
        e.RaiseDirect(com::Error(5, QStringLiteral("Q"), QStringLiteral("pending")));
        ADD_FAILURE() << "not raised";
    } catch (const com::Error& raised) {
        EXPECT_EQ(raised.number(), int32_t(0x80040005u));
        EXPECT_EQ(raised.description(), QStringLiteral("pending"));
    }
}

}  // namespace
}  // namespace createprojfrombl
