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
// and prints one line per document: the file, the root element and the count of each element
// name. With the first argument an expected summary, it compares and fails on a difference.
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
            lines.add(file.getName() + " " + root.getNodeName() + " " + counts);
        }
        String actual = String.join("\n", lines) + "\n";
        System.out.print(actual);
        String expected = new String(Files.readAllBytes(new File(args[0]).toPath()), StandardCharsets.UTF_8);
        if (!expected.equals(actual)) {
            System.err.println("The summary differs from " + args[0]);
            System.exit(1);
        }
    }
}
