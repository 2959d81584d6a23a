#!/usr/bin/env bash
# list: builds the sample pair of projects (Sample.vls, Partner.vls and their databases) in build/run/vlsample/sample
source "$(dirname "$0")/lib.sh" "$@"
echo "Sample projects:"
if ! run_sample --associated-model; then
  echo "vlsample could not build the sample in $run/sample." >&2
  exit 1
fi
for file in Sample.vls Sample.vll Sample.vldb Partner.vls Partner.vll Partner.vldb; do
  if [[ ! -f "$run/sample/$file" ]]; then
    echo "vlsample left no $file in $run/sample." >&2
    exit 1
  fi
done
echo "The sample projects are in $run/sample (Sample.vls and Partner.vls; the sample models Sample.mdx and Sample.mdl)."
