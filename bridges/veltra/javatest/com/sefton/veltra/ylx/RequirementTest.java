package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import java.util.List;
import org.junit.jupiter.api.Test;

class RequirementTest {
    interface InOutCount {
        boolean call(long self, int[] count);
    }

    /** The check requirement has one trace to the sample requirement, no parent and no children. */
    @Test
    void theFourHasMembersWriteTheirCountsBack() {
        long requirement = BridgeNatives.checkRequirement();
        record Case(InOutCount has, int count) {}
        List<Case> cases = List.of(new Case(_RequirementJNI::isHasParent, 0), new Case(_RequirementJNI::isHasChildren, 0),
                                   new Case(_RequirementJNI::isHasTracesTo, 1), new Case(_RequirementJNI::isHasTracesFrom, 0));
        for (Case c : cases) {
            int[] count = {-7};
            assertEquals(c.count() > 0, c.has().call(requirement, count));
            assertArrayEquals(new int[] {c.count()}, count);
            assertEquals(c.count() > 0, c.has().call(requirement, null));
        }
    }

    @Test
    void renumberSimpleAnswersAShortAndWritesTheTagBack() {
        long requirement = BridgeNatives.checkRequirement();
        String[] tag = {null};
        short result = _RequirementJNI.RenumberSimple(requirement, tag, "");
        assertEquals(0, result);
        assertEquals(_RequirementJNI.getTag(requirement, 0), tag[0]);
        assertEquals(0, _RequirementJNI.RenumberSimple(requirement, null, ""));
    }

    @Test
    void permissionsForTakesTheAttributeByReference() {
        long requirement = BridgeNatives.checkRequirement();
        int[] attribute = {0};
        assertEquals(_RequirementJNI.getPermissionsFor(requirement, attribute),
                     _RequirementJNI.getPermissionsFor(requirement, null));
        assertArrayEquals(new int[] {0}, attribute);
        assertTrue(_RequirementJNI.IsPermitted(requirement, 1));
    }

    @Test
    void aDocumentBasedRequirementAndARefusedCall() {
        long requirement = BridgeNatives.docBasedRequirement();
        assertTrue(_RequirementJNI.IsDocBased(requirement));
        assertNotEquals(0, _RequirementJNI.getDocKey(requirement));
        assertFalse(_RequirementJNI.IsNew(requirement));
        _RequirementJNI.DeleteDocBasedRequirement(requirement, 0, null, 0);
        assertThrows(ComException.class, () -> _RequirementJNI.setName(requirement, "After the delete"));
    }

    @Test
    void textsThroughTheRequirement() {
        long requirement = BridgeNatives.checkRequirement();
        assertEquals("Veltra40.Requirement", _RequirementJNI.getClassName(requirement));
        assertNotEquals(0, _RequirementJNI.getProject(requirement));
        assertNotEquals(0, _RequirementJNI.getApplication(requirement));
        assertNull(_RequirementJNI.GetDVDefectURL(requirement, "", "", ""));
        _RequirementJNI.setName(requirement, "Renamed by the test");
        assertTrue(_RequirementJNI.IsModified(requirement));
        _RequirementJNI.Revert(requirement, true);
        assertFalse(_RequirementJNI.IsModified(requirement));
    }
}
