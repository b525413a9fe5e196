# The options `velkan --help` lists are the ones the man page and the
# README's command line list, no more and no fewer.
execute_process(COMMAND "${VELKAN}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "velkan --help ended with status ${status}")
endif()
string(REGEX MATCHALL "--[a-z][a-z-]*" help_options "${help}")

file(READ "${MAN_PAGE}" man)
string(REPLACE "\\-" "-" man "${man}")
string(REGEX MATCHALL "--[a-z][a-z-]*" man_options "${man}")

file(READ "${README}" readme)
string(REGEX MATCH "\n## Command line\n+```\n[^`]*```" readme_block "${readme}")
string(REGEX MATCHALL "\n  [ ,a-z-]*--[a-z][a-z-]*" readme_lines "${readme_block}")
string(REGEX MATCHALL "--[a-z][a-z-]*" readme_options "${readme_lines}")

foreach(list help_options man_options readme_options)
  list(REMOVE_DUPLICATES ${list})
  list(SORT ${list})
endforeach()
if(NOT help_options STREQUAL man_options OR NOT help_options STREQUAL readme_options)
  message(FATAL_ERROR "the options differ:\n  --help: ${help_options}\n  man page: ${man_options}\n"
                      "  README: ${readme_options}")
endif()
