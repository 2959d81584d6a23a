/*
 * Declares the XmlDom module, which offers xml::Document under the name msxml.domdocument.
 */
#include "xml/classids.h"
#include "xml/document.h"

#include "com/module.h"

COM_MODULE(XmlDom, COM_CLASS("msxml.domdocument", xml::Document, xml::kClsidDocument, "XML document"))
