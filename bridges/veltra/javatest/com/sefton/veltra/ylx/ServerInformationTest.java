package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import org.junit.jupiter.api.Test;

class ServerInformationTest {
    @Test
    void factsOfTheModel() {
        long info = BridgeNatives.serverInformation();
        assertEquals(_ApplicationJNI.getVersion(BridgeNatives.application()), _ServerInformationJNI.getVersion(info));
        assertEquals(4, _ServerInformationJNI.getVersionMajor(info));
        assertEquals("", _ServerInformationJNI.getCopyright(info));  // an empty BSTR is an empty string
        assertEquals("Veltra40.ServerInformation", _ServerInformationJNI.getClassName(info));
        assertEquals("default", _ServerInformationJNI.getInstance(info));
        assertTrue(_ServerInformationJNI.getVersionComponents(info).contains("4.0.1"));
        assertTrue(_ServerInformationJNI.isUnattendedApp(info));
        assertFalse(_ServerInformationJNI.isPrevInstance(info));
        assertEquals("8", _ServerInformationJNI.getVersionCompatibleDBSchema(info));
    }

    @Test
    void codeNamesByValueAndByReference() {
        long info = BridgeNatives.serverInformation();
        assertEquals("Requirement", _ServerInformationJNI.getConvClassID(info, 3));
        int[] viewType = {1};
        assertEquals("Attribute Matrix", _ServerInformationJNI.getConvViewType(info, viewType));
        assertArrayEquals(new int[] {1}, viewType);
        int[] weight = {61};
        assertEquals("Core, Attribute values, Traces, Hierarchy, Revisions",
                     _ServerInformationJNI.getConvRequirementWeight(info, weight));
        assertEquals("Everything", _ServerInformationJNI.getConvRequirementWeight(info, null));  // a null array passes 0
        assertEquals("Requirement type: Read, Write, Create",
                     _ServerInformationJNI.getConvPermissions(info, new int[] {7}, new int[] {2}));
        assertEquals(1, _ServerInformationJNI.getConvRelationshipDirectionToType(info, new int[] {4}));
        assertEquals(0, _ServerInformationJNI.getConvRelationshipDirectionToType(info, new int[] {2}));
        assertEquals("List (single selection)", _ServerInformationJNI.getConvAttrValueDataType(info, null));

        assertThrows(ComException.class, () -> _ServerInformationJNI.getConvClassID(info, 99));
        int[] unknown = {64};
        assertThrows(ComException.class, () -> _ServerInformationJNI.getConvViewType(info, unknown));
        assertArrayEquals(new int[] {64}, unknown);
    }

    @Test
    void permissionTestsLeaveTheirArrayAndTakeNullAsZero() {
        long info = BridgeNatives.serverInformation();
        int[] rights = {15};
        assertTrue(_ServerInformationJNI.isOKToDelete(info, rights));
        assertTrue(_ServerInformationJNI.isOKToWriteStructure(info, rights));
        assertFalse(_ServerInformationJNI.isOKToWriteSecurity(info, rights));
        assertArrayEquals(new int[] {15}, rights);
        assertTrue(_ServerInformationJNI.isOKToWriteSecurity(info, new int[] {16}));
        assertFalse(_ServerInformationJNI.isOKToWriteStructure(info, new int[] {2}));
        assertFalse(_ServerInformationJNI.isOKToRead(info, null));
    }

    @Test
    void objectBlurbNamesTheObjectAndNothing() {
        long info = BridgeNatives.serverInformation();
        long requirement = BridgeNatives.requirement();
        long[] object = {requirement};
        String blurb = _ServerInformationJNI.getObjectBlurb(info, object);
        assertEquals("Veltra40.Requirement " + _RequirementJNI.getKey(requirement) + ": " + _RequirementJNI.getName(requirement), blurb);
        assertEquals(requirement, object[0]);
        assertEquals("Nothing", _ServerInformationJNI.getObjectBlurb(info, new long[] {0}));
        assertEquals("Nothing", _ServerInformationJNI.getObjectBlurb(info, null));
    }

    @Test
    void versionNumbersAndDates() {
        long info = BridgeNatives.serverInformation();
        assertEquals("1.0000", _ServerInformationJNI.GetNextVersionNumber(info, ""));
        assertEquals("2.0000", _ServerInformationJNI.GetNextVersionNumber(info, "1.9999"));
        assertEquals(Integer.valueOf(-1), _ServerInformationJNI.CompareVersionNumber(info, "4.0.1", "4.1"));
        assertTrue(_ServerInformationJNI.AutoCompactDatabase(info, BridgeNatives.mainPath(0), true, false, true, false));

        int[] year = {0}, month = {0}, hour = {0}, second = {-1};
        _ServerInformationJNI.ConvertDate(info, "3/15/2005 2:30:07 PM", year, month, null, hour, null, second);
        assertArrayEquals(new int[] {2005, 3, 14, 7}, new int[] {year[0], month[0], hour[0], second[0]});

        int[] kept = {9};
        assertThrows(ComException.class, () -> _ServerInformationJNI.ConvertDate(info, "no date", kept, null, null, null, null, null));
        assertArrayEquals(new int[] {9}, kept);
    }
}
