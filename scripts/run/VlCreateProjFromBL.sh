#!/usr/bin/env bash
# list: a new project "Imported" made from the sample project's baseline, opened as admin afterwards
source "$(dirname "$0")/lib.sh" "$@"
run_need createprojfrombl_run vlreg
# The program lies in the component folder, beside VlBaseComp, which starts it from there.
if [[ ! -x "$lib/VlCreateProjFromBL" ]]; then
  echo "VlCreateProjFromBL is not built yet: run make build first." >&2
  exit 1
fi
# The baseline writer and the import reach these components through the registry.
run_register Veltra VlUtilities VlResourceServices VlDataServices VlGeneralServices VlExportEngine VlQueryEngine \
             VlBaseComp AdoData XmlDom
product='Software\Sefton Software\Veltra\4.0'
# Baselines may be written only inside the baseline root; the sample's lies in the run folder.
"$bin/vlreg" set HKLM "$product\\BaseComp" BaselineRoot "$run"
echo "Sample projects:"
run_sample --baseline
# The product's install folder: its Bin is the build's program folder, which holds "DB Drivers.dat".
install="$run/install"
mkdir -p "$install"
ln -sfn "$bin" "$install/Bin"
"$bin/vlreg" set HKLM "$product" InstallDirectory "$install"
baseline="$run/sample/Baselines/Release 1"
project="$run/Imported"
mkdir -p "$project"
picture="$run/VlCreateProjFromBL.png"
if ! "$bin/createprojfrombl_run" "$baseline" "$project" Imported "$picture" 2> "$run/messages.txt"; then
  cat "$run/messages.txt" >&2
  echo "The project could not be made from the baseline $baseline; the window's picture is $picture." >&2
  exit 1
fi
echo "The new project $project/Imported.VLS was made from $baseline and opens; its results file and GUID maps are beside it, the window's picture is $picture."
