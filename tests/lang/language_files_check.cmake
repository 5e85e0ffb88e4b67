# Runs the language file writer into an empty folder and into one holding a
# saved language list: the list is written only where none is, the English
# file always.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

execute_process(COMMAND "${TOOL}" "${DIR}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the writer failed: ${rc}")
endif()
file(READ "${DIR}/languages.lst" list HEX)
if(NOT list STREQUAL "4c616e67756167653a20300d0a456e676c6973680d0a")  # "Language: 0" CR LF "English" CR LF
  message(FATAL_ERROR "new list: ${list}")
endif()
file(READ "${DIR}/language_English.txt" english HEX)
string(REGEX MATCHALL "0d0a" breaks "${english}")
list(LENGTH breaks count)
if(NOT count EQUAL 338)
  message(FATAL_ERROR "the English file has ${count} line ends")
endif()

file(WRITE "${DIR}/languages.lst" "Language: 2\r\nEnglish\r\nDeutsch\r\n")
file(WRITE "${DIR}/language_English.txt" "damaged")
execute_process(COMMAND "${TOOL}" "${DIR}" RESULT_VARIABLE rc)
file(READ "${DIR}/languages.lst" kept HEX)
# "Language: 2" CR LF "English" CR LF "Deutsch" CR LF
if(NOT rc EQUAL 0 OR NOT kept STREQUAL "4c616e67756167653a20320d0a456e676c6973680d0a446575747363680d0a")
  message(FATAL_ERROR "the saved list was not kept: ${kept}")
endif()
file(READ "${DIR}/language_English.txt" again HEX)
if(NOT again STREQUAL english)
  message(FATAL_ERROR "the English file was not written again")
endif()
file(GLOB leftovers "${DIR}/*.tmp")
if(leftovers)
  message(FATAL_ERROR "temporary files left: ${leftovers}")
endif()
file(REMOVE_RECURSE "${DIR}")
