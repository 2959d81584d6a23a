# Related data ("ALL_TOLMEX_INFO"): the request, the project-wide sections, the requirement and view forms.
target_sources(vlipos_core PRIVATE
  packages/relateddata.cpp
  packages/relatedforms.cpp
  packages/relatedprojectwide.cpp
  packages/relatedsections.cpp
  packages/relatedstatements.cpp)

vl_add_test(vlipos_related_test LABELS web POSTGRES
  SOURCES packages/related_test.cpp
  LIBS vlipos_testing)

vl_add_benchmark(related_benchmark
  SOURCES packages/related_benchmark.cpp ${CMAKE_SOURCE_DIR}/platform/testing/testenvironment.cpp
  LIBS vlipos_testing)
vl_benchmark_row(related_benchmark relatedBeside/SQLite GOAL "project < 1 s" LABEL "project-wide related data, SQLite")
vl_benchmark_row(related_benchmark relatedBeside/PostgreSQL GOAL "project < 1 s" LABEL "project-wide related data, PostgreSQL")
