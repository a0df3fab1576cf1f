# Runs the WebAssembly digest under node and has the native one compare its
# output with its own, line by line.
#
# What the WebAssembly digest prints depends only on its two files and on
# node. The presets share those files (build_digest.py), so with CACHE (the
# folder they share them in) they share its output too: the first to run it
# keeps it there, and each preset's own native digest is compared with it.
get_filename_component(folder ${SCRIPT} DIRECTORY)
set(kept "")
if(CACHE)
  file(SHA256 ${SCRIPT} script_hash)
  file(SHA256 ${folder}/digest.wasm wasm_hash)
  execute_process(COMMAND ${NODE} --version OUTPUT_VARIABLE node_version)
  string(SHA256 key "${script_hash} ${wasm_hash} ${node_version}")
  set(kept ${CACHE}/output-${key}.txt)
endif()
if(kept AND EXISTS ${kept})
  file(COPY_FILE ${kept} ${OUT}/wasm.txt)
else()
  # Without fetch, node's loader reads the .wasm from a file path.
  execute_process(COMMAND ${NODE} --no-experimental-fetch ${SCRIPT} OUTPUT_FILE ${OUT}/wasm.txt RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the WebAssembly digest exited with ${result}")
  endif()
  if(kept)
    # Copied aside and renamed into place whole: a preset running at the
    # same time never reads half of it.
    string(RANDOM LENGTH 12 part)
    file(MAKE_DIRECTORY ${CACHE})
    file(COPY_FILE ${OUT}/wasm.txt ${kept}.${part})
    file(RENAME ${kept}.${part} ${kept})
  endif()
endif()
execute_process(COMMAND ${NATIVE} --compare ${OUT}/wasm.txt RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the WebAssembly digest differs from the native one (output in ${OUT}/wasm.txt)")
endif()
