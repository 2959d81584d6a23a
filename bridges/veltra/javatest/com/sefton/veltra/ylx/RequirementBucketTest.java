package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import com.sefton.veltra.sample._SampleJNI;
import org.junit.jupiter.api.Test;

class RequirementBucketTest {
    @Test
    void requirementWithTwoInOutIntsLeavesThemAndNullPassesZero() {
        long bucket = BridgeNatives.requirementBucket();
        int key = _RequirementJNI.getKey(BridgeNatives.requirement());
        int[] value = {key}, kind = {1};
        long found = _RequirementBucketJNI.getRequirement(bucket, value, kind);
        assertEquals(key, _RequirementJNI.getKey(found));
        assertArrayEquals(new int[] {key, 1}, new int[] {value[0], kind[0]});
        assertEquals(key, _RequirementJNI.getKey(_RequirementBucketJNI.getItem(bucket, key, 1)));

        int[] refused = {key};
        assertThrows(ComException.class, () -> _RequirementBucketJNI.getRequirement(bucket, refused, null));
        assertArrayEquals(new int[] {key}, refused);
    }

    @Test
    void heldRecordsAreCountedCleanedAndSwept() {
        long project = _SampleJNI.getProject(BridgeNatives.sample());
        long bucket = BridgeNatives.requirementBucket();
        int key = _RequirementJNI.getKey(BridgeNatives.requirement());
        long held = _ProjectJNI.GetRequirements(project, String.valueOf(key), 12, 0, 0, 0, 0);
        assertTrue(_RequirementBucketJNI.getCount(bucket) >= 1);
        int[] cleaned = {key};
        assertEquals(Boolean.TRUE, _RequirementBucketJNI.CleanKey(bucket, cleaned));
        assertArrayEquals(new int[] {key}, cleaned);
        assertEquals(Boolean.FALSE, _RequirementBucketJNI.CleanKey(bucket, null));  // a null array passes 0
        _RequirementBucketJNI.Sweep(bucket, 1, 1);
        assertEquals(1, _RequirementsJNI.getCount(held));
        assertThrows(ComException.class, () -> _RequirementBucketJNI.Sweep(bucket, 0, 2));

        assertFalse(_RequirementBucketJNI.IsPaged(bucket, 0));
        assertEquals(0, _RequirementBucketJNI.getPageSize(bucket));
        assertEquals(project, _RequirementBucketJNI.getProject(bucket));
        assertEquals("Veltra40.RequirementBucket", _RequirementBucketJNI.getClassName(bucket));
    }
}
