# nlohmann/json and CLI11, for the tools' JSON and command lines: header-only, so one copy
# serves every target. A cross build reads copies of their headers made in the build folder,
# since their folder on this host holds the host's own C library headers too.
find_package(nlohmann_json 3.10 REQUIRED CMAKE_FIND_ROOT_PATH_BOTH)
find_package(CLI11 2.1 REQUIRED CMAKE_FIND_ROOT_PATH_BOTH)
if(CMAKE_CROSSCOMPILING)
  set(copies ${CMAKE_BINARY_DIR}/header_libraries)
  foreach(library_and_folder "nlohmann_json::nlohmann_json nlohmann" "CLI11::CLI11 CLI")
    separate_arguments(library_and_folder)
    list(GET library_and_folder 0 library)
    list(GET library_and_folder 1 folder)
    get_target_property(includes ${library} INTERFACE_INCLUDE_DIRECTORIES)
    list(GET includes 0 include)
    file(COPY ${include}/${folder} DESTINATION ${copies})
    set_target_properties(${library} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${copies})
  endforeach()
endif()
