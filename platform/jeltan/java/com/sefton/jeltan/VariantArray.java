package com.sefton.jeltan;

/**
 * A Variant array that is not a plain Java array: any number of dimensions,
 * each with its lower bound and element count; elements first index fastest.
 */
public final class VariantArray {
    public final int[] lowerBounds;
    public final int[] counts;
    public final Object[] elements;

    public VariantArray(int[] lowerBounds, int[] counts, Object[] elements) {
        this.lowerBounds = lowerBounds;
        this.counts = counts;
        this.elements = elements;
    }

    /** The element at the given indices (within the bounds). */
    public Object get(int... indices) {
        int offset = 0;
        int stride = 1;
        for (int d = 0; d < counts.length; ++d) {
            int i = indices[d] - lowerBounds[d];
            if (i < 0 || i >= counts[d])
                throw new IndexOutOfBoundsException("subscript out of range");
            offset += i * stride;
            stride *= counts[d];
        }
        return elements[offset];
    }
}
