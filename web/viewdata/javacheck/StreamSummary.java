import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import javax.xml.XMLConstants;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

// Reads each view-data document with the JDK's parser, external entities and external DTDs off,
// and prints one line per document: the file, the root element, the count of each element
// name, the count of objects per type, the root's own pairs (a trace tree's header and
// messages) and the pairs of its threshold object (the resume values). With the first argument
// an expected summary, it compares and fails on a difference.
public final class StreamSummary {
    public static void main(String[] args) throws Exception {
        DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
        factory.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
        factory.setFeature("http://xml.org/sax/features/external-general-entities", false);
        factory.setFeature("http://xml.org/sax/features/external-parameter-entities", false);
        factory.setFeature("http://apache.org/xml/features/nonvalidating/load-external-dtd", false);
        factory.setXIncludeAware(false);
        factory.setExpandEntityReferences(false);
        factory.setAttribute(XMLConstants.ACCESS_EXTERNAL_DTD, "");
        factory.setAttribute(XMLConstants.ACCESS_EXTERNAL_SCHEMA, "");
        DocumentBuilder builder = factory.newDocumentBuilder();
        List<String> lines = new ArrayList<>();
        for (int i = 1; i < args.length; ++i) {
            File file = new File(args[i]);
            Document document = builder.parse(file);
            Element root = document.getDocumentElement();
            Map<String, Integer> counts = new TreeMap<>();
            NodeList all = document.getElementsByTagName("*");
            for (int n = 0; n < all.getLength(); ++n)
                counts.merge(all.item(n).getNodeName(), 1, Integer::sum);
            Map<String, Integer> types = new TreeMap<>();
            NodeList objects = document.getElementsByTagName("obj");
            for (int n = 0; n < objects.getLength(); ++n)
                types.merge(((Element) objects.item(n)).getAttribute("type"), 1, Integer::sum);
            List<String> header = new ArrayList<>();
            List<String> resume = new ArrayList<>();
            for (org.w3c.dom.Node child = root.getFirstChild(); child != null; child = child.getNextSibling()) {
                if (!(child instanceof Element))
                    continue;
                Element element = (Element) child;
                if (element.getTagName().equals("nvp"))
                    header.add(pairText(element));
                if (element.getAttribute("type").equals("thresholdReachedBeforeConvertingAllReqsToXML"))
                    for (org.w3c.dom.Node pair = element.getFirstChild(); pair != null; pair = pair.getNextSibling())
                        if (pair instanceof Element)
                            resume.add(pairText((Element) pair));
            }
            String line = file.getName() + " " + root.getNodeName() + " " + counts;
            if (!types.isEmpty())
                line += " objs=" + types;
            if (!header.isEmpty())
                line += " head=" + header;
            if (!resume.isEmpty())
                line += " resume=" + resume;
            lines.add(line);
        }
        String actual = String.join("\n", lines) + "\n";
        System.out.print(actual);
        String expected = new String(Files.readAllBytes(new File(args[0]).toPath()), StandardCharsets.UTF_8);
        if (!expected.equals(actual)) {
            System.err.println("The summary differs from " + args[0]);
            System.exit(1);
        }
    }

    // An nvp's attributes as name=value, in document order.
    private static String pairText(Element pair) {
        List<String> parts = new ArrayList<>();
        for (int i = 0; i < pair.getAttributes().getLength(); ++i) {
            org.w3c.dom.Node attribute = pair.getAttributes().item(i);
            parts.add(attribute.getNodeName() + "=" + attribute.getNodeValue());
        }
        return String.join(",", parts);
    }
}
