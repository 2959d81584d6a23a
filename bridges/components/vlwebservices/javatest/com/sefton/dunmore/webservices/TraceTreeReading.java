package com.sefton.dunmore.webservices;

import java.io.StringReader;
import java.io.StringWriter;
import java.util.List;
import javax.xml.XMLConstants;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.transform.TransformerFactory;
import javax.xml.transform.dom.DOMSource;
import javax.xml.transform.stream.StreamResult;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;
import org.xml.sax.InputSource;

/** A trace tree's parts read with the JDK's own parser and joined under one root. */
final class TraceTreeReading {
    static final String MARKER = "<obj type=\"thresholdReachedBeforeConvertingAllReqsToXML\"";
    static final String ROOT = "vlipos_stream_parts";

    final int elements;
    final int requirements;
    final String joined;

    private TraceTreeReading(Document document, String joined) {
        NodeList all = document.getElementsByTagName("*");
        int found = 0;
        for (int i = 0; i < all.getLength(); ++i)
            if (((Element) all.item(i)).getTagName().equals("obj") && "3".equals(((Element) all.item(i)).getAttribute("type")))
                ++found;
        this.elements = all.getLength() - 1;  // not the joining root
        this.requirements = found;
        this.joined = joined;
    }

    static boolean needsResume(String part) {
        return part.contains(MARKER);
    }

    /** A text's occurrences in a stream, without the memory of a parsed document. */
    static int occurrences(String stream, String text) {
        int count = 0;
        for (int at = stream.indexOf(text); at >= 0; at = stream.indexOf(text, at + text.length()))
            ++count;
        return count;
    }

    /** Each part parsed alone, then their roots joined; the joined text is parsed again. */
    static TraceTreeReading of(List<String> parts) throws Exception {
        DocumentBuilder builder = builder();
        Document joined = builder.newDocument();
        Element root = joined.createElement(ROOT);
        joined.appendChild(root);
        for (String part : parts)
            root.appendChild(joined.importNode(builder.parse(new InputSource(new StringReader(part))).getDocumentElement(), true));
        StringWriter text = new StringWriter();
        TransformerFactory.newInstance().newTransformer().transform(new DOMSource(joined), new StreamResult(text));
        return new TraceTreeReading(builder.parse(new InputSource(new StringReader(text.toString()))), text.toString());
    }

    /** No document type, no external entities: the streams carry none. */
    static DocumentBuilder builder() throws Exception {
        DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
        factory.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
        factory.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
        factory.setExpandEntityReferences(false);
        return factory.newDocumentBuilder();
    }
}
