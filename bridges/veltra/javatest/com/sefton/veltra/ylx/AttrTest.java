package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import org.junit.jupiter.api.Test;

class AttrTest {
    @Test
    void attributeLetsChangeTheObjectOnlyAndRevertDropsThem() {
        long attr = BridgeNatives.listAttr();
        String label = _AttrJNI.getLabel(attr);
        int rank = _AttrJNI.getRank(attr);
        int type = _AttrJNI.getDataType(attr);
        boolean autoSuspect = _AttrJNI.isAutoSuspect(attr);

        _AttrJNI.setLabel(attr, "Relabelled");
        _AttrJNI.setRank(attr, rank + 7);
        _AttrJNI.setAutoSuspect(attr, !autoSuspect);
        _AttrJNI.setDefText(attr, null);  // a NULL BSTR, read back as null
        _AttrJNI.ChangeAttrListType(attr);
        assertEquals("Relabelled", _AttrJNI.getLabel(attr));
        assertEquals(rank + 7, _AttrJNI.getRank(attr));
        assertEquals(!autoSuspect, _AttrJNI.isAutoSuspect(attr));
        assertNull(_AttrJNI.getDefText(attr));
        assertEquals(type == 0 ? 10 : 0, _AttrJNI.getDataType(attr));
        assertTrue(_AttrJNI.IsModified(attr));
        assertEquals(label, _AttrJNI.getLabel(BridgeNatives.listAttr()));  // nothing stored

        _AttrJNI.setLabel(attr, null);
        assertNull(_AttrJNI.getLabel(attr));
        _AttrJNI.Revert(attr, false);
        assertEquals(label, _AttrJNI.getLabel(attr));
        assertEquals(rank, _AttrJNI.getRank(attr));
        assertEquals(type, _AttrJNI.getDataType(attr));
        assertFalse(_AttrJNI.IsModified(attr));
    }

    @Test
    void customTypeIsSetAndClearedOnTheObject() {
        long attr = BridgeNatives.listAttr();
        assertFalse(_AttrJNI.IsCustom(attr));
        assertEquals(0, _AttrJNI.GetCustomType(attr));
        _AttrJNI.SetCustomType(attr, "VeltraBridge.VeltraBridge", 0);
        assertTrue(_AttrJNI.IsCustom(attr));
        assertEquals("VeltraBridge.VeltraBridge", _CustomTypeJNI.getProgID(_AttrJNI.GetCustomType(attr)));
        _AttrJNI.ClearCustomType(attr);
        assertFalse(_AttrJNI.IsCustom(attr));
        assertThrows(ComException.class, () -> _AttrJNI.SetCustomType(attr, " ", 0));

        long text = BridgeNatives.customAttr();
        assertTrue(_AttrJNI.IsCustom(text));
        assertThrows(ComException.class, () -> _AttrJNI.ChangeAttrListType(text));  // not a list
        assertEquals(1, _AttrJNI.getDataType(text));
    }

    @Test
    void listEntriesByKeyAndPosition() {
        long attr = BridgeNatives.listAttr();
        long first = _AttrJNI.getListItem(attr, 1, 3);
        assertNotEquals(0, first);
        int key = _ListItemJNI.getKey(first);
        assertEquals(_ListItemJNI.getText(first), _ListItemJNI.getText(_AttrJNI.getListItem(attr, key, 1)));
        assertEquals(0, _AttrJNI.getListItem(attr, -1, 1));
        assertEquals(0, _AttrJNI.getListItem(attr, 999, 3));
        assertThrows(ComException.class, () -> _AttrJNI.getListItem(attr, 1, 2));
        assertEquals(_AttrJNI.getReqTypeKey(attr), _ListItemJNI.getReqTypeKey(first));
    }

    @Test
    void valueSelectionIsResetOnTheRequirementAndReverted() {
        long value = BridgeNatives.listAttrValue();
        long selected = _AttrValueJNI.getSelectedListItemValue(value);
        assertNotEquals(0, selected);
        String text = _AttrValueJNI.getText(value);
        assertFalse(_AttrValueJNI.IsModified(value));

        _AttrValueJNI.ResetAllListItemValues(value, false);
        assertEquals(0, _AttrValueJNI.getSelectedListItemValue(value));
        assertTrue(_AttrValueJNI.IsModified(value));
        if (_AttrValueJNI.getDataType(value) == 0)
            assertThrows(ComException.class, () -> _AttrValueJNI.ResetAllListItemValues(value, true));
        _AttrValueJNI.Revert(value, true);
        assertEquals(text, _AttrValueJNI.getText(value));
        assertFalse(_AttrValueJNI.IsModified(value));

        long entry = _AttrValueJNI.getListItemValue(value, 1, 2);
        assertEquals(_ListItemValueJNI.getText(entry), _ListItemValueJNI.getText(_ListItemValuesJNI.getItem(
            _AttrValueJNI.getListItemValues(value), 1, 2)));
        assertEquals(_AttrValueJNI.getKey(value), _AttrJNI.getKey(_AttrValueJNI.getAttr(value)));
        assertEquals(_AttrJNI.getRank(_AttrValueJNI.getAttr(value)), _AttrValueJNI.getRank(value));
    }

    @Test
    void textValueTakesANullStringAndTheCustomValueRunsThePlugIn() {
        long value = BridgeNatives.customAttrValue();
        assertEquals(0, _AttrValueJNI.getSelectedListItemValue(value));
        assertThrows(ComException.class, () -> _AttrValueJNI.ResetAllListItemValues(value, false));  // not a list
        _AttrValueJNI.setText(value, "CQ00000007");
        assertEquals("CQ00000007", _AttrValueJNI.getText(value));
        assertEquals(0, _AttrValueJNI.GetCustomValue(value, 0, 10, 20, "CQ00000008"));  // the plug-in gives nothing
        assertEquals("CQ00000007", _AttrValueJNI.getText(value));
        _AttrValueJNI.setText(value, null);  // a NULL BSTR, left as it is
        assertNull(_AttrValueJNI.getText(value));
        assertTrue(_AttrValueJNI.IsModified(value));
        assertTrue(_AttrValueJNI.IsEdit(value));
        assertEquals(_RequirementJNI.getKey(_AttrValueJNI.getRequirement(value)),
                     _RequirementJNI.getKey(_AttrValuesJNI.getRequirement(_AttrValueJNI.getContext(value))));
    }
}
