# Generates the embedded resource table from the files of a folder:
#   cmake -DRES_DIR=<folder> -DOUT_DIR=<folder> -DNAME=<base name> -P embed-resources.cmake
# writes <NAME>.S (one .incbin per distinct file content; identical files share
# one copy) and <NAME>.cpp (the table {base name, bytes, directory} returned by
# velmora::zasobyWbudowane()). The folder's CMakeLists.txt and hidden files are
# not resources. Directory of a file: its folder below RES_DIR, "res" at the top.

cmake_minimum_required(VERSION 3.25)
foreach(var RES_DIR OUT_DIR NAME)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "embed-resources: ${var} is not set")
  endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${RES_DIR}" "${RES_DIR}/*")
list(SORT files)

set(asm "/* Generated from ${RES_DIR} by tools/embed-resources.cmake; do not edit. */\n")
string(APPEND asm "\t.section .rodata.velmora_res,\"a\",@progbits\n")
set(decls "")
set(rows "")
set(count 0)
set(blobs 0)

# C string literal of a text (names are plain ASCII, but be safe).
function(c_literal out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

foreach(rel IN LISTS files)
  get_filename_component(base "${rel}" NAME)
  get_filename_component(folder "${rel}" DIRECTORY)
  if(rel STREQUAL "CMakeLists.txt" OR base MATCHES "^\\.")
    continue()
  endif()
  if(rel MATCHES "[\n\r]")
    message(FATAL_ERROR "embed-resources: unusable file name ${rel}")
  endif()
  if(folder STREQUAL "")
    set(folder "res")
  endif()
  set(path "${RES_DIR}/${rel}")
  file(SHA256 "${path}" hash)
  if(DEFINED blob_${hash})
    set(sym "${blob_${hash}}")
  else()
    set(sym "velmora_res_${blobs}")
    set(blob_${hash} "${sym}")
    math(EXPR blobs "${blobs} + 1")
    string(REPLACE "\\" "\\\\" incpath "${path}")
    string(REPLACE "\"" "\\\"" incpath "${incpath}")
    string(APPEND asm "\t.balign 16\n\t.globl ${sym}\n\t.hidden ${sym}\n${sym}:\n\t.incbin \"${incpath}\"\n")
    # The size is computed by the assembler (no pointer arithmetic across
    # objects in C++); a NUL follows the bytes for readers that like one.
    string(APPEND asm "${sym}_end:\n\t.byte 0\n\t.balign 8\n\t.globl ${sym}_size\n\t.hidden ${sym}_size\n")
    string(APPEND asm "${sym}_size:\n\t.quad ${sym}_end - ${sym}\n")
    string(APPEND decls "extern const char ${sym}[];\nextern const std::uint64_t ${sym}_size;\n")
  endif()
  c_literal(name_lit "${base}")
  c_literal(dir_lit "${folder}")
  string(APPEND rows "      {${name_lit}, std::string_view(${sym}, std::size_t(${sym}_size)), ${dir_lit}},\n")
  math(EXPR count "${count} + 1")
endforeach()

string(APPEND asm "\t.section .note.GNU-stack,\"\",@progbits\n")

set(cpp "// Generated from ${RES_DIR} by tools/embed-resources.cmake; do not edit.\n")
string(APPEND cpp "// ${count} resources, ${blobs} distinct contents.\n")
string(APPEND cpp "#include <cstddef>\n#include <cstdint>\n#include <string_view>\n\n#include \"app/zasoby.h\"\n\n")
if(NOT decls STREQUAL "")
  string(APPEND cpp "extern \"C\" {\n${decls}}\n\n")
endif()
string(APPEND cpp "namespace velmora {\n\nconst std::vector<tk::EmbeddedResource>& zasobyWbudowane() {\n")
string(APPEND cpp "  static const std::vector<tk::EmbeddedResource> table = {\n${rows}  };\n  return table;\n}\n\n")
string(APPEND cpp "}  // namespace velmora\n")

file(WRITE "${OUT_DIR}/${NAME}.S" "${asm}")
file(WRITE "${OUT_DIR}/${NAME}.cpp" "${cpp}")
