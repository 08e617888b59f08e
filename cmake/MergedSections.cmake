# A linker script for the programs inside every setup program: the toolchain's own default script with
# its smallest sections moved into their neighbours of the same kind. Every section of a PE file takes
# whole 512-byte blocks, so the C run time's initializer tables (.CRT, 96 bytes) and the thread-local
# storage template (.tls, 16 bytes) each cost a block of their own; they join .data, which has the same
# access. On x86-64 the unwind information (.xdata, read-only) joins .rdata. The exception directory
# points into .pdata, which stays a section of its own: the linker sorts it by name.
#
# ss_merged_sections_script(<output file>) writes the script at configure time and stops the
# configuration if the default script does not look the way this expects.

# Cuts the output section statement "  <name> BLOCK(__section_alignment__) :" out of `script` and
# returns its body in `body` (empty when the section is not there).
function(_ss_cut_section script_var name body_var)
  set(script "${${script_var}}")
  set(head "\n  ${name} BLOCK(__section_alignment__) :\n  {\n")
  string(FIND "${script}" "${head}" start)
  if(start EQUAL -1)
    set(${body_var} "" PARENT_SCOPE)
    return()
  endif()
  string(LENGTH "${head}" head_length)
  math(EXPR body_start "${start} + ${head_length}")
  string(SUBSTRING "${script}" ${body_start} -1 rest)
  string(FIND "${rest}" "\n  }\n" body_length)
  if(body_length EQUAL -1)
    message(FATAL_ERROR "the default linker script's ${name} statement has no end")
  endif()
  string(SUBSTRING "${rest}" 0 ${body_length} body)
  math(EXPR after "${body_length} + 4")
  string(SUBSTRING "${rest}" ${after} -1 rest)
  string(SUBSTRING "${script}" 0 ${start} before)
  set(${script_var} "${before}${rest}" PARENT_SCOPE)
  set(${body_var} "${body}\n" PARENT_SCOPE)
endfunction()

# Puts `text` into `script` just before the first occurrence of `marker`.
function(_ss_insert_before script_var marker text)
  string(FIND "${${script_var}}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the default linker script has no '${marker}'")
  endif()
  string(SUBSTRING "${${script_var}}" 0 ${at} before)
  string(SUBSTRING "${${script_var}}" ${at} -1 after)
  set(${script_var} "${before}${text}${after}" PARENT_SCOPE)
endfunction()

function(ss_merged_sections_script output)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-prog-name=ld
                  OUTPUT_VARIABLE linker OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${linker} --verbose OUTPUT_VARIABLE verbose COMMAND_ERROR_IS_FATAL ANY)
  set(rule "==================================================\n")
  string(FIND "${verbose}" "${rule}" first)
  string(FIND "${verbose}" "${rule}" last REVERSE)
  if(first EQUAL -1 OR last LESS_EQUAL first)
    message(FATAL_ERROR "${linker} --verbose printed no default linker script")
  endif()
  math(EXPR start "${first} + 51")
  math(EXPR length "${last} - ${start}")
  string(SUBSTRING "${verbose}" ${start} ${length} script)

  _ss_cut_section(script .CRT crt)
  _ss_cut_section(script .tls tls)
  if(crt STREQUAL "" OR tls STREQUAL "")
    message(FATAL_ERROR "the default linker script has no .CRT or no .tls section")
  endif()
  # The run time also has .CRT tables the default script leaves to the linker's orphan placement (the
  # dynamic TLS initializers, .CRT$XD*); sorted by name like the others, they stay in their order.
  _ss_insert_before(script "    __data_end__ = . ;" "${crt}    KEEP (*(SORT(.CRT$*)))\n${tls}")
  _ss_cut_section(script .xdata xdata)
  if(NOT xdata STREQUAL "")
    _ss_insert_before(script "    . = ALIGN(4);\n    __rt_psrelocs_start = .;" "${xdata}")
  endif()
  # platform/system/NoPseudoRelocations.cpp leaves the start-up's pseudo-relocation pass out.
  string(APPEND script "ASSERT(__rt_psrelocs_size == 0, \"the program needs pseudo relocations, which its start-up leaves out\")\n")
  file(WRITE ${output} "${script}")
endfunction()
