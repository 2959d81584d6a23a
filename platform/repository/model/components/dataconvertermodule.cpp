/*
 * Makes DataConverter creatable from outside by its programmatic or class identifier.
 */
#include "com/module.h"
#include "repository/model/classids.h"
#include "repository/model/dataconverter.h"

using namespace repository;

COM_MODULE(VlDataConverter, COM_CLASS("VlDataConverter.DataConverter", DataConverter, kClsidDataConverter, "Document data converter"));
