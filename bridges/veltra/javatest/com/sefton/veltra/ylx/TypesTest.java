package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import org.junit.jupiter.api.Test;

class TypesTest {
    @Test
    void listItemsDeleteHandsBackTheEntryItTookOut() {
        long items = BridgeNatives.listItems();
        int count = _ListItemsJNI.getCount(items);
        String first = _ListItemJNI.getText(_ListItemsJNI.getItem(items, 1, 3));

        long[] removed = {0};
        _ListItemsJNI.Delete(items, 1, 3, removed);
        assertNotEquals(0, removed[0]);
        assertEquals(first, _ListItemJNI.getText(removed[0]));
        assertEquals(count - 1, _ListItemsJNI.getCount(items));
        assertTrue(_ListItemsJNI.IsModified(items));

        _ListItemsJNI.Delete(items, 1, 3, null);  // a null array: nothing written back
        assertEquals(count - 2, _ListItemsJNI.getCount(items));

        long[] none = {removed[0]};
        _ListItemsJNI.Delete(items, 99, 3, none);  // no such position: Nothing
        assertEquals(0, none[0]);

        long[] kept = {removed[0]};
        assertThrows(ComException.class, () -> _ListItemsJNI.Delete(items, 1, 2, kept));  // kind 2 is no list kind
        assertEquals(removed[0], kept[0]);

        boolean[] all = {true};
        _ListItemsJNI.Revert(items, all);
        assertTrue(all[0]);
        assertEquals(count, _ListItemsJNI.getCount(items));
        assertFalse(_ListItemsJNI.IsModified(items));
    }

    @Test
    void listItemsAddTakesARankAndStaysInTheObject() {
        long items = BridgeNatives.listItems();
        int count = _ListItemsJNI.getCount(items);
        long added = _ListItemsJNI.Add(items, 1, "First entry", true);
        assertEquals(1, _ListItemJNI.getRank(added));
        assertTrue(_ListItemJNI.isDefault(added));
        assertEquals("First entry", _ListItemJNI.getText(_ListItemsJNI.getItem(items, 1, 3)));
        assertEquals(count + 1, _ListItemsJNI.getCount(items));
        assertEquals(count, _ListItemsJNI.getCount(BridgeNatives.listItems()));  // not stored
    }

    @Test
    void reqTypeLetsChangeTheObjectAndRevertTakesABooleanArray() {
        long type = BridgeNatives.reqType();
        String name = _ReqTypeJNI.getName(type);
        _ReqTypeJNI.setName(type, "Renamed");
        int[] number = {7};
        _ReqTypeJNI.setInitReqNumber(type, number);
        assertArrayEquals(new int[] {7}, number);
        assertEquals(7, _ReqTypeJNI.getInitReqNumber(type));
        assertEquals("Renamed", _ReqTypeJNI.getName(type));
        assertTrue(_ReqTypeJNI.IsModified(type));
        _ReqTypeJNI.setInitReqNumber(type, null);  // passes 0
        assertEquals(0, _ReqTypeJNI.getInitReqNumber(type));

        _ReqTypeJNI.Revert(type, null);
        assertEquals(name, _ReqTypeJNI.getName(type));
        assertFalse(_ReqTypeJNI.IsModified(type));
        boolean[] flag = {true};
        _ReqTypeJNI.setReqPrefix(type, "XX");
        _ReqTypeJNI.Revert(type, flag);
        assertTrue(flag[0]);
        assertNotEquals("XX", _ReqTypeJNI.getReqPrefix(type));
    }

    @Test
    void reqTypesAndAttrsDeleteFromTheObjectOnly() {
        long types = BridgeNatives.reqTypes();
        int count = _ReqTypesJNI.getCount(types);
        long first = _ReqTypesJNI.getItem(types, 1, 3);
        int key = _ReqTypeJNI.getKey(first);
        _ReqTypesJNI.Delete(types, key, 1);
        assertEquals(count - 1, _ReqTypesJNI.getCount(types));
        assertEquals(0, _ReqTypesJNI.getItem(types, key, 1));
        assertTrue(_ReqTypesJNI.IsModified(types));
        assertEquals(count, _ReqTypesJNI.getCount(BridgeNatives.reqTypes()));
        _ReqTypesJNI.Revert(types, true);
        assertEquals(count, _ReqTypesJNI.getCount(types));

        long attrs = BridgeNatives.attrs();
        int attrCount = _AttrsJNI.getCount(attrs);
        _AttrsJNI.Delete(attrs, 1, 3);
        assertEquals(attrCount - 1, _AttrsJNI.getCount(attrs));
        _AttrsJNI.Revert(attrs, false);
        assertEquals(attrCount, _AttrsJNI.getCount(attrs));
    }

    @Test
    void listSelectionsAndCustomTypes() {
        long entry = BridgeNatives.listItemValue();
        boolean selected = _ListItemValueJNI.isSelected(entry);
        _ListItemValueJNI.setSelected(entry, !selected);
        assertTrue(_ListItemValueJNI.IsModified(entry));
        assertEquals(selected, !_ListItemValueJNI.isSelected(entry));
        _ListItemValueJNI.Revert(entry, null);
        assertEquals(selected, _ListItemValueJNI.isSelected(entry));
        assertNotEquals(0, _ListItemValueJNI.getContext(entry));

        long custom = BridgeNatives.customType();
        assertEquals("VeltraBridge.VeltraBridge", _CustomTypeJNI.getProgID(custom));
        assertNotEquals(0, _CustomTypeJNI.GetCustomObj(custom));
        assertFalse(_CustomTypeJNI.IsValidationRequired(custom));
        long types = BridgeNatives.customTypes();
        assertNotEquals(0, _CustomTypesJNI.getCount(types));
        long byPosition = _CustomTypesJNI.getItem(types, 1, 2);
        assertEquals(_CustomTypeJNI.getName(byPosition),
                     _CustomTypeJNI.getName(_CustomTypesJNI.getItem(types, _CustomTypeJNI.getProgID(byPosition), 1)));
        assertEquals(0, _CustomTypesJNI.getItem(types, "No.Such", 1));
    }
}
