package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import com.sefton.veltra.sample._SampleJNI;
import org.junit.jupiter.api.Test;

class ViewsQueriesTest {
    @Test
    void modelItemAddWritesBackItsArraysAndKeepsThemAfterAFailure() {
        long items = BridgeNatives.calderItems();
        int count = _CalderItemsJNI.getCount(items);
        String[] file = {"Design.mdl"};
        String[] key = {"UC-7"};
        int[] type = {2};
        long added = _CalderItemsJNI.Add(items, file, key, type);
        assertNotEquals(0, added);
        assertArrayEquals(new String[] {"Design.mdl"}, file);
        assertArrayEquals(new String[] {"UC-7"}, key);
        assertArrayEquals(new int[] {2}, type);
        assertEquals(count + 1, _CalderItemsJNI.getCount(items));
        assertEquals(count + 1, Jeltan.remaining(_CalderItemsJNI.NewEnum(items)).size());
        assertEquals(2, _CalderItemJNI.getItemType(_CalderItemsJNI.getItem(items, "uc-7", 1)));

        // Null arrays pass a null key and 0: refused, nothing written back.
        assertThrows(ComException.class, () -> _CalderItemsJNI.Add(items, null, null, null));
        String[] noKey = {null};
        int[] keptType = {5};
        assertThrows(ComException.class, () -> _CalderItemsJNI.Add(items, new String[] {"x.mdl"}, noKey, keptType));
        assertArrayEquals(new String[] {null}, noKey);
        assertArrayEquals(new int[] {5}, keptType);

        _CalderItemsJNI.Delete(items, "UC-7", 1);
        assertEquals(0, _CalderItemsJNI.getItem(items, "UC-7", 1));
        assertThrows(ComException.class, () -> _CalderItemsJNI.Delete(items, "UC-7", 1));
        _CalderItemsJNI.Save(items);
        _CalderItemsJNI.Revert(items);
        assertEquals(count, _CalderItemsJNI.getCount(items));
    }

    @Test
    void modelItemCtlUnitFileInOutIsModifiedRevertAndSave() {
        long item = BridgeNatives.firstCalderItem();
        assertEquals(_SampleJNI.getProject(BridgeNatives.sample()), _CalderItemJNI.getProject(item));
        assertNotEquals(0, _CalderItemJNI.getApplication(item));
        String before = _CalderItemJNI.getCtlUnitFile(item);
        assertFalse(_CalderItemJNI.IsModified(item));
        String[] file = {"Other.mdl"};
        _CalderItemJNI.setCtlUnitFile(item, file);
        assertArrayEquals(new String[] {"Other.mdl"}, file);
        assertTrue(_CalderItemJNI.IsModified(item));
        _CalderItemJNI.Revert(item);
        assertEquals(before, _CalderItemJNI.getCtlUnitFile(item));

        _CalderItemJNI.setCtlUnitFile(item, null);  // a null array: a null string, nothing written back
        assertNull(_CalderItemJNI.getCtlUnitFile(item));
        _CalderItemJNI.setCtlUnitFile(item, new String[] {"Saved.mdl"});
        _CalderItemJNI.Save(item);
        assertFalse(_CalderItemJNI.IsModified(item));
        assertEquals("Saved.mdl", _CalderItemJNI.getCtlUnitFile(BridgeNatives.firstCalderItem()));
        _CalderItemJNI.setCtlUnitFile(item, new String[] {before});
        _CalderItemJNI.Save(item);
    }
    @Test
    void viewAndQueryAddWriteBackTheirArraysOnlyAfterSuccess() {
        long queries = BridgeNatives.queries();
        String stored = _QueryJNI.getQueryString(BridgeNatives.testQuery());
        String prefixed = _QueryJNI.GetQueryString(BridgeNatives.testQuery(), 1);
        String[] text = {prefixed};
        int[] form = {1};
        long query = _QueriesJNI.Add(queries, "Added query", 1, "", text, form, "Reason");
        assertArrayEquals(new String[] {stored}, text);  // handed back in the stored form
        assertArrayEquals(new int[] {2}, form);
        assertEquals("Reason", _QueryJNI.getVersionReason(query));

        String[] bad = {"(("};
        int[] badForm = {2};
        assertThrows(ComException.class, () -> _QueriesJNI.Add(queries, "Bad query", 1, "", bad, badForm, ""));
        assertArrayEquals(new String[] {"(("}, bad);
        long empty = _QueriesJNI.Add(queries, "Empty query", 1, "", null, null, "");  // null arrays: null text, form 0
        assertNull(_QueryJNI.getQueryString(empty));
        String[] nullText = {null};
        _QueriesJNI.Add(queries, "Null query", 1, "", nullText, new int[] {0}, "");
        assertArrayEquals(new String[] {null}, nullText);
        for (long added : new long[] {query, empty})
            _QueriesJNI.Delete(queries, _QueryJNI.getKey(added), 1);
        _QueriesJNI.Delete(queries, "Null query", 3);
        assertThrows(ComException.class, () -> _QueriesJNI.Delete(queries, "Null query", 3));

        long views = BridgeNatives.views();
        String[] properties = {";showName=/b1;"};
        String[] secondary = {null};
        int[] secondaryType = {0};
        long view = _ViewsJNI.Add(views, "Added view", 1, "", 0, stored, 0, properties, secondary, null, secondaryType);
        assertArrayEquals(new String[] {";showName=/b1;"}, properties);
        assertArrayEquals(new String[] {null}, secondary);
        assertEquals("Attribute Matrix", _ViewJNI.getViewTypeName(view));
        assertNotEquals(0, _ViewJNI.getPrimaryQuery(view));
        assertEquals(0, _ViewJNI.getSecondaryQuery(view));
        int[] kept = {7};
        assertThrows(ComException.class, () -> _ViewsJNI.Add(views, "Bad view", 9, "", 0, stored, 0, null, null, null, kept));
        assertArrayEquals(new int[] {7}, kept);
        _ViewJNI.Delete(view);
        assertFalse(_ViewsJNI.IsInKeyset(BridgeNatives.views(), _ViewJNI.getKey(view)));
    }

    @Test
    void viewEditsVisibilityInOutRevertAndSave() {
        long view = BridgeNatives.testView();
        int[] visibility = {1};
        _ViewJNI.setViewVisibility(view, visibility);
        assertArrayEquals(new int[] {1}, visibility);
        assertEquals("Personal", _ViewJNI.getViewVisibilityName(view));
        int[] invalid = {5};
        assertThrows(ComException.class, () -> _ViewJNI.setViewVisibility(view, invalid));
        assertArrayEquals(new int[] {5}, invalid);
        _ViewJNI.setName(view, "Renamed view");
        assertTrue(_ViewJNI.IsModified(view));
        _ViewJNI.Revert(view, true);
        assertFalse(_ViewJNI.IsModified(view));
        assertEquals(0, _ViewJNI.getViewVisibility(view));

        _ViewJNI.setPropertyString(view, ";showName=/b1;forward=/b0;");
        _ViewJNI.setVersionReason(view, "Columns");
        _ViewJNI.Save(view);
        long stored = BridgeNatives.testView();
        assertEquals("Columns", _ViewJNI.getVersionReason(stored));
        assertEquals(2, _PropertiesJNI.getCount(_ViewJNI.getProperties(stored)));
        assertEquals("0", _PropertiesJNI.getValue(_ViewJNI.getProperties(stored), "forward"));
        assertEquals(4, _ViewJNI.getElementType(stored));
        assertNotEquals(0, _ViewJNI.getPackage(stored));
        assertTrue(_ViewJNI.GetDunmoreShortcut(stored, true, "web").endsWith(_ViewJNI.getGUID(stored)));
    }

    @Test
    void cursorInsertAndTheQueryMembers() {
        long views = BridgeNatives.views();
        int count = _ViewsJNI.getCount(views);
        assertTrue(_ViewsJNI.IsBOF(views) == (count == 0));
        _ViewsJNI.setCurrentPosition(views, new int[] {2});
        assertEquals(_ViewJNI.getKey(_ViewsJNI.getItem(views, 2, 2)), _ViewsJNI.getCurrentKey(views));
        _ViewsJNI.MoveLast(views);
        assertEquals(count, _ViewsJNI.getCurrentPosition(views));
        _ViewsJNI.MoveNext(views);
        assertTrue(_ViewsJNI.IsEOF(views));
        assertEquals(0, _ViewsJNI.getItemCurrent(views));
        assertThrows(ComException.class, () -> _ViewsJNI.setCurrentPosition(views, new int[] {count + 1}));
        _ViewsJNI.MoveFirst(views);
        assertEquals(1, _ViewsJNI.getCurrentPosition(views));

        assertThrows(ComException.class, () -> _ViewsJNI.Insert(views, 0));  // no view: refused, null answered
        Object inserted = _ViewsJNI.Insert(views, BridgeNatives.testView());
        assertInstanceOf(Integer.class, inserted);
        _ViewsJNI.Delete(views, inserted, 1);

        long query = BridgeNatives.testQuery();
        String stored = _QueryJNI.getQueryString(query);
        _QueryJNI.SetQueryString(query, _QueryJNI.GetQueryString(query, 1), 1);
        assertEquals(stored, _QueryJNI.getQueryString(query));  // the prefixed form stored again as keys
        assertFalse(_QueryJNI.IsModified(query));
        _QueryJNI.setQueryString_(query, "ReqType.Key(1)");
        assertTrue(_QueryJNI.IsModified(query));
        _QueryJNI.Revert(query, false);
        assertFalse(_QueryJNI.IsInView(query));
        Object keys = _QueryJNI.ExtendedExecute(query, 0, null, 0, null, 0, null, 0);
        assertInstanceOf(Object[].class, keys);
        assertNotEquals(0, _QueryJNI.Execute(query));
        assertEquals(_SampleJNI.getProject(BridgeNatives.sample()), _QueryJNI.getSubjectProject(query));

        long usedByAView = _ViewJNI.getPrimaryQuery(_ViewsJNI.getItem(views, 1, 2));
        assertTrue(_QueryJNI.IsInView(usedByAView));
        assertNotEquals(0, _QueryJNI.getView(usedByAView));
        assertThrows(ComException.class, () -> _QueryJNI.Delete(usedByAView));
    }
}
