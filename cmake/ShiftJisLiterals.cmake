# Japanese texts of the system are compared and shown as Shift-JIS bytes.
# GCC converts the UTF-8 sources' literals at compile time; clang can only
# keep UTF-8, which is enough for the fuzz targets, that never read a message.
function(velkan_shift_jis_literals target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP932)
  elseif(NOT VELKAN_FUZZ)
    message(WARNING "velkan: ${target} needs GCC for its Shift-JIS literals; messages will be UTF-8")
  endif()
endfunction()
