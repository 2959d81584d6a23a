package com.sefton.dunmore.vba;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.sefton.bridges.BridgeChecks;
import com.sefton.bridges.BridgeChecks.Family;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.ComObject;
import com.sefton.jeltan.Jeltan;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

class RuntimeObjectsBridgeTest {
    static long errObject() {
        return Jeltan.createObject("RuntimeObjectsTest.ErrObject");
    }

    static long collection() {
        return Jeltan.createObject("RuntimeObjectsTest.Collection");
    }

    @BeforeAll
    static void handshake() {
        BridgeChecks.assertHandshake("RuntimeObjectsBridge", " 2/21/2013 1:35:01 PM");
        RuntimeObjectsBridgeObjectProxy.initializeProxyInfo();
    }

    @Test
    void everyNativeIsFoundAndReachesAMemberTheObjectHas() {
        List<String> failures = new ArrayList<>();
        for (Family family : List.of(new Family(_ErrObjectJNI.class, RuntimeObjectsBridgeTest::errObject),
                                     new Family(_CollectionJNI.class, RuntimeObjectsBridgeTest::collection)))
            failures.addAll(BridgeChecks.unreachedMembers(family, BridgeChecks::plainArgument));
        assertEquals(List.of(), failures);
        assertEquals(12, BridgeChecks.natives(_ErrObjectJNI.class).size());  // Clear has none
        assertEquals(5, BridgeChecks.natives(_CollectionJNI.class).size());
    }

    @Test
    void raiseWithNullObjectsFillsTheStandardTextAndTheErrKeepsIt() {
        long err = errObject();
        ComException e = assertThrows(ComException.class, () -> _ErrObjectJNI.Raise(err, 1001, null, null, null, null));
        assertEquals(0x800A03E9, e.getHresult());
        assertFalse(e.getDescription().isEmpty());
        assertEquals(1001, _ErrObjectJNI.getNumber(err));
        assertEquals(e.getDescription(), _ErrObjectJNI.getDescription(err));
        assertEquals(e.getSource(), _ErrObjectJNI.getSource(err));
        assertNull(_ErrObjectJNI.getHelpFile(err));  // no help file: a null text
    }

    @Test
    void raiseTakesTheValuesGivenAndThePropertiesChangeTheThreadsErr() {
        long err = errObject();
        ComException e = assertThrows(ComException.class,
            () -> _ErrObjectJNI.Raise(err, 1002, "Caller", "Refused", "help.chm", 7));
        assertEquals(0x800A03EA, e.getHresult());
        assertEquals("Caller", e.getSource());
        assertEquals("Refused", e.getDescription());
        assertEquals("help.chm", _ErrObjectJNI.getHelpFile(err));
        assertEquals(7, _ErrObjectJNI.getHelpContext(err));
        // a second object is the same thread's Err
        long second = errObject();
        _ErrObjectJNI.setNumber(second, 5);
        _ErrObjectJNI.setDescription(second, "Set");
        _ErrObjectJNI.setSource(second, null);
        assertEquals(5, _ErrObjectJNI.getNumber(err));
        assertEquals("Set", _ErrObjectJNI.getDescription(err));
        assertEquals(0, _ErrObjectJNI.getLastDllError(err));
        ComException zero = assertThrows(ComException.class, () -> _ErrObjectJNI.Raise(err, 0, null, null, null, null));
        assertEquals(0x800A0005, zero.getHresult());
    }

    @Test
    void theCollectionTakesJavaValuesKeysAndPositions() {
        long collection = collection();
        _CollectionJNI.Add(collection, "a", "ka", null, null);
        _CollectionJNI.Add(collection, 2, null, null, null);
        _CollectionJNI.Add(collection, "first", null, 1, null);
        assertEquals(3, _CollectionJNI.Count(collection));
        assertEquals("a", _CollectionJNI.Item(collection, "KA"));
        assertEquals("first", _CollectionJNI.Item(collection, 1));
        long other = collection();
        _CollectionJNI.Add(collection, new ComObject(other), "object", null, null);
        assertEquals(new ComObject(other), _CollectionJNI.Item(collection, "object"));
        _CollectionJNI.Remove(collection, "object");
        ComException both = assertThrows(ComException.class, () -> _CollectionJNI.Add(collection, "x", null, 1, 1));
        assertEquals(0x800A0005, both.getHresult());
        assertEquals(3, _CollectionJNI.Count(collection));
    }

    @Test
    void aFailingItemRaisesTheMembersErrorAndTheJvmGoesOn() {
        long collection = collection();
        _CollectionJNI.Add(collection, "only", null, null, null);
        assertEquals(0x800A0009, assertThrows(ComException.class, () -> _CollectionJNI.Item(collection, 5)).getHresult());
        assertEquals(0x800A0005, assertThrows(ComException.class, () -> _CollectionJNI.Item(collection, "none")).getHresult());
        assertEquals("only", _CollectionJNI.Item(collection, 1));
    }

    @Test
    void newEnumGivesAnEnumeratorOfTheItemsNotTheCollection() {
        long collection = collection();
        _CollectionJNI.Add(collection, "a", null, null, null);
        _CollectionJNI.Add(collection, "b", null, null, null);
        long enumerator = _CollectionJNI._NewEnum(collection);
        assertEquals(List.of("a", "b"), Jeltan.remaining(enumerator));
        assertEquals(BridgeChecks.E_HANDLE,
                     assertThrows(ComException.class, () -> _CollectionJNI.Count(enumerator)).getHresult());
    }

    @Test
    void zeroReleasedAndMistypedHandlesRaiseAndTheJvmGoesOn() {
        long released = collection();
        Jeltan.release(released);
        BridgeChecks.assertHandleFaults(handle -> _CollectionJNI.Count(handle), released, errObject());
        BridgeChecks.assertHandleFaults(handle -> _ErrObjectJNI.getNumber(handle), released, collection());
        assertEquals(0, _CollectionJNI.Count(collection()));
    }
}
