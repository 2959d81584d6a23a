package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import com.sefton.veltra.sample._SampleJNI;
import java.util.List;
import org.junit.jupiter.api.Test;

class RequirementCollectionsTest {
    static int checkKey() {
        return _SampleJNI.getCheckRequirementKey(BridgeNatives.sample());
    }

    @Test
    void inOutSettersWriteBackAndANullArrayPassesZero() {
        long requirements = BridgeNatives.checkRequirements();
        int[] size = {50};
        _RequirementsJNI.setPageSize(requirements, size);
        assertEquals(50, size[0]);
        assertEquals(50, _RequirementsJNI.getPageSize(requirements));
        _RequirementsJNI.setPageSize(requirements, null);
        assertEquals(0, _RequirementsJNI.getPageSize(requirements));

        long revision = BridgeNatives.revision();
        int[] flags = {6};
        _RevisionJNI.setFlags(revision, flags);
        assertEquals(6, _RevisionJNI.getFlags(revision));
        // A failed call leaves element 0 as it was.
        int[] refused = {9};
        assertThrows(ComException.class, () -> _RevisionJNI.setFlags(BridgeNatives.revisions(), refused));
        assertEquals(9, refused[0]);
    }

    @Test
    void theCursorWalksKeysAndPositions() {
        long requirements = BridgeNatives.checkRequirements();
        assertEquals(1, _RequirementsJNI.getCount(requirements));
        _RequirementsJNI.setCurrentPosition(requirements, new int[] {1});
        assertEquals(checkKey(), _RequirementsJNI.getCurrentKey(requirements));
        assertNotEquals(0, _RequirementsJNI.getItem(requirements, checkKey(), 1));
        _RequirementsJNI.MovePrevious(requirements);
        assertTrue(_RequirementsJNI.IsBOF(requirements));
        assertEquals(0, _RequirementsJNI.GetCurrentRequirement(requirements));
        _RequirementsJNI.MoveLast(requirements);
        assertFalse(_RequirementsJNI.IsEOF(requirements));
        _RequirementsJNI.MoveNext(requirements);
        assertTrue(_RequirementsJNI.IsEOF(requirements));
        assertEquals(List.of(checkKey()), Jeltan.remaining(_RequirementsJNI.NewEnum(requirements)));
        assertEquals(1, _RequirementsJNI.getCount(_RequirementsJNI.getHasRelationships(requirements, 0)));
        assertEquals(0, _RequirementsJNI.getCount(_RequirementsJNI.getHasRelationships(requirements, 1)));
    }

    @Test
    void addJoinsTheCollectionAndDeleteRemovesTheRequirement() {
        long requirements = BridgeNatives.checkRequirements();
        int type = _SampleJNI.getRequirementTypeKey(BridgeNatives.sample());
        long added = _RequirementsJNI.Add(requirements, "Added in a test", "Text", type, 1, "", "", 0, 0);
        assertNotEquals(0, added);
        assertEquals(2, _RequirementsJNI.getCount(requirements));
        assertTrue(_RequirementsJNI.IsModified(requirements));
        _RequirementsJNI.setInsertByRef(requirements, added);  // held already
        _RequirementsJNI.setInsertByRef(requirements, BridgeNatives.requirement());
        assertEquals(3, _RequirementsJNI.getCount(requirements));
        assertThrows(ComException.class, () -> _RequirementsJNI.setInsertByRef(requirements, 0));

        int key = checkKey();
        _RequirementsJNI.Delete(requirements, key, 1);
        assertEquals(2, _RequirementsJNI.getCount(requirements));
        assertNotEquals(key, checkKey());  // the sample made a new one
    }

    @Test
    void relationshipsAndTheirEnds() {
        long traces = BridgeNatives.checkTraces();
        int target = _SampleJNI.getRequirementKey(BridgeNatives.sample());
        assertEquals(1, _RelationshipsJNI.getDirection(traces));
        assertEquals("To", _RelationshipsJNI.getDirectionName(traces));
        assertEquals("Trace", _RelationshipsJNI.getRelationshipTypeName(traces));
        assertTrue(_RelationshipsJNI.IsInKeyset(traces, target));
        assertFalse(_RelationshipsJNI.IsModified(traces));
        _RelationshipsJNI.MoveFirst(traces);
        assertEquals(Jeltan.remaining(_RelationshipsJNI.NewEnum(traces)).get(0), _RelationshipsJNI.getCurrentDerivedKey(traces));

        long trace = BridgeNatives.checkRelationship();
        assertEquals(target, _RelationshipJNI.getDestinationRequirementInfo(trace, 2));
        assertEquals(checkKey(), _RelationshipJNI.getSourceKey(trace));
        assertEquals(0, _RelationshipJNI.getDestinationRelKey(trace));
        assertEquals(_RelationshipJNI.getSourceProjectGUID(trace), _RelationshipJNI.getDestinationProjectGUID(trace));
        // A handle of 0 passes Nothing: the end that is not Nothing's is the source.
        assertEquals(checkKey(), _RelationshipJNI.getRelatedRequirementInfo(trace, 0, 2));
        assertTrue(_RelationshipJNI.IsPermitted(trace, null));
        _RelationshipJNI.setSuspect(trace, true);
        assertEquals("Suspect", _RelationshipJNI.getStateName(trace));
        _RelationshipsJNI.setSuspect(traces, false);
        _RelationshipJNI.Revert(trace, true);
        assertFalse(_RelationshipJNI.isSuspect(trace));
    }
}
