// Model files: what a save writes reads back as it was, byte for byte on a second save;
// damaged files and files that cannot be a model are refused naming the file; units missing,
// read-only or held elsewhere; a model another process holds opens read-only; a save goes no
// deeper than its files read back.
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/morvaneerrors.h"
#include "morvane/session.h"
#include "morvane/testing/hostilemodels.h"
#include "morvane/testing/modelbuilder.h"

#include "testing/peerprocess.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"
#include "testing/xmllint.h"
#include "win/fileattributes.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <map>

#include <gtest/gtest.h>

namespace morvane {
namespace {

using testing::child;

// Copies the golden model and its unit into a fresh folder.
QString goldenCopy(const QString& name) {
    // The golden files are copied rather than opened in place because tests save over them, delete
    // the unit or mark it read-only, and other tests compare their results with the originals.
    const QString target = testing_env::freshFolder(name);
    for (const char* file : {"sample.mdx", "Requirements.mdu"}) {
        QFile::copy(QStringLiteral(VL_MORVANE_TESTDATA "/") + QLatin1String(file), target + QLatin1Char('/') + QLatin1String(file));
        // A copied file takes over the permissions of its source. Where the test data is
        // read-only, the unit would come back as not modifiable and saves into the folder would
        // fail, so owner read and write are set on both copies.
        QFile(target + QLatin1Char('/') + QLatin1String(file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return target;
}

// A model built in memory is saved and then read into a second Model, so the values compared come
// from the files. The first model stays alive as the reference for ids and profiles.
TEST(MorvaneStandInFiles, TheSampleModelSavedAndReadBackHoldsWhatWasStored) {
    const std::unique_ptr<Model> built = testing::sampleModel();
    const QString path = testing_env::freshFolder(QStringLiteral("roundtrip")) + QStringLiteral("/sample.mdx");
    writeModelFile(*built, path);
    EXPECT_TRUE(testing_env::xmllintAccepts(path));
    // The unit's file name is stored with the model, so saving to a new folder must put the unit's
    // file there too, beside the model.
    EXPECT_TRUE(testing_env::xmllintAccepts(QFileInfo(path).absolutePath() + QStringLiteral("/Requirements.mdu")));

    const std::unique_ptr<Model> read = readModelFile(path);
    EXPECT_EQ(read->uniqueId(), built->uniqueId());
    EXPECT_EQ(read->fileName(), path);
    EXPECT_FALSE(read->isForeign());
    EXPECT_EQ(read->appliedProfiles(), QStringLiteral("Veltra"));
    EXPECT_EQ(read->root().taggedValue(QStringLiteral("Veltra"), QStringLiteral("VeltraProjectGuid")),
              QString::fromLatin1(testing::kSampleProjectGuid));
    EXPECT_EQ(read->profiles(), built->profiles());
    const Element& requirements = child(read->root(), QStringLiteral("Requirements"));
    const Element& logOn = child(requirements, QStringLiteral("Log on"));
    const Element& builtLogOn = child(child(built->root(), QStringLiteral("Requirements")), QStringLiteral("Log on"));
    EXPECT_EQ(logOn.uniqueId(), builtLogOn.uniqueId());
    // The leading tab and the CR LF pair are the hard part of this text: an XML parser turns a
    // literal CR LF into a single LF, and in an attribute it turns tabs and line ends into spaces.
    // They come back unchanged only if the writer escapes them.
    EXPECT_EQ(logOn.documentation(), QStringLiteral("\tThe user logs on.\r\nTwo lines."));
    EXPECT_EQ(logOn.taggedValue(QStringLiteral("Veltra"), QStringLiteral("VeltraRequirementId")),
              QStringLiteral("{1B2C3D4E-0000-0000-0000-000000000001}"));
    EXPECT_EQ(logOn.tagSetReferences(), QStringList{QStringLiteral("VeltraUseCase")});
    // This has to be an ASSERT, since the next lines index the first owned element and would read
    // past the end of an empty list.
    ASSERT_EQ(logOn.ownedElements().size(), 1u);
    EXPECT_EQ(logOn.ownedElements()[0]->metaclassId(), metaclass::kExternalDocument);
    EXPECT_EQ(logOn.ownedElements()[0]->location(), QStringLiteral("C:\\Docs\\Log on.docx"));
    EXPECT_EQ(read->qualifiedName(logOn), QStringLiteral("Sample::Requirements::Log on"));
    // A view refers to its subject by id. The subject lives in the unit's file and the diagram
    // outside that unit, so this also shows that a reference across two files survives.
    EXPECT_EQ(child(read->root(), QStringLiteral("Overview")).viewSubjects(), QStringList{logOn.uniqueId()});
    ASSERT_EQ(read->units().size(), 1u);
    // Pointers are compared here, not values: the unit's root must be the very element that hangs
    // in the tree, an element below it must lead back to the same unit, and find() must return the
    // element reached by walking down. Copies with equal contents would fail.
    EXPECT_EQ(read->units()[0]->rootElement(), &requirements);
    EXPECT_EQ(logOn.controllableUnit(), read->units()[0].get());
    EXPECT_EQ(read->find(logOn.uniqueId()), &logOn);
}

// Reading and writing without an edit must change no byte. This pins the order of attributes, the
// line ends and the escaping, so a deliberate change of the written form also needs new golden
// files.
TEST(MorvaneStandInFiles, TheGoldenModelIsWrittenBackByteForByte) {
    const QString source = goldenCopy(QStringLiteral("golden-in"));
    const std::unique_ptr<Model> model = readModelFile(source + QStringLiteral("/sample.mdx"));
    const QString target = testing_env::freshFolder(QStringLiteral("golden-out"));
    writeModelFile(*model, target + QStringLiteral("/sample.mdx"));
    EXPECT_EQ(testing_env::readFile(target + QStringLiteral("/sample.mdx")), testing_env::readFile(QStringLiteral(VL_MORVANE_TESTDATA "/sample.mdx")));
    EXPECT_EQ(testing_env::readFile(target + QStringLiteral("/Requirements.mdu")),
              testing_env::readFile(QStringLiteral(VL_MORVANE_TESTDATA "/Requirements.mdu")));
    EXPECT_TRUE(testing_env::xmllintAccepts(QStringLiteral(VL_MORVANE_TESTDATA "/sample.mdx")));
}

TEST(MorvaneStandInFiles, DamagedFilesAreRefusedNamingTheFileAndNothingIsOverwritten) {
    const QByteArray golden = testing_env::readFile(QStringLiteral(VL_MORVANE_TESTDATA "/sample.mdx"));
    // Each case damages the golden bytes in one way or replaces them, and reason is a fragment the
    // message must contain. The version case matches version="1" with its closing quote, which the
    // XML declaration's version="1.0" does not contain. The NUL is inserted as a QByteArray of
    // length 1, because as a string literal it would count as empty.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"truncated", golden.left(golden.size() / 2), "line"},
        {"not XML", QByteArray("this is no model"), "line"},
        {"unknown version", QByteArray(golden).replace("version=\"1\"", "version=\"7\""), "version \"7\""},
        {"a document type",
         QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE m [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
                    "<morvane-model version=\"1\" id=\"x\">&e;</morvane-model>\n"),
         "document type"},
        {"no model element", QByteArray("<morvane-model version=\"1\" id=\"{A}\"/>"), "no model element"},
        {"a NUL", QByteArray(golden).insert(golden.indexOf("<element"), QByteArray(1, '\0')), "line"},
    };
    const QString base = testing_env::freshFolder(QStringLiteral("damaged"));
    for (const auto& test : cases) {
        // Blanks in the case name become hyphens, so "not XML" is written to not-XML.mdx, and
        // every case has a file of its own.
        const QString path = base + QStringLiteral("/%1.mdx").arg(QString::fromLatin1(test.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        ASSERT_TRUE(testing_env::writeFile(path, test.bytes));
        // ADD_FAILURE records the failure without leaving the test, so a case that is wrongly read
        // does not hide the result of the cases after it.
        try {
            readModelFile(path);
            ADD_FAILURE() << test.name << " was read";
        } catch (const com::Error& error) {
            EXPECT_EQ(error.number(), kErrModelFile) << test.name;
            EXPECT_TRUE(error.description().contains(path)) << test.name << ": " << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(QLatin1String(test.reason)))
                << test.name << ": " << error.description().toStdString();
        }
        EXPECT_EQ(testing_env::readFile(path), test.bytes) << test.name;
    }

    // Two paths without a readable file: a folder that carries the model suffix, so that existing
    // is not enough, and a name that is not there. Both must be named in the message.
    QDir().mkpath(base + QStringLiteral("/folder.mdx"));
    for (const QString& path : {base + QStringLiteral("/folder.mdx"), base + QStringLiteral("/missing.mdx")}) {
        try {
            readModelFile(path);
            ADD_FAILURE() << path.toStdString() << " was read";
        } catch (const com::Error& error) {
            EXPECT_TRUE(error.description().contains(path)) << error.description().toStdString();
        }
    }
}

// A missing unit file is no error for the model but is one for loadUnit. The test goes through the
// whole course: open without the unit, fail to load it, save, put the file back and load it.
TEST(MorvaneStandInFiles, AModelWithoutItsUnitFileOpensWithTheUnitNotLoaded) {
    const QString source = goldenCopy(QStringLiteral("missing-unit"));
    const QString unitPath = source + QStringLiteral("/Requirements.mdu");
    QFile::remove(unitPath);
    const std::unique_ptr<Model> model = readModelFile(source + QStringLiteral("/sample.mdx"));
    ASSERT_EQ(model->units().size(), 1u);
    ControllableUnit& unit = *model->units()[0];
    EXPECT_FALSE(unit.isLoaded());
    // The use case lives in the unit's file, so the query finds nothing until the unit is loaded;
    // the same query at the end of the test finds one.
    EXPECT_TRUE(model->query({metaclass::kUseCase}).empty());
    try {
        loadUnit(*model, unit);
        ADD_FAILURE() << "a missing unit was loaded";
    } catch (const com::Error& error) {
        EXPECT_TRUE(error.description().contains(unitPath)) << error.description().toStdString();
    }

    // Saving keeps the unit's place; once its file is back it loads where it was.
    writeModelFile(*model);
    // The model file written while the unit is not loaded equals the golden one, so the reference
    // to the unit was kept and its absence was not saved as a deletion.
    EXPECT_EQ(testing_env::readFile(source + QStringLiteral("/sample.mdx")), testing_env::readFile(QStringLiteral(VL_MORVANE_TESTDATA "/sample.mdx")));
    QFile::copy(QStringLiteral(VL_MORVANE_TESTDATA "/Requirements.mdu"), unitPath);
    loadUnit(*model, unit);
    ASSERT_TRUE(unit.isLoaded());
    // The loaded root must be the first element the model's root owns. Appending it at the end
    // would change the order of elements and with it the next save.
    EXPECT_EQ(model->root().ownedElements()[0].get(), unit.rootElement());
    EXPECT_EQ(model->query({metaclass::kUseCase}).size(), 1u);
}

TEST(MorvaneStandInFiles, AReadOnlyUnitIsNotModifiableAndAUnitHeldByAnotherProcessIsHeld) {
    const QString source = goldenCopy(QStringLiteral("states"));
    const QString modelPath = source + QStringLiteral("/sample.mdx");
    const QString unitPath = source + QStringLiteral("/Requirements.mdu");
    {
        // The starting point for the checks below: both flags are 0 as long as the file is
        // writable and no other process holds it.
        const std::unique_ptr<Model> model = readModelFile(modelPath);
        EXPECT_EQ(model->units()[0]->writeFlag(), 0);
        EXPECT_EQ(model->units()[0]->state(), 0);
    }
    {
        // The peer process holds the model for the length of this block. Waiting for its line
        // "open" matters, since the states are taken while readModelFile runs; reading before the
        // hold is in place would give state 0.
        testing_env::PeerProcess holder(QStringLiteral(VL_MORVANE_HOLD_MODEL), {modelPath}, QString());
        ASSERT_EQ(holder.line(), QStringLiteral("open"));
        const std::unique_ptr<Model> model = readModelFile(modelPath);
        EXPECT_EQ(model->units()[0]->state(), ControllableUnit::kHeldElsewhere);
        EXPECT_FALSE(model->units()[0]->canSave());
        EXPECT_THROW(writeUnitFile(*model, *model->units()[0]), com::Error);
    }
    // The holder went out of scope with the block, so a new read finds the unit free. The state
    // describes the file at the time of reading, which is why the model is read again and the
    // earlier object is not asked.
    const std::unique_ptr<Model> released = readModelFile(modelPath);
    EXPECT_EQ(released->units()[0]->state(), 0);

    ASSERT_EQ(win::setFileReadOnly(unitPath, true), win::ReadOnlyChange::Done);
    const std::unique_ptr<Model> readOnly = readModelFile(modelPath);
    EXPECT_EQ(readOnly->units()[0]->writeFlag(), ControllableUnit::kNotModifiable);
    // The bytes are taken before the refused write and compared after it, because the exception
    // alone would not show that the file was left alone.
    const QByteArray before = testing_env::readFile(unitPath);
    EXPECT_THROW(writeUnitFile(*readOnly, *readOnly->units()[0]), com::Error);
    EXPECT_EQ(testing_env::readFile(unitPath), before);
}

TEST(MorvaneStandInFiles, AForeignModelOpensAsItsOwnPathAndIsFirstSavedBesideIt) {
    const QString base = testing_env::freshFolder(QStringLiteral("foreign"));
    QByteArray foreign = testing_env::readFile(QStringLiteral(VL_MORVANE_TESTDATA "/sample.mdx"));
    // replace() changes both the opening and the closing tag, so the result is still well-formed
    // XML. The root element's name is the one difference from the golden model.
    foreign.replace("morvane-model", "foreign-model");
    ASSERT_TRUE(testing_env::writeFile(base + QStringLiteral("/imported.mdl"), foreign));
    QFile::copy(QStringLiteral(VL_MORVANE_TESTDATA "/Requirements.mdu"), base + QStringLiteral("/Requirements.mdu"));

    const std::unique_ptr<Model> model = readModelFile(base + QStringLiteral("/imported.mdl"));
    EXPECT_TRUE(model->isForeign());
    EXPECT_EQ(model->foreignPath(), base + QStringLiteral("/imported.mdl"));
    EXPECT_EQ(model->fileName(), base + QStringLiteral("/imported.mdl"));
    // Without a path the model would be written to its own file, but the first save of a foreign
    // model goes to imported.mdx. From then on fileName() is the new file, while isForeign() and
    // foreignPath() still tell where the model came from.
    writeModelFile(*model);
    EXPECT_EQ(model->fileName(), base + QStringLiteral("/imported.mdx"));
    EXPECT_TRUE(model->isForeign());
    EXPECT_EQ(model->foreignPath(), base + QStringLiteral("/imported.mdl"));
    EXPECT_EQ(testing_env::readFile(base + QStringLiteral("/imported.mdl")), foreign);
    // Since the two forms differ only in their root element, the converted file must equal the
    // golden model byte for byte.
    EXPECT_EQ(testing_env::readFile(base + QStringLiteral("/imported.mdx")), testing_env::readFile(QStringLiteral(VL_MORVANE_TESTDATA "/sample.mdx")));
}

// A model saved with its unit is replaced as one: the save leaves no journal or new file
// beside, and what a save killed before or after the journal's mark left is settled by the next
// open into the old files or the new ones, never the model of one save and the unit of another.
TEST(MorvaneStandInFiles, AKilledSaveOfAModelAndItsUnitOpensAsTheOldOrTheNew) {
    // A real save supplies the new bytes for the simulated ones below, so the test does not depend
    // on how the changed names are written.
    const QString saved = goldenCopy(QStringLiteral("saved-whole"));
    {
        const std::unique_ptr<Model> model = readModelFile(saved + QStringLiteral("/sample.mdx"));
        Element& logOn = child(child(model->root(), QStringLiteral("Requirements")), QStringLiteral("Log on"));
        model->setText(logOn, TextField::Name, QStringLiteral("Sign on"));
        // One change falls in the unit's file and this one in the model's, so that both files
        // differ from the golden ones. If either stayed the same, the old and the new state could
        // not be told apart for that file; the ASSERT_NE below guards this.
        model->setText(child(model->root(), QStringLiteral("Overview")), TextField::Name, QStringLiteral("Outline"));
        writeModelFile(*model);
    }
    EXPECT_EQ(QDir(saved).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("Requirements.mdu"), QStringLiteral("sample.mdx")}));
    // The order counts: files[1] is the unit, which the loop below picks out as the file already
    // put in place.
    const QStringList files{QStringLiteral("sample.mdx"), QStringLiteral("Requirements.mdu")};
    std::map<QString, QByteArray> oldBytes, newBytes;
    for (const QString& file : files) {
        oldBytes[file] = testing_env::readFile(QStringLiteral(VL_MORVANE_TESTDATA "/") + file);
        newBytes[file] = testing_env::readFile(saved + QLatin1Char('/') + file);
        ASSERT_NE(oldBytes[file], newBytes[file]) << file.toStdString();
    }

    struct Case {
        const char* name;
        const char* mark;       // the journal's first line
        bool unitRenamed;       // the unit file was already put in place when the save was killed
        bool becomesNew;
    };
    // The journal's mark decides. With "writing" the new files may be incomplete, so the old ones
    // stay; with "complete" they are all there, so the next open finishes the save. In the third
    // case the save stopped between two renames, and the only way to a matching pair is forward.
    for (const Case c : {Case{"before the mark", "writing", false, false}, Case{"after the mark", "complete", false, true},
                         Case{"during the renames", "complete", true, true}}) {
        SCOPED_TRACE(c.name);
        // Every case starts again from the golden files, as opening the model in the case before
        // has settled that folder.
        const QString folder = goldenCopy(QStringLiteral("killed-save"));
        const QString model = folder + QStringLiteral("/sample.mdx");
        for (const QString& file : files) {
            const QString target = folder + QLatin1Char('/') + file;
            // A renamed unit has its new bytes under its final name and no ".saving" file. The
            // reader then meets a journal entry with nothing left to rename and must take it as
            // done, not as an error.
            const bool inPlace = c.unitRenamed && file == files[1];
            QFile written(inPlace ? target : target + QStringLiteral(".saving"));
            ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
            written.write(newBytes[file]);
        }
        QFile journal(model + QStringLiteral(".saving-journal"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        // The journal is the mark on a line of its own, then the full path of each target file on
        // a line, the unit first and the model last, in UTF-8.
        journal.write(QByteArray(c.mark) + '\n' + (folder + QStringLiteral("/Requirements.mdu\n") + model + u'\n').toUtf8());
        // Closing writes out the buffered lines before the model is opened; the ".saving" files
        // were closed when each QFile left its loop body.
        journal.close();

        const std::unique_ptr<Model> opened = readModelFile(model);
        // Settling must also clear up: whichever way it went, no journal and no ".saving" file is
        // left, so a later open does not settle the same save again.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("Requirements.mdu"), QStringLiteral("sample.mdx")}));
        for (const QString& file : files)
            EXPECT_EQ(testing_env::readFile(folder + QLatin1Char('/') + file), c.becomesNew ? newBytes[file] : oldBytes[file])
                << file.toStdString();
        // The files are right by now, but the opened model must hold the same state: had the unit
        // been read before the journal was settled, its old name would appear here.
        QStringList names;
        for (const auto& element : child(opened->root(), QStringLiteral("Requirements")).ownedElements())
            names.append(element->name());
        EXPECT_TRUE(names.contains(c.becomesNew ? QStringLiteral("Sign on") : QStringLiteral("Log on"))) << names.join(u',').toStdString();
    }
}

// Folder, file name, element name, documentation and tagged value all hold characters outside
// ASCII, so a conversion through the local 8-bit code page at any of these places would show.
TEST(MorvaneStandInFiles, NonAsciiNamesTextsAndPathsComeBackAsStored) {
    const QString base = testing_env::freshFolder(QStringLiteral("Übersicht ä €"));
    const QString path = base + QStringLiteral("/Modèle größe.mdx");
    const std::unique_ptr<Model> built = testing::sampleModel();
    Element& logOn = child(child(built->root(), QStringLiteral("Requirements")), QStringLiteral("Log on"));
    built->setText(logOn, TextField::Name, QStringLiteral("Anmeldung – Größe ✓"));
    // The emoji lies beyond U+FFFF and takes two UTF-16 units in a QString; it must be written as
    // one UTF-8 character, not as two halves.
    built->setText(logOn, TextField::Documentation, QStringLiteral("Ünïcödé 😀\r\nzweite Zeile"));
    built->setTaggedValue(logOn, QStringLiteral("Veltra"), QStringLiteral("ProjectName"), QStringLiteral("Projekt Ø"));
    writeModelFile(*built, path);
    EXPECT_TRUE(testing_env::xmllintAccepts(path));

    const std::unique_ptr<Model> read = readModelFile(path);
    EXPECT_EQ(read->fileName(), path);
    // Looked up by id, since the id is what stays the same when an element is renamed.
    const Element* found = read->find(logOn.uniqueId());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), QStringLiteral("Anmeldung – Größe ✓"));
    EXPECT_EQ(found->documentation(), QStringLiteral("Ünïcödé 😀\r\nzweite Zeile"));
    EXPECT_EQ(found->taggedValue(QStringLiteral("Veltra"), QStringLiteral("ProjectName")), QStringLiteral("Projekt Ø"));
    EXPECT_EQ(read->qualifiedName(*found), QStringLiteral("Sample::Requirements::Anmeldung – Größe ✓"));
}

TEST(MorvaneStandInFiles, ATextAModelFileCannotHoldIsRefusedAndTheFileKept) {
    const QString source = goldenCopy(QStringLiteral("control"));
    const QString path = source + QStringLiteral("/sample.mdx");
    const std::unique_ptr<Model> model = readModelFile(path);
    // XML 1.0 cannot hold U+0001, not even as a character reference, so the save has to refuse it.
    // The hex escape ends at the "v", which is no hex digit, leaving one control character between
    // "Over" and "view".
    model->setText(child(model->root(), QStringLiteral("Overview")), TextField::Name, QStringLiteral("Over\x01view"));
    EXPECT_THROW(writeModelFile(*model), com::Error);
    EXPECT_EQ(testing_env::readFile(path), testing_env::readFile(QStringLiteral(VL_MORVANE_TESTDATA "/sample.mdx")));
}

// The bytes of every file in the folder, by name.
std::map<QString, QByteArray> folderBytes(const QString& folder) {
    // Keyed by name, so comparing two of these maps shows a changed, an added and a removed file
    // alike.
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        files[name] = testing_env::readFile(QDir(folder).filePath(name));
    }
    return files;
}

TEST(MorvaneStandInFiles, FilesThatCannotBeAModelAreRefusedNamingTheFileAndWhatIsWrong) {
    for (const testing::HostileModel& hostile : testing::hostileModels()) {
        const QString folder = testing_env::freshFolder(QString::fromLatin1(hostile.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        const QString path = testing::writeHostileModel(hostile, folder, QStringLiteral("mdx"));
        const std::map<QString, QByteArray> before = folderBytes(folder);
        try {
            // The session lives inside the try block, so it is gone, with whatever files it held,
            // before the folder is compared below.
            Session session;
            session.openModel(path);
            ADD_FAILURE() << hostile.name << " was opened";
        } catch (const com::Error& error) {
            EXPECT_EQ(error.number(), kErrModelFile) << hostile.name;
            EXPECT_EQ(error.description().toStdString(), testing::refusal(hostile, folder, QStringLiteral("mdx")).toStdString())
                << hostile.name;
        }
        EXPECT_EQ(folderBytes(folder), before) << hostile.name;
    }

    // A unit loaded later is held to the ids the model already has; the model stays as it was.
    const QString folder = testing_env::freshFolder(QStringLiteral("late-unit"));
    // Taken by position: the entry whose unit A.mdu repeats the id {H-P}, as the message below
    // expects. Adding or moving entries before it in hostileModels() means changing this index.
    const testing::HostileModel late = testing::hostileModels()[6];
    const QString path = testing::writeHostileModel(late, folder, QStringLiteral("mdx"));
    const QByteArray unitBytes = testing_env::readFile(folder + QStringLiteral("/A.mdu"));
    // With the unit's file away the model opens, since the repeated id is not seen yet. The file
    // is put back afterwards, so that loadUnit is the one to find it.
    QFile::remove(folder + QStringLiteral("/A.mdu"));
    const std::unique_ptr<Model> model = readModelFile(path);
    ASSERT_EQ(model->units().size(), 1u);
    ASSERT_TRUE(testing_env::writeFile(folder + QStringLiteral("/A.mdu"), unitBytes));
    try {
        loadUnit(*model, *model->units()[0]);
        ADD_FAILURE() << "a unit repeating an id was loaded";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.description(), QStringLiteral("The model file \"%1/A.mdu\" cannot be used: line 4: two elements carry the id {H-P}.").arg(folder));
    }
    // The refused load must leave nothing behind: the unit is still not loaded, the root has its
    // one element, and the id still leads to the element that had it first.
    EXPECT_FALSE(model->units()[0]->isLoaded());
    EXPECT_EQ(model->root().ownedElements().size(), 1u);
    EXPECT_EQ(model->find(QStringLiteral("{H-P}"))->name(), QStringLiteral("One"));
}

// A chain of packages below the model's root down to the level (the root is level 1); every
// unitEvery-th level, when given, is stored as a unit of its own ("Level<n>.mdu").
std::unique_ptr<Model> deepModel(int levels, int unitEvery = 0) {
    auto model = std::make_unique<Model>(QStringLiteral("Deep"));
    Element* owner = &model->root();
    // Level 1 is the root the Model brings along, so levels of 1 or less add nothing. Each new
    // package becomes the owner of the next. deepModel(400, 200) makes units of levels 200 and
    // 400.
    for (int level = 2; level <= levels; ++level) {
        owner = &model->createElement(*owner, metaclass::kPackage);
        model->setText(*owner, TextField::Name, QStringLiteral("Level %1").arg(level));
        // The first test keeps the remainder from being taken with the default of 0, which would
        // divide by zero.
        if (unitEvery > 0 && level % unitEvery == 0) {
            addUnit(*model, *owner, QStringLiteral("Level%1.mdu").arg(level));
        }
    }
    return model;
}

// The depth of the chain below the model's root and its deepest element.
std::pair<int, const Element*> chainOf(const Model& model) {
    // Follows the first owned element at each level, which is enough for the single chain
    // deepModel builds. A root without elements gives depth 1. The element returned belongs to the
    // model and is valid only while that model lives.
    const Element* deepest = &model.root();
    int depth = 1;
    for (; !deepest->ownedElements().empty(); ++depth) {
        deepest = deepest->ownedElements()[0].get();
    }
    return {depth, deepest};
}

TEST(MorvaneStandInFiles, ASaveGoesNoDeeperThanItsFilesReadBack) {
    // The model file holds its root element below the file's own: 255 levels fill its 256. A
    // model of 400 levels with a unit every 200 fills files of about 200 each.
    const QString folder = testing_env::freshFolder(QStringLiteral("deep"));
    for (const auto& [levels, unitEvery] : {std::pair{kMaxFileDepth - 1, 0}, std::pair{400, 200}}) {
        const std::unique_ptr<Model> model = deepModel(levels, unitEvery);
        const QString path = folder + QStringLiteral("/deep-%1.mdx").arg(levels);
        writeModelFile(*model, path);
        const std::unique_ptr<Model> read = readModelFile(path);
        const auto [depth, deepest] = chainOf(*read);
        EXPECT_EQ(depth, levels);
        EXPECT_EQ(deepest->name(), QStringLiteral("Level %1").arg(levels));
    }

    // One level more than the case that fits: 256 levels and the file's own root element make 257,
    // over the limit of 256.
    const std::unique_ptr<Model> tooDeep = deepModel(kMaxFileDepth);
    const QString path = folder + QStringLiteral("/too-deep.mdx");
    try {
        writeModelFile(*tooDeep, path);
        ADD_FAILURE() << "a model deeper than its file reads back was saved";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.number(), kErrModelFile);
        EXPECT_EQ(error.description(),
                  QStringLiteral("The model file \"%1\" cannot be used: its elements would nest more than 256 levels deep, "
                                 "deeper than a model file can be read back.")
                      .arg(path));
    }
    // The refusal comes before anything is created, and the model does not take on the name of a
    // file it was not written to.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(tooDeep->fileName().isEmpty());
}

// A file nested deeper than the XML parser reads is refused in this reader's words, naming the limit.
TEST(MorvaneStandInFiles, AFileNestedDeeperThanTheParserReadsIsRefusedWithItsLimit) {
    // writeModelFile refuses to go this deep, so the file is made by hand: 255 levels fill it to
    // the limit of 256, and 50 more elements take it to 306.
    constexpr int kLevels = kMaxFileDepth - 1;
    constexpr int kMore = 50;
    const QString path = testing_env::freshFolder(QStringLiteral("parser-deep")) + QStringLiteral("/deep.mdx");
    writeModelFile(*deepModel(kLevels, 0), path);
    QByteArray bytes = testing_env::readFile(path);
    const QByteArray deepest = QStringLiteral("name=\"Level %1\"/>").arg(kLevels).toUtf8();
    // If the deepest element were written in another form, replace() would change nothing and the
    // test would read a good file; this stops it there.
    ASSERT_TRUE(bytes.contains(deepest));
    QByteArray chain = QStringLiteral("name=\"Level %1\">").arg(kLevels).toUtf8();
    for (int i = 1; i <= kMore; ++i)
        chain += QStringLiteral("<element id=\"{MORE%1}\" metaclass=\"Package\" name=\"More %1\">").arg(i).toUtf8();
    // Runs from 0, so it adds 51 end tags: 50 for the added elements and one for the Level 255
    // element, whose self-closing tag was opened up.
    for (int i = 0; i <= kMore; ++i)
        chain += "</element>";
    bytes.replace(deepest, chain);
    ASSERT_TRUE(testing_env::writeFile(path, bytes));
    try {
        readModelFile(path);
        ADD_FAILURE() << "a file deeper than the parser reads was read";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.number(), kErrModelFile);
        const QString described = error.description();
        // The message is checked by its start and end, leaving out the line number, which depends
        // on where the parser gives up.
        EXPECT_TRUE(described.startsWith(QStringLiteral("The model file \"%1\" cannot be used: line ").arg(path))) << described.toStdString();
        EXPECT_TRUE(described.endsWith(QStringLiteral(": its elements nest more than 256 levels deep in one file, deeper than a "
                                                      "model file can be read.")))
            << described.toStdString();
    }
}

TEST(MorvaneStandInFiles, AModelNestsNoDeeperThanItsLimitAcrossItsUnits) {
    constexpr int kUnitEvery = 200;
    // Integer division rounds down: 4096 / 200 is 20, times 200 is 4000, so the last unit is
    // Level4000.mdu and holds levels 4000 to 4096. A unit every 200 levels keeps each file below
    // its own limit of 256, so only the limit across units is tested.
    constexpr int kLastUnit = kMaxModelDepth / kUnitEvery * kUnitEvery;
    const QString folder = testing_env::freshFolder(QStringLiteral("deepest"));
    const QString path = folder + QStringLiteral("/deepest.mdx");
    writeModelFile(*deepModel(kMaxModelDepth, kUnitEvery), path);
    EXPECT_EQ(chainOf(*readModelFile(path)).first, kMaxModelDepth);

    // One level more is not written, in no file,
    const QString deeper = testing_env::freshFolder(QStringLiteral("deeper"));
    try {
        // Level 4097 falls into the last unit as well, so the message names Level4000.mdu and not
        // the model's file.
        writeModelFile(*deepModel(kMaxModelDepth + 1, kUnitEvery), deeper + QStringLiteral("/deeper.mdx"));
        ADD_FAILURE() << "a model deeper than its limit was saved";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.description().toStdString(),
                  QStringLiteral("The model file \"%1/Level%2.mdu\" cannot be used: its elements nest deeper than 4096 levels.")
                      .arg(deeper)
                      .arg(kLastUnit)
                      .toStdString());
    }
    // The depth is checked across the units before the first file is written; otherwise the model
    // or the upper units would already lie here.
    EXPECT_TRUE(QDir(deeper).isEmpty());
    // nor read: the deepest unit's file given one element more, on the line of the deepest.
    const QString lastUnit = folder + QStringLiteral("/Level%1.mdu").arg(kLastUnit);
    QByteArray bytes = testing_env::readFile(lastUnit);
    const QByteArray deepest = QStringLiteral("name=\"Level %1\"/>").arg(kMaxModelDepth).toUtf8();
    ASSERT_TRUE(bytes.contains(deepest));
    // The new element goes on the same line as its parent, so the line reported for it is that of
    // level 4096.
    bytes.replace(deepest, QStringLiteral("name=\"Level %1\"><element id=\"{DEEPER}\" metaclass=\"Package\" name=\"Level %2\"/></element>")
                               .arg(kMaxModelDepth)
                               .arg(kMaxModelDepth + 1)
                               .toUtf8());
    ASSERT_TRUE(testing_env::writeFile(lastUnit, bytes));
    constexpr int kFirstElementLine = 3;
    try {
        readModelFile(path);
        ADD_FAILURE() << "a model deeper than its limit was read";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.description().toStdString(),
                  QStringLiteral("The model file \"%1\" cannot be used: line %2: its elements nest deeper than 4096 levels.")
                      .arg(lastUnit)
                      .arg(kFirstElementLine + kMaxModelDepth - kLastUnit)
                      .toStdString());
    }
}

TEST(MorvaneStandInFiles, AModelOpenForWritingInAnotherProcessOpensReadOnlyAndIsNotSavedOverIt) {
    const QString source = goldenCopy(QStringLiteral("held-model"));
    const QString modelPath = source + QStringLiteral("/sample.mdx");
    const QByteArray golden = testing_env::readFile(modelPath);
    {
        // The holder is declared before the session and so outlives it in this block. Both are
        // gone when the block ends, which lets the second half open the model for writing.
        testing_env::PeerProcess holder(QStringLiteral(VL_MORVANE_HOLD_MODEL), {modelPath}, QString());
        ASSERT_EQ(holder.line(), QStringLiteral("open"));
        Session session;
        Model& model = session.openModel(modelPath);
        EXPECT_TRUE(model.isHeldElsewhere());
        try {
            // Without a path the save would go to the held file, so it is refused; the save to
            // another folder further down succeeds with the same model.
            session.saveModel(model);
            ADD_FAILURE() << "a model held elsewhere was saved over";
        } catch (const com::Error& error) {
            EXPECT_EQ(error.number(), kErrUnitNotModifiable);
            EXPECT_EQ(error.description(), QStringLiteral("The model \"%1\" cannot be saved: another program has it open for "
                                                          "writing, so it is open read-only here.")
                                               .arg(modelPath));
        }
        EXPECT_EQ(testing_env::readFile(modelPath), golden);
        // Saved elsewhere it is this process's own.
        const QString copy = testing_env::freshFolder(QStringLiteral("held-model-copy")) + QStringLiteral("/sample.mdx");
        session.saveModel(model, copy);
        // After the save the model belongs to the copy, which no other process holds, so the flag
        // is cleared.
        EXPECT_FALSE(model.isHeldElsewhere());
        EXPECT_EQ(testing_env::readFile(copy), golden);
    }
    // Open here, it opens read-only in another process.
    Session session;
    Model& model = session.openModel(modelPath);
    EXPECT_FALSE(model.isHeldElsewhere());
    // The roles are turned round: the session holds the model now, and the peer must report that
    // it got it read-only. Waiting for its line makes sure the peer has opened the model before
    // the save below, which must still succeed.
    testing_env::PeerProcess second(QStringLiteral(VL_MORVANE_HOLD_MODEL), {modelPath}, QString());
    EXPECT_EQ(second.line(), QStringLiteral("open read-only"));
    session.saveModel(model);
    EXPECT_EQ(testing_env::readFile(modelPath), golden);
}

}  // namespace
}  // namespace morvane
