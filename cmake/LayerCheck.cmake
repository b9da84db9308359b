# The folders of src/ are layers, lowest first; a file includes only its own folder and folders of
# lower layers, so that a folder tells where it sits and no arrow runs both ways. The four core
# folders (no Qt) form one layer. README.md, "The house", lists the same order.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.25)
endif()
set(TNR_LAYERS
  "model convert midi files"  # core, no Qt
  "platform"                  # our layers over Qt and libraries
  "foundation"                # what every window stands on
  "controls"                  # the skinned controls
  "documents"                 # feature windows, each with its rules and views
  "transfer"
  "bank"
  "editor"
  "settings"
  "shell"                     # main window, menus, application object, plug-in host
  "plugins"                   # the plug-in libraries: the contract, foundation and controls only
  "app")                      # main()

# Fails the configure step on an include of a folder above the includer's layer, or of a folder
# no layer names.
function(tnr_check_layers src_dir)
  set(rank 0)
  set(known "")
  foreach(layer IN LISTS TNR_LAYERS)
    string(REPLACE " " ";" folders "${layer}")
    foreach(folder IN LISTS folders)
      set(rank_${folder} ${rank})
      list(APPEND known ${folder})
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()

  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${src_dir} ${src_dir}/*)
  set(faults "")
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY ${src_dir}/${folder})
      continue()
    endif()
    if(NOT folder IN_LIST known)
      list(APPEND faults "src/${folder} is in no layer (cmake/LayerCheck.cmake)")
      continue()
    endif()
    file(GLOB_RECURSE files ${src_dir}/${folder}/*.h ${src_dir}/${folder}/*.cpp)
    foreach(file IN LISTS files)
      if(NOT CMAKE_SCRIPT_MODE_FILE)
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
      endif()
      file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*$" "\\1" target "${line}")
        file(RELATIVE_PATH where ${src_dir}/.. ${file})
        if(NOT target IN_LIST known)
          list(APPEND faults "${where} includes ${target}/, a folder in no layer")
        elseif(rank_${target} GREATER rank_${folder})
          list(APPEND faults "${where} includes ${target}/, a layer above ${folder}/")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Folders include only their own layer and those below it:\n  ${text}")
  endif()
endfunction()

# Also a script of its own: cmake -P cmake/LayerCheck.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  get_filename_component(tnr_src ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)
  tnr_check_layers(${tnr_src})
endif()
