# Writes OUT: one VEXA_PROC(name) line per entry point named in IN (one name a line, # comments).
file(STRINGS ${IN} names REGEX "^[A-Za-z_]")
set(text "// Generated from ${IN}.\n")
foreach(name ${names})
  string(APPEND text "VEXA_PROC(${name})\n")
endforeach()
file(WRITE ${OUT}.tmp "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
