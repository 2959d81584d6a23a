#pragma once

#include <QString>

namespace vlguiservices {

// The report of the installed dialog components and their versions, one line
// per component ("VlDocumentGUI.dll - 4.00.0000"): "Component Not Available"
// when it cannot be created, "Version Not Available" when it gives no
// version. Lines end in CR LF, except after the last component.
QString buildVersionComponents();

}  // namespace vlguiservices
