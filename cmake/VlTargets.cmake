# Helpers shared by every target of the project.

# vl_add_test(<name> LABELS <label>... SOURCES <src>... [LIBS <lib>...] [GUI] [POSTGRES] [SMTP] [LDAP])
# A GoogleTest program beside the code it tests. GUI tests get a QApplication
# (offscreen under ctest), others a QCoreApplication. Every test process runs
# on its own temporary registry and home folders (see platform/testing).
# POSTGRES tests also run against PostgreSQL: they require the "postgres"
# fixture and find the server through VL_PG_TEST_CONFIG. A test program run by
# hand without that variable starts a server of its own (platform/repository/testing).
# SMTP tests require the "smtp" fixture (a loopback SMTP server; its state
# folder is ${CMAKE_BINARY_DIR}/smtptest, see platform/mail/testing).
# LDAP tests require the "ldap" fixture (vl_ldap_fixture) and find the server through
# VL_LDAP_TEST_CONFIG.
function(vl_add_test name)
  cmake_parse_arguments(T "GUI;POSTGRES;SMTP;LDAP" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE vl_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE vl_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock)
  # gtest_discover_tests passes each property one value (a list would be split into
  # property names), so the server's variable goes through ENVIRONMENT_MODIFICATION.
  set(environment "QT_QPA_PLATFORM=offscreen")
  set(modification "")
  set(fixture "")
  set(fixtures "")
  set(timeout 300)
  if(T_POSTGRES)
    vl_postgres_fixture()
    set(modification ENVIRONMENT_MODIFICATION "VL_PG_TEST_CONFIG=set:${CMAKE_BINARY_DIR}/pgtest/connection.env")
    list(APPEND fixtures postgres)
    set(timeout 600)
  endif()
  if(T_SMTP)
    vl_smtp_fixture()
    list(APPEND fixtures smtp)
  endif()
  if(T_LDAP)
    set(modification ENVIRONMENT_MODIFICATION "VL_LDAP_TEST_CONFIG=set:${CMAKE_BINARY_DIR}/ldaptest/connection.env")
    list(APPEND fixtures ldap)
  endif()
  list(LENGTH fixtures fixture_count)
  if(fixture_count GREATER 1)
    message(FATAL_ERROR "${name}: one server fixture per test program (a property takes one value here)")
  elseif(fixtures)
    set(fixture FIXTURES_REQUIRED "${fixtures}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 30
    PROPERTIES LABELS "${T_LABELS}" ${fixture} ENVIRONMENT "${environment}" ${modification} TIMEOUT ${timeout})
endfunction()

# vl_add_benchmark(<name> SOURCES <src>... [LIBS <lib>...])
# A Google Benchmark program; built with everything, run by hand (not by ctest).
function(vl_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} vl_benchmark_main)
endfunction()

# vl_benchmark_row(<program> <benchmark> [GOAL "<figure> <op> <value>[ <unit>]"] [LABEL <text>]
#                  [PROJECT <counter>] [BASELINE <counter>|BESIDE <benchmark>|GROWTH <benchmark>]
#                  [RATIO <counter>] [UNIT s|ms|us|ns|bytes|count])
# One row of `make bench`'s table (scripts/bench-table): figures of one Google
# Benchmark run of <program>'s <benchmark> (its name without "/iterations:n").
# By default the counters "project" and "baseline" that
# vl::benchmarking::compareWithBaseline sets (UNIT: what the counters count,
# seconds by default); PROJECT / BASELINE name other counters ("time": the
# benchmark's real time per iteration); BESIDE takes the baseline from the
# real time of another benchmark of the program. The ratio is project /
# baseline unless RATIO names a counter. GOAL tests project, baseline or
# ratio with <, <=, > or >=: "ratio <= 1.2", "project < 200 ms" (s, ms, us,
# ns; B, KiB, MiB, GiB); a row without one has no goal stated.
# GROWTH names the same path's benchmark at a size 4x <benchmark>'s: the row's
# figure is the growth log(t_large / t_small) / log 4 of the PROJECT counter
# ("project_round" when the run has it, else real time), its goal
# "growth <= 1.15". Each benchmark runs BENCH_REPETITIONS times (3 by
# default); the table shows the medians and the spread of the goal's figure.
function(vl_benchmark_row program benchmark)
  cmake_parse_arguments(R "" "GOAL;LABEL;PROJECT;BASELINE;BESIDE;RATIO;UNIT;GROWTH" "" ${ARGN})
  if(R_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vl_benchmark_row(${program} ${benchmark}): unknown arguments ${R_UNPARSED_ARGUMENTS}")
  endif()
  if(R_GROWTH AND (R_BESIDE OR R_BASELINE OR R_RATIO))
    message(FATAL_ERROR "vl_benchmark_row(${program} ${benchmark}): GROWTH takes no BESIDE, BASELINE or RATIO")
  endif()
  if(NOT R_LABEL)
    set(R_LABEL "${benchmark}")
  endif()
  if(NOT R_UNIT)
    set(R_UNIT s)
  endif()
  set(row "${program}\t$<TARGET_FILE:${program}>\t${benchmark}\t${R_LABEL}\t${R_GOAL}\t${R_PROJECT}\t${R_BASELINE}\t${R_BESIDE}\t${R_RATIO}\t${R_UNIT}\t${R_GROWTH}")
  set_property(GLOBAL APPEND PROPERTY VL_BENCHMARK_ROWS "${row}")
  set_property(GLOBAL APPEND PROPERTY VL_BENCHMARK_PROGRAMS ${program})
  get_property(deferred GLOBAL PROPERTY VL_BENCHMARK_TABLE_DEFERRED)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY VL_BENCHMARK_TABLE_DEFERRED TRUE)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vl_benchmark_table)
  endif()
endfunction()

# The target "bench": builds the programs of every vl_benchmark_row, runs
# them and prints the table (called once, at the end of the top directory).
function(vl_benchmark_table)
  get_property(rows GLOBAL PROPERTY VL_BENCHMARK_ROWS)
  get_property(programs GLOBAL PROPERTY VL_BENCHMARK_PROGRAMS)
  list(REMOVE_DUPLICATES programs)
  list(JOIN rows "\n" content)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bench/rows.tsv CONTENT "${content}\n")
  add_custom_target(bench
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/bench-table ${CMAKE_BINARY_DIR}/bench/rows.tsv ${CMAKE_BINARY_DIR}/bench
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    USES_TERMINAL VERBATIM)
  add_dependencies(bench ${programs})
endfunction()

# vl_server_fixture(<fixture> <script> <state folder> <start timeout> <stop timeout> [<start argument>...])
# Defines, once per build tree, a CTest fixture that runs "<script> start <state> [<argument>...]"
# before the tests that require it and "<script> stop <state>" after them.
function(vl_server_fixture fixture script state start_timeout stop_timeout)
  if(TARGET vl_${fixture}_fixture_defined)
    return()
  endif()
  add_custom_target(vl_${fixture}_fixture_defined)
  add_test(NAME ${fixture}_server_start COMMAND ${CMAKE_SOURCE_DIR}/scripts/${script} start ${state} ${ARGN})
  add_test(NAME ${fixture}_server_stop COMMAND ${CMAKE_SOURCE_DIR}/scripts/${script} stop ${state})
  set_tests_properties(${fixture}_server_start PROPERTIES FIXTURES_SETUP ${fixture} TIMEOUT ${start_timeout})
  set_tests_properties(${fixture}_server_stop PROPERTIES FIXTURES_CLEANUP ${fixture} TIMEOUT ${stop_timeout})
endfunction()

# vl_postgres_fixture()
# The CTest fixture "postgres": a throw-away PostgreSQL server on loopback
# (scripts/pg-test-server). Its connection details are in ${VL_PG_TEST_STATE}/connection.env.
function(vl_postgres_fixture)
  vl_server_fixture(postgres pg-test-server ${CMAKE_BINARY_DIR}/pgtest 180 120)
endfunction()

# vl_smtp_fixture()
# The CTest fixture "smtp": a loopback SMTP server (scripts/smtp-test-server) that writes each
# accepted message to ${CMAKE_BINARY_DIR}/smtptest/mail and refuses what the rule files in
# .../rules name.
function(vl_smtp_fixture)
  vl_server_fixture(smtp smtp-test-server ${CMAKE_BINARY_DIR}/smtptest 60 60)
endfunction()

# vl_ldap_fixture(<ldif>)
# The CTest fixture "ldap": a throw-away OpenLDAP server on loopback (scripts/ldap-test-server)
# holding the entries of <ldif>. Its connection details are in ${CMAKE_BINARY_DIR}/ldaptest/connection.env.
function(vl_ldap_fixture ldif)
  vl_server_fixture(ldap ldap-test-server ${CMAKE_BINARY_DIR}/ldaptest 60 60 ${ldif})
endfunction()

# vl_add_pg_test(<name> ...): the same as vl_add_test(<name> POSTGRES ...).
function(vl_add_pg_test name)
  vl_add_test(${name} POSTGRES ${ARGN})
endfunction()

# vl_add_component_library(<name> SOURCES <src>... [LIBS <lib>...])
# A component library: loaded at run time by activation (never linked), with
# the entry points of COM_MODULE (com/module.h). The file is <name>.so, named
# as the deliverable; register it with the regsvr program.
function(vl_add_component_library name)
  cmake_parse_arguments(C "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${C_SOURCES})
  target_link_libraries(${name} PRIVATE platform_com ${C_LIBS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
endfunction()
