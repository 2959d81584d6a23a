package com.sefton.jeltan;

/** A failed COM call: its HRESULT with the source and description of its error information. */
public class ComException extends RuntimeException {
    private final int hresult;
    private final String source;
    private final String description;

    public ComException(int hresult, String source, String description) {
        super(String.format("0x%08X %s: %s", hresult, source, description));
        this.hresult = hresult;
        this.source = source;
        this.description = description;
    }

    public int getHresult() { return hresult; }
    public String getSource() { return source; }
    public String getDescription() { return description; }
}
