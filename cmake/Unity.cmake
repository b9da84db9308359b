# Unity builds: a test file's own lines compile in a second or two, the headers it includes
# (GoogleTest, Qt, the test rigs) in ten. Compiling a handful of files as one shares that cost and
# keeps a clean build within what a two-core CI machine can do. A file whose local names clash
# with a neighbour's is kept apart with tnr_unity_apart().
option(TNR_UNITY "Compile the program's and the tests' files in batches" ON)
set(TNR_UNITY_BATCH 8 CACHE STRING "Files per unity batch")

function(tnr_unity target)
  if(TNR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TNR_UNITY_BATCH})
  endif()
endfunction()

# tnr_unity_apart(file ...): files compiled on their own (relative to the calling folder).
function(tnr_unity_apart)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
