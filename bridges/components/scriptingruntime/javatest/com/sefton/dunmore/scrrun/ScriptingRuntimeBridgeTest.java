package com.sefton.dunmore.scrrun;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.bridges.BridgeChecks;
import com.sefton.bridges.BridgeChecks.Family;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.ComObject;
import com.sefton.jeltan.Jeltan;
import java.lang.reflect.Method;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class ScriptingRuntimeBridgeTest {
    static final String STAMP = " 6/26/2007 5:15:41 PM";

    @TempDir
    Path sandbox;
    long fso;

    @BeforeAll
    static void handshake() {
        BridgeChecks.assertHandshake("ScriptingRuntimeBridge", STAMP);
        ScriptingRuntimeBridgeObjectProxy.initializeProxyInfo();
    }

    long fileSystem() {
        if (fso == 0)
            fso = Jeltan.createObject("Scripting.FileSystemObject");
        return fso;
    }

    String path(String name) {
        return sandbox.resolve(name).toString();
    }

    long folder(String name) {
        return IFileSystemJNI.CreateFolder(fileSystem(), path(name));
    }

    long file(String name, String text) throws Exception {
        Files.writeString(sandbox.resolve(name), text);
        return IFileSystemJNI.GetFile(fileSystem(), path(name));
    }

    private int fresh;

    /** A fresh folder and file for each native, so that Delete and Move of one leave the next its own. */
    String freshName() {
        return "item" + ++fresh;
    }

    @Test
    void everyNativeIsFoundAndReachesAMemberTheObjectHas() throws Exception {
        long root = IFileSystemJNI.GetFolder(fileSystem(), sandbox.toString());
        file("seed.txt", "seed\n");
        folder("seedfolder");
        // paths the natives pass stay inside the sandbox
        String target = path("target");
        List<Family> families = List.of(
            new Family(IDictionaryJNI.class, () -> Jeltan.createObject("Scripting.Dictionary")),
            new Family(IFileSystemJNI.class, this::fileSystem),
            new Family(IFileSystem3JNI.class, this::fileSystem),
            new Family(IDriveCollectionJNI.class, () -> IFileSystemJNI.getDrives(fileSystem())),
            new Family(IDriveJNI.class, () -> IFolderJNI.getDrive(root)),
            new Family(IFolderCollectionJNI.class, () -> IFolderJNI.getSubFolders(root),
                       Map.of("Add", () -> new Object[] {freshName()})),
            new Family(IFolderJNI.class, () -> folder(freshName())),
            new Family(IFileCollectionJNI.class, () -> IFolderJNI.getFiles(root)),
            new Family(IFileJNI.class, () -> {
                try {
                    return file(freshName(), "text\n");
                } catch (Exception e) {
                    throw new AssertionError(e);
                }
            }),
            new Family(ITextStreamJNI.class, () -> IFileSystemJNI.OpenTextFile(fileSystem(), path("seed.txt"), 1, false, 0)),
            new Family(IScriptEncoderJNI.class, () -> Jeltan.createObject("Scripting.Encoder")));
        BridgeChecks.assertAllReached(families, type -> type == String.class ? target : BridgeChecks.plainArgument(type), 112);
    }

    @Test
    void theDatesOfFilesAndFoldersHaveNoNative() {
        for (Class<?> natives : List.of(IFileJNI.class, IFolderJNI.class))
            for (Method method : BridgeChecks.natives(natives))
                assertFalse(method.getName().startsWith("getDate"), method.getName());
        assertEquals(15, BridgeChecks.natives(IFileJNI.class).size());
        assertEquals(18, BridgeChecks.natives(IFolderJNI.class).size());
    }

    @Test
    void aMissingFileRaisesTheMembersErrorAndTheJvmGoesOn() {
        ComException e = assertThrows(ComException.class, () -> IFileSystemJNI.GetFile(fileSystem(), path("absent.txt")));
        assertEquals(0x800A0035, e.getHresult());  // 53, file not found
        assertFalse(IFileSystemJNI.FileExists(fileSystem(), path("absent.txt")));
    }

    @Test
    void forceReachesDeleteFileAsTrueAndFalse() throws Exception {
        long readOnly = file("locked.txt", "x");
        IFileJNI.setAttributes(readOnly, 1);
        assertEquals(1, IFileJNI.getAttributes(readOnly) & 1);
        ComException e = assertThrows(ComException.class, () -> IFileSystemJNI.DeleteFile(fileSystem(), path("locked.txt"), false));
        assertEquals(0x800A0046, e.getHresult());  // 70, permission denied
        assertTrue(Files.exists(sandbox.resolve("locked.txt")));
        IFileSystemJNI.DeleteFile(fileSystem(), path("locked.txt"), true);
        assertFalse(Files.exists(sandbox.resolve("locked.txt")));
    }

    @Test
    void aNullResultIsNullAndAnEmptyOneEmpty() throws Exception {
        assertEquals("txt", IFileSystemJNI.GetExtensionName(fileSystem(), "/a/b.txt"));
        assertEquals("/a/b", IFileSystemJNI.BuildPath(fileSystem(), "/a", "b"));
        assertNull(IFileSystemJNI.GetDriveName(fileSystem(), "/a/b.txt"));  // no drive letters: a null text
        file("empty.txt", "\nafter\n");
        long reader = IFileSystemJNI.OpenTextFile(fileSystem(), path("empty.txt"), 1, false, 0);
        assertEquals("", ITextStreamJNI.ReadLine(reader));
        assertEquals("after", ITextStreamJNI.ReadLine(reader));
    }

    @Test
    void textStreamsWriteAndReadThroughTheirHandles() {
        long stream = IFileSystemJNI.CreateTextFile(fileSystem(), path("lines.txt"), false, false);
        ITextStreamJNI.WriteLine(stream, "first");
        ITextStreamJNI.Write(stream, "second");
        ITextStreamJNI.Close(stream);
        long reader = IFileJNI.OpenAsTextStream(IFileSystemJNI.GetFile(fileSystem(), path("lines.txt")), 1, 0);
        assertEquals("first", ITextStreamJNI.ReadLine(reader));
        assertFalse(ITextStreamJNI.isAtEndOfStream(reader));
        assertEquals("second", ITextStreamJNI.ReadAll(reader));
        assertTrue(ITextStreamJNI.isAtEndOfStream(reader));
        ComException e = assertThrows(ComException.class,
            () -> IFileSystemJNI.CreateTextFile(fileSystem(), path("lines.txt"), false, false));
        assertEquals(0x800A003A, e.getHresult());  // 58, exists: overwrite false reached the member
    }

    @Test
    void enumeratorsAreEnumeratorHandlesOfTheCollections() throws Exception {
        file("a.txt", "a");
        file("b.txt", "b");
        folder("sub");
        long root = IFileSystemJNI.GetFolder(fileSystem(), sandbox.toString());
        long files = IFolderJNI.getFiles(root);
        assertEquals(2, IFileCollectionJNI.getCount(files));
        List<String> names = new ArrayList<>();
        for (Object value : Jeltan.remaining(IFileCollectionJNI.get_NewEnum(files)))
            names.add(IFileJNI.getName(((ComObject) value).handle()));
        assertEquals(List.of("a.txt", "b.txt"), names.stream().sorted().toList());
        long byName = IFileCollectionJNI.getItem(files, "b.txt");
        assertEquals(path("b.txt"), IFileJNI.getPath(byName));
        long subFolders = IFolderJNI.getSubFolders(root);
        assertEquals(1, Jeltan.remaining(IFolderCollectionJNI.get_NewEnum(subFolders)).size());
        assertNotEquals(0, IFolderCollectionJNI.Add(subFolders, "added"));
        assertTrue(Files.isDirectory(sandbox.resolve("added")));
        assertTrue(IDriveCollectionJNI.getCount(IFileSystemJNI.getDrives(fileSystem())) > 0);
    }

    @Test
    void theDictionaryTakesJavaValuesAsKeysAndItems() {
        long dictionary = Jeltan.createObject("Scripting.Dictionary");
        IDictionaryJNI.Add(dictionary, "one", 1);
        IDictionaryJNI.Add(dictionary, 2, "two");
        IDictionaryJNI.setItem(dictionary, "three", 3.0);
        assertEquals(3, IDictionaryJNI.getCount(dictionary));
        assertEquals("two", IDictionaryJNI.getItem(dictionary, 2));
        assertTrue(IDictionaryJNI.Exists(dictionary, "one"));
        assertFalse(IDictionaryJNI.Exists(dictionary, "ONE"));
        assertArrayEquals(new Object[] {"one", 2, "three"}, (Object[]) IDictionaryJNI.Keys(dictionary));
        assertEquals(List.of("one", 2, "three"), Jeltan.remaining(IDictionaryJNI._NewEnum(dictionary)));
        IDictionaryJNI.setKey(dictionary, "one", "uno");
        assertEquals(1, IDictionaryJNI.getItem(dictionary, "uno"));
        long other = Jeltan.createObject("Scripting.Dictionary");
        IDictionaryJNI.setItemByRef(dictionary, "object", new ComObject(other));
        assertEquals(new ComObject(other), IDictionaryJNI.getItem(dictionary, "object"));
        ComException e = assertThrows(ComException.class, () -> IDictionaryJNI.Add(dictionary, 2, "again"));
        assertEquals(0x800A01C9, e.getHresult());  // 457, the key exists
        IDictionaryJNI.Remove(dictionary, 2);
        IDictionaryJNI.RemoveAll(dictionary);
        assertEquals(0, IDictionaryJNI.getCount(dictionary));
        IDictionaryJNI.setCompareMode(dictionary, 1);
        assertEquals(1, IDictionaryJNI.getCompareMode(dictionary));
        IDictionaryJNI.Add(dictionary, "Key", null);
        assertTrue(IDictionaryJNI.Exists(dictionary, "KEY"));
        assertNull(IDictionaryJNI.getItem(dictionary, "key"));
    }

    @Test
    void oneObjectServesBothFileSystemClasses() {
        long stream = IFileSystem3JNI.GetStandardStream(fileSystem(), 1, false);
        assertNotEquals(0, stream);
        assertTrue(IFileSystemJNI.FolderExists(fileSystem(), sandbox.toString()));
    }

    @Test
    void zeroReleasedAndMistypedHandlesRaiseAndTheJvmGoesOn() throws Exception {
        long released = file("released.txt", "r");
        Jeltan.release(released);
        long folder = folder("notafile");
        BridgeChecks.assertHandleFaults(handle -> IFileJNI.getName(handle), released, folder);
        // the three collections are one class, told apart by the interface each answers
        long files = IFolderJNI.getFiles(folder);
        BridgeChecks.assertHandleFaults(handle -> IFolderCollectionJNI.getCount(handle), released, files);
        assertEquals("notafile", IFolderJNI.getName(folder));
    }
}
